#!/usr/bin/env bash
# Serves build-web/ (scripts/build-web.sh) over HTTP, by default on http://127.0.0.1:8080/.
# Usage: scripts/serve-web.sh [PORT] [ADDRESS]   e.g. 8080 0.0.0.0 for a phone on your network.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PORT="${1:-8080}"
ADDRESS="${2:-127.0.0.1}"
[ -f "$ROOT/build-web/index.html" ] || { echo "serve-web: no build-web/index.html: run scripts/build-web.sh" >&2; exit 1; }
echo "serve-web: http://$ADDRESS:$PORT/ (Ctrl-C stops)"
exec node "$ROOT/tests/web/serve.mjs" "$ROOT/build-web" "$PORT" "$ADDRESS"
