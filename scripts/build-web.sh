#!/usr/bin/env bash
# Builds Snoozle for the browser (WebAssembly + WebGL2) into build-web/: snoozle.js, .wasm,
# .data (the packed assets) and index.html. Bullet, SDL2 and SQLite are built from Debian's
# source packages once, into a cache outside the checkout (SNOOZLE_WEB_CACHE, by default
# ${XDG_CACHE_HOME:-~/.cache}/snoozle-web), so later builds and CI runs reuse them.
# SNOOZLE_WEB_BUILD names another build folder (scripts/test-web.sh reads it too).
# Usage: scripts/build-web.sh [-jN]   (serve with scripts/serve-web.sh)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CACHE="${SNOOZLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/snoozle-web}"
PREFIX="$CACHE/prefix"
BUILD="${SNOOZLE_WEB_BUILD:-$ROOT/build-web}"
JOBS="${1:-}"
JOBS="${JOBS#-j}"
[ -n "$JOBS" ] || JOBS=$(nproc 2>/dev/null || echo 2)

"$ROOT/scripts/install-deps.sh" --web
# Debian's emscripten finds its JS optimiser's parser (acorn) through NODE_PATH. Its clang 14
# lacks C++20 features the engine uses (lambdas capturing structured bindings); clang 16 from
# the same archive compiles it against emscripten's own libc++ and C library.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_LLVM_ADD_VERSION=16 EM_CLANG_ADD_VERSION=16

log() { echo "build-web: $*" >&2; }

# apt-get source needs a deb-src entry for the archive the packages come from.
add_sources() {
    grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        log "adding /etc/apt/sources.list.d/snoozle-web-src.sources"
        sed -n '/^Types: *deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources |
            sed 's/^Types: *deb$/Types: deb-src/' |
            $sudo tee /etc/apt/sources.list.d/snoozle-web-src.sources >/dev/null
    else
        log "adding /etc/apt/sources.list.d/snoozle-web-src.list"
        grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/snoozle-web-src.list >/dev/null
    fi
    $sudo apt-get update -qq
}

# The source of a Debian package, unpacked once into $CACHE/src/<package>-<version>.
source_of() {
    local pkg="$1" dir
    dir=$(find "$CACHE/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" 2>/dev/null | head -1)
    if [ -z "$dir" ]; then
        add_sources
        mkdir -p "$CACHE/src"
        (cd "$CACHE/src" && apt-get source -qq "$pkg" >/dev/null 2>&1) ||
            { echo "build-web: apt-get source $pkg failed (is a deb-src entry there?)" >&2; exit 1; }
        dir=$(find "$CACHE/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)
    fi
    echo "$dir"
}

build_bullet() {
    local src; src=$(source_of bullet)
    log "Bullet from $(basename "$src")"
    emcmake cmake -S "$src" -B "$CACHE/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
        -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
        -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF \
        -DUSE_DOUBLE_PRECISION=OFF >/dev/null
    cmake --build "$CACHE/build/bullet" -j "$JOBS" --target install >/dev/null
}

build_sdl2() {
    local src; src=$(source_of libsdl2)
    log "SDL2 from $(basename "$src")"
    emcmake cmake -S "$src" -B "$CACHE/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
    cmake --build "$CACHE/build/sdl2" -j "$JOBS" --target install >/dev/null
}

# SQLite's amalgamation, compiled alone. The store keeps its journal in exclusive locking mode
# here: the browser's file system has no shared memory for WAL's index, and one tab is the
# only user of the file.
build_sqlite() {
    local src; src=$(source_of sqlite3)
    log "SQLite from $(basename "$src")"
    local work="$CACHE/build/sqlite"
    mkdir -p "$work" "$PREFIX/include" "$PREFIX/lib"
    if [ ! -f "$src/sqlite3.c" ]; then
        (cd "$work" && "$src/configure" --quiet >/dev/null && make -s sqlite3.c >/dev/null)
        cp "$work/sqlite3.c" "$work/sqlite3.h" "$src/"
    fi
    emcc -O2 -c "$src/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
    emar rcs "$PREFIX/lib/libsqlite3.a" "$work/sqlite3.o"
    cp "$src/sqlite3.h" "$PREFIX/include/"
}

# Each library is built once; delete $CACHE to build them again.
for lib in bullet sdl2 sqlite; do
    if [ ! -f "$CACHE/$lib.done" ]; then
        "build_$lib"
        touch "$CACHE/$lib.done"
    fi
done

log "game into $BUILD"
emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSNOOZLE_WEB_PREFIX="$PREFIX" -DSNOOZLE_BUILD_TESTS=OFF -DSNOOZLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS"
log "done: scripts/serve-web.sh, then open http://127.0.0.1:8080/"
