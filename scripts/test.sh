#!/usr/bin/env bash
# Builds TARVOSK with its tests and runs every test headless; ends with ctest's summary and the
# list of tests that did not run (those skipped as root).
# Usage: scripts/test.sh [dev|asan]
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL bound the jobs (default: every CPU).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-dev}"
"$root/scripts/install-deps.sh" test
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
ctest --preset "$preset" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
