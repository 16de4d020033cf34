# AddressSanitizer + UndefinedBehaviorSanitizer for every target: cmake -DSNOOZLE_SANITIZE=ON.
# Flags are applied globally so that they reach whatever targets the build defines after this.
option(SNOOZLE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SNOOZLE_SANITIZE)
  set(SNOOZLE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_compile_options(${SNOOZLE_SANITIZER_FLAGS})
  # The instrumentation hides what GCC's flow analysis sees, and it then reports std::function
  # members of the standard library's regex states as maybe uninitialised.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_link_options(${SNOOZLE_SANITIZER_FLAGS})

  # Every executable carries the sanitizer defaults (the graphics driver's leak suppressions
  # among them), so the suite, the game and its child runs need no environment set by hand.
  function(snoozle_sanitizer_defaults dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${SNOOZLE_SANITIZER_DEFAULTS})
        set_source_files_properties(${SNOOZLE_SANITIZER_DEFAULTS} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_PRECOMPILE_HEADERS ON
          COMPILE_DEFINITIONS SNOOZLE_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_FUNCTION_LIST_DIR}/lsan.supp")
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
      snoozle_sanitizer_defaults(${subdir})
    endforeach()
  endfunction()
  set(SNOOZLE_SANITIZER_DEFAULTS "${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp")
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL snoozle_sanitizer_defaults
    ${CMAKE_SOURCE_DIR})
endif()
