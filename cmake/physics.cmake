# Physics runs on Bullet (Debian libbullet-dev), found through its pkg-config file.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Bullet's headers include each other as "btFoo.h" relative to /usr/include/bullet.
target_link_libraries(snoozle_platform PUBLIC PkgConfig::BULLET)
