#!/usr/bin/env bash
# The real program on its own X server with a window manager: each way a user closes the
# window (the close box, Alt+F4, "Выход") must end the program with exit code 0, in time.
# Usage: close_test.sh <path-to-tarvosk>
set -euo pipefail

program="${1:?usage: close_test.sh <path-to-tarvosk>}"
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
[ -x "$program" ] || { echo "not a program: $program"; exit 1; }
for tool in Xvfb openbox xdotool wmctrl; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

source "$(dirname "$0")/../../scripts/xsession.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/tarvosk-close-XXXXXX")"
app_pid=""
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    stop "$app_pid"
    stop_x
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds="$1"
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# The window has the keyboard focus (the window manager gives it after activating).
focused() {
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]
}

# Our child has ended once it is gone or a zombie waiting for us.
running() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)" || return 1
    [[ "$state" != Z* ]]
}

# At 96 dpi the window has the stored layout, so "Выход" is where the stored form puts it;
# openbox's stock key bindings close the window on Alt+F4.
start_x
echo "Xvfb and openbox on $DISPLAY"

failures=0

# Starts the program, closes its window the given way, and checks how it ended.
check_close() {
    local way="$1"
    echo "-- $way"
    (cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
    app_pid=$!
    local window
    if ! window="$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name '^TARVOSK' | head -n 1)" ||
        [ -z "$window" ]; then
        echo "   FAIL: no window within 20 s"
        cat "$work/program.log"
        stop "$app_pid"
        app_pid=""
        failures=$((failures + 1))
        return
    fi
    echo "   window $window: \"$(xdotool getwindowname "$window")\""
    # Openbox must manage the window before it can close it.
    wait_for 10 xdotool windowactivate --sync "$window" || echo "   (could not activate the window)"
    # Active is not yet focused: on a loaded machine a key typed in between goes nowhere.
    wait_for 10 focused "$window" || echo "   (the window did not get the keyboard focus)"
    case "$way" in
    "close box")
        echo "   wmctrl -i -c $window (the window manager asks the window to close)"
        wmctrl -i -c "$window"
        ;;
    "Alt+F4")
        echo "   xdotool key alt+F4 (openbox's key binding)"
        xdotool key --clearmodifiers alt+F4
        ;;
    "Выход")
        # The button's centre in the 632 x 452 client area: left 572 + 25, top 405 + 10.
        echo "   mouse click at 597,415 in the window"
        xdotool mousemove --window "$window" --sync 597 415 click 1
        ;;
    esac
    # On a loaded machine a key can reach the server before openbox has grabbed it for the new
    # window; the same key once more is what a user would do, and still proves the binding.
    if [ "$way" = "Alt+F4" ] && ! wait_for 5 eval '! running "$app_pid"'; then
        echo "   (still running 5 s later: Alt+F4 once more)"
        wait_for 10 focused "$window" || true
        xdotool key --clearmodifiers alt+F4
    fi
    if ! wait_for 20 eval '! running "$app_pid"'; then
        echo "   FAIL: still running 20 s later"
        stop "$app_pid"
        app_pid=""
        failures=$((failures + 1))
        return
    fi
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    if [ "$status" -eq 0 ]; then
        echo "   exit code 0"
    else
        echo "   FAIL: exit code $status"
        cat "$work/program.log"
        failures=$((failures + 1))
    fi
}

check_close "close box"
check_close "Alt+F4"
check_close "Выход"

if [ "$failures" -ne 0 ]; then
    echo "$failures way(s) of closing failed"
    exit 1
fi
echo "all ways of closing end the program with exit code 0"
