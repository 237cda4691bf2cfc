#!/usr/bin/env bash
# Writes docs/screenshot.png: the real window under Xvfb in the middle of a consultation,
# parameter 1 against the first worsening parameter it offers, chosen by keyboard.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
output="$(realpath -m "${1:-$root/docs/screenshot.png}")"
# Xvfb, openbox, xdotool and ImageMagick come with what the tests need.
"$root/scripts/install-deps.sh" test
cd "$root"
build="$(cmake --preset program | sed -n 's/^-- Build files have been written to: //p')"
cmake --build --preset program --target tarvosk -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

source "$root/scripts/xsession.sh"
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    stop_x
}
trap cleanup EXIT
start_x
cd "$root/packaging"
"$build/app/tarvosk" &
app_pid=$!
window="$(main_window)"
# The focus starts in the first list: Down chooses its first entry and moves on to the second
# list, where Down chooses the first entry again.
xdotool key Down
sleep 0.5
xdotool key Down
sleep 1
mkdir -p "$(dirname "$output")"
import -frame -window "$window" "$output"
echo "wrote $output ($(identify -format '%wx%h' "$output"))"
