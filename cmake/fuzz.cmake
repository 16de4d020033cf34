# Fuzz targets: cmake -DSNOOZLE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ (libFuzzer + AddressSanitizer).
option(SNOOZLE_FUZZ "Build the libFuzzer targets in tests/fuzz (needs clang)" OFF)
if(SNOOZLE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SNOOZLE_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # The engine library itself is instrumented too, so that the fuzzer sees its branches.
  target_compile_options(snoozle_platform PRIVATE -fsanitize=fuzzer-no-link,address)
  target_link_options(snoozle_platform INTERFACE -fsanitize=address)
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/*.cpp)
  foreach(source ${FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    # The scene tests' probe components are the fuzzed scenes' components too.
    add_executable(${name} ${source} tests/platform/scene/SceneProbes.cpp)
    target_include_directories(${name} PRIVATE tests tests/platform/scene)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address ${SNOOZLE_WARNINGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_compile_definitions(${name} PRIVATE
      SNOOZLE_FUZZ_ASSETS="${CMAKE_CURRENT_SOURCE_DIR}/tests/scenes")
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,snoozle_platform>")
  endforeach()
endif()
