#!/usr/bin/env bash
# Builds TARVOSK and starts it in the folder that holds the shipped training problems (tpz.txt)
# and their answers for the self-check (tpz-otvety.txt).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target tarvosk -j "$(nproc)"
cd "$root/packaging"
exec "$root/build/release/app/tarvosk"
