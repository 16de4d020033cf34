#!/usr/bin/env bash
# Builds and runs the benchmarks. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/snoozle_bench "$@"
