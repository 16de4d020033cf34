#!/usr/bin/env bash
# Installs every Debian package Snoozle needs. Safe to re-run; silent when all is present.
# With --web, also what the browser build needs (scripts/build-web.sh, scripts/test-web.sh).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libbullet-dev libsdl2-dev libepoxy-dev libegl-dev libgl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
)
# The browser build: the compiler, its JS parser, the tools that unpack and configure the
# libraries' Debian sources, and the browser its test drives.
WEB_PACKAGES=(emscripten node-acorn binaryen clang-16 lld-16 llvm-16 dpkg-dev tcl ninja-build nodejs chromium)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
  # A Node.js of its own (not Debian's) brings npm with it.
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
