#!/usr/bin/env bash
# Builds TARVOSK and starts it in the folder that holds the shipped training problems (tpz.txt)
# and their answers for the self-check (tpz-otvety.txt). The window needs a graphical session
# (X or Wayland); without one the build is all it does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" run
cd "$root"
# The program alone: the tests and benchmarks need what scripts/test.sh installs.
build="$(cmake --preset program | sed -n 's/^-- Build files have been written to: //p')"
cmake --build --preset program --target tarvosk -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built $build/app/tarvosk, but there is no graphical session to show it in (neither" >&2
    echo "DISPLAY nor WAYLAND_DISPLAY is set). Run scripts/run.sh in a terminal of the desktop," >&2
    echo "or over SSH with X forwarding (ssh -X)." >&2
    exit 1
fi
cd "$root/packaging"
exec "$build/app/tarvosk"
