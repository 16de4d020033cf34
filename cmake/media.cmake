# Window, audio device, OpenGL and image/font helpers: SDL2, libepoxy (GL and EGL) and stb,
# all from Debian packages with pkg-config files.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(snoozle_platform PUBLIC PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::STB)
