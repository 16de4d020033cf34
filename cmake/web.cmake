# The browser build (emscripten, WebAssembly + WebGL2), configured by scripts/build-web.sh.
# The libraries come from SNOOZLE_WEB_PREFIX (Bullet, SDL2, SQLite built from Debian's sources)
# and the header-only ones from the system's include folder, one folder each, so the
# emscripten sysroot's own C library headers are never shadowed by the host's. The rest of the
# top-level file then finds every package as on the desktop, through the same pkg-config names;
# the web's own sources (src/web/) and link options are added once all targets exist.
set(SNOOZLE_WEB_PREFIX "" CACHE PATH "Where scripts/build-web.sh installed the web libraries")
if(NOT IS_DIRECTORY "${SNOOZLE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "SNOOZLE_WEB_PREFIX (${SNOOZLE_WEB_PREFIX}) has no lib/: build with scripts/build-web.sh")
endif()
set(SNOOZLE_WEB_GEN "${CMAKE_BINARY_DIR}/web-deps")
set(SNOOZLE_WEB_INCLUDE "${SNOOZLE_WEB_GEN}/include")
file(MAKE_DIRECTORY "${SNOOZLE_WEB_INCLUDE}" "${SNOOZLE_WEB_GEN}/pkgconfig")
foreach(dir glm nlohmann stb)
  file(CREATE_LINK "/usr/include/${dir}" "${SNOOZLE_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()
# cmake/web/include: libepoxy's header names standing for emscripten's GLES 3 (WebGL2) and
# EGL headers, and the C++20 headers this emscripten's libc++ lacks (<coroutine>,
# <source_location>, the floating-point half of <charconv>).
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")
list(APPEND CMAKE_FIND_ROOT_PATH "${SNOOZLE_WEB_PREFIX}" "${SNOOZLE_WEB_GEN}")

set(SQLite3_INCLUDE_DIR "${SNOOZLE_WEB_PREFIX}/include" CACHE PATH "" FORCE)
set(SQLite3_LIBRARY "${SNOOZLE_WEB_PREFIX}/lib/libsqlite3.a" CACHE FILEPATH "" FORCE)
foreach(pkg glm nlohmann_json)
  file(WRITE "${SNOOZLE_WEB_GEN}/${pkg}/${pkg}Config.cmake"
    "add_library(${pkg}::${pkg} INTERFACE IMPORTED)\n"
    "set_target_properties(${pkg}::${pkg} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${SNOOZLE_WEB_INCLUDE}\")\n")
  set(${pkg}_DIR "${SNOOZLE_WEB_GEN}/${pkg}" CACHE PATH "" FORCE)
endforeach()

# stb's implementations, which Debian ships as a shared library, compiled into one archive.
add_library(snoozle_web_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/web/stb.c")
target_include_directories(snoozle_web_stb PRIVATE "${SNOOZLE_WEB_INCLUDE}/stb")
set_target_properties(snoozle_web_stb PROPERTIES ARCHIVE_OUTPUT_DIRECTORY "${SNOOZLE_WEB_GEN}/lib"
  OUTPUT_NAME stb)
file(WRITE "${SNOOZLE_WEB_GEN}/pkgconfig/stb.pc"
  "Name: stb\nDescription: stb\nVersion: 1\nCflags: -I${SNOOZLE_WEB_INCLUDE}/stb\n"
  "Libs: ${SNOOZLE_WEB_GEN}/lib/libstb.a\n")
file(WRITE "${SNOOZLE_WEB_GEN}/pkgconfig/epoxy.pc"
  "Name: epoxy\nDescription: WebGL2 (cmake/web/include)\nVersion: 1\nCflags:\nLibs:\n")
set(ENV{PKG_CONFIG_LIBDIR} "${SNOOZLE_WEB_GEN}/pkgconfig:${SNOOZLE_WEB_PREFIX}/lib/pkgconfig")

# The engine's archives are linked whole (components register from static initialisers);
# CMake knows no such feature for emscripten, whose linker (wasm-ld) takes GNU ld's flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Every target compiles with C++ exceptions on: the engine reports asset and scene errors by them.
add_compile_options(-fexceptions)
# The <coroutine> shim takes the compiler's std::experimental fallback, which it warns about.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

function(snoozle_web_finish)
  # The desktop loop's driver gives way to the browser's; everything else is the same code.
  get_target_property(app_sources snoozle_app SOURCES)
  list(FILTER app_sources EXCLUDE REGEX ".*/src/app/FrameDriver\\.cpp$")
  file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/web/*.cpp")
  set_target_properties(snoozle_app PROPERTIES SOURCES "${app_sources};${web_sources}")
  add_dependencies(snoozle_platform snoozle_web_stb)
  target_sources(snoozle PRIVATE "${CMAKE_SOURCE_DIR}/cmake/web/main.c")
  set(shell "${CMAKE_SOURCE_DIR}/cmake/web/index.html")
  set(pre "${CMAKE_SOURCE_DIR}/cmake/web/pre.js")
  target_link_options(snoozle PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sDISABLE_EXCEPTION_CATCHING=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json" -sEXPORTED_RUNTIME_METHODS=FS,ccall
    "SHELL:--pre-js ${pre}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  set_property(TARGET snoozle APPEND PROPERTY LINK_DEPENDS "${pre}")
  configure_file("${shell}" "${CMAKE_BINARY_DIR}/index.html" COPYONLY)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL snoozle_web_finish)
