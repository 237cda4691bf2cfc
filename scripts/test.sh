#!/usr/bin/env bash
# Builds TARVOSK with its tests and runs every test headless; ends with ctest's summary.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-dev}"
"$root/scripts/install-deps.sh"
cmake --preset "$preset" -S "$root" >/dev/null
cmake --build "$root/build/$preset" -j "$(nproc)"
cd "$root/build/$preset"
ctest --output-on-failure -j "$(nproc)"
