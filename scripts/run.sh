#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window. Extra arguments go to
# the game. On a machine without a display (a server, CI) it plays the demo scripts headless
# instead and writes their screenshots to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ $# -gt 0 ] || [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/snoozle "$@"
fi
echo "No display here: playing the demo headless instead."
mkdir -p out
build/snoozle --headless --script scripts/demo/boot.txt
build/snoozle --headless --assets assets/rig-demo.json --script scripts/demo/rig.txt
build/snoozle --headless --data-dir "$(mktemp -d)" --script scripts/demo/level.txt
echo "Screenshots of the demo are in $PWD/out/:"
ls -1 out/*.png | sed 's|^out/|  |'
