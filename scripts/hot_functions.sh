#!/usr/bin/env bash
# Writes app/hot-functions.txt: the window program's functions that start-up, a consultation
# and the training view run, found under callgrind in the release build on a private Xvfb (the
# keys are those of scripts/bench.sh). The optimised link lays them side by side; run this again
# when the code they are in has changed much (a name that is gone only stops counting).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" valgrind
cd "$root"
build="$(cmake --preset release | sed -n 's/^-- Build files have been written to: //p')"
cmake --build --preset release --target tarvosk tarvosk-window tarvosk_xlaunch >/dev/null
work="$(mktemp -d "${TMPDIR:-/tmp}/tarvosk-hot-XXXXXX")"
source "$root/scripts/xsession.sh"
trap 'stop_x; rm -rf "$work"' EXIT
start_x --bare >/dev/null
(cd "$root/packaging" && "$build/bench/tarvosk_xlaunch" --timeout 300 --drive \
    'sleep 2; xdotool key --delay 400 Down Down Tab Tab Tab space; sleep 6; kill -TERM "$TARVOSK_PID"' -- \
    valgrind --tool=callgrind --demangle=no --trace-children=yes --dump-before=execv \
    --callgrind-out-file="$work/profile.%p" "$build/app/tarvosk" >/dev/null 2>"$work/valgrind.log")
# The window program's own dump: the largest that names it (a child it forks copies its
# counters only up to the child's own exec).
profile= most=0
for f in $(grep -l "^cmd: .*tarvosk-window" "$work"/profile.*); do
    count=$(awk '/^summary:/ {print $2; exit}' "$f")
    if [ "${count:-0}" -gt "$most" ]; then most=$count profile=$f; fi
done
[ -n "$profile" ] || { echo "no profile of the window program: see $work/valgrind.log" >&2; exit 1; }
{
    echo "# The window program's functions that start-up, a consultation and the training view run"
    echo "# (scripts/hot_functions.sh writes this list from a profile of the optimised build)."
    python3 "$root/scripts/hot_functions.py" "$profile" "$build/app/tarvosk-window"
} >"$root/app/hot-functions.txt"
echo "app/hot-functions.txt: $(grep -vc '^#' "$root/app/hot-functions.txt") functions" >&2
