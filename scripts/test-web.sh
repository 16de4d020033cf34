#!/usr/bin/env bash
# Plays the browser build (build-web/, made by scripts/build-web.sh) in headless Chromium as a
# phone would: tests/web/play.test.mjs. Screenshots land in docs/images/web-*.png.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh" --web
cd "$ROOT/tests/web"
# The driver comes from npm at the locked version; the browser is the system's Chromium.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
fi
exec node --test play.test.mjs
