# A private X display for the real program, sourced by the tests, the screenshots and the
# benchmarks (tests/desktop/desktop.py does the same in Python):
#   start_x [--bare] [WIDTHxHEIGHT]  starts Xvfb on the first free display at 96 dpi (the stored
#                                    form's) and exports DISPLAY; without --bare also openbox with
#                                    its stock settings, and waits until it manages the screen;
#                                    under a locale that is not UTF-8 it exports LC_ALL=C.UTF-8
#   stop_x                           ends both and gives DISPLAY and LC_ALL back (call it from
#                                    the caller's EXIT trap too)
#   main_window                      prints the id of the main window once it is mapped and
#                                    active, so that keys reach it (30 s at most)
# The server's and the window manager's output go to $x_work (xvfb.log, openbox.log).

x_pids=()
x_number=
x_work=
x_runtime=
x_previous_display=
x_previous_lc_all=

# Xvfb servers that look for a free display at the same moment can both settle on one number
# and leave the loser's clients unable to connect: starts are taken one at a time, under a lock
# shared with desktop.py, and a server counts as started once a client has reached it.
# -noreset: by default the server resets when its last client leaves, and the readiness check
# is such a client; openbox connecting during that reset never gets its screen.
# Sets x_number; on failure ends the server it started.
x_start_lock=/tmp/tarvosk-xvfb-start.lock
start_xvfb() {
    local size="$1" number= pid i
    x_number=
    rm -f "$x_work/display"
    mkfifo "$x_work/display"
    # Any user's tests share the lock; one that cannot open it starts unserialised.
    (umask 0 && : >>"$x_start_lock") 2>/dev/null || true
    if exec 8<"$x_start_lock"; then flock -w 60 8 || true; else exec 8</dev/null; fi 2>/dev/null
    Xvfb -noreset -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp \
        3>"$x_work/display" 8>&- >>"$x_work/xvfb.log" 2>&1 &
    pid=$!
    read -r -t 30 number <"$x_work/display" || true
    if [ -n "$number" ]; then
        for i in $(seq 50); do
            DISPLAY=":$number" xprop -root >/dev/null 2>&1 && break
            sleep 0.1
        done
        DISPLAY=":$number" xprop -root >/dev/null 2>&1 || number=
    fi
    exec 8>&-
    if [ -z "$number" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        return 1
    fi
    x_pids+=($pid)
    x_number="$number"
}

start_x() {
    local window_manager=1 size=1280x1024
    while [ $# -gt 0 ]; do
        case "$1" in
        --bare) window_manager= ;;
        *) size="$1" ;;
        esac
        shift
    done
    x_work="$(mktemp -d "${TMPDIR:-/tmp}/tarvosk-x-XXXXXX")"
    local number= attempt
    for attempt in 1 2 3; do
        start_xvfb "$size" && break
    done
    number="$x_number"
    [ -n "$number" ] || { echo "Xvfb did not start:" >&2; cat "$x_work/xvfb.log" >&2; stop_x; return 1; }
    x_previous_display="${DISPLAY-}"
    export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
    # Qt wants a private runtime folder; a shell outside a desktop session has none.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        mkdir -m 700 "$x_work/runtime"
        export XDG_RUNTIME_DIR="$x_work/runtime"
        x_runtime=1
    fi
    # The caller's session must not leak in: no other display, no scaling of its own.
    unset XAUTHORITY WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
    # Under the C locale (a fresh machine or CI container sets no LANG) Qt writes the Cyrillic
    # title into WM_NAME as Latin-1 STRING and xdotool's search by name never finds the window.
    if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
        x_previous_lc_all="${LC_ALL-unset}"
        export LC_ALL=C.UTF-8
    fi
    [ -n "$window_manager" ] || return 0

    # Stock settings (Alt+F4 closes, no session manager), not the user's.
    XDG_CONFIG_HOME="$x_work/config" openbox --sm-disable >"$x_work/openbox.log" 2>&1 &
    x_pids+=($!)
    # A window mapped before openbox manages the screen may never be activated: wait until it
    # has announced itself on the root window.
    local i
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start:" >&2
    cat "$x_work/openbox.log" >&2
    stop_x # a failed start leaves no server behind
    return 1
}

stop_x() {
    local pid
    for pid in "${x_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${x_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    x_pids=()
    if [ -n "$x_work" ]; then
        if [ -n "$x_previous_display" ]; then export DISPLAY="$x_previous_display"; else unset DISPLAY; fi
    fi
    [ -z "$x_runtime" ] || unset XDG_RUNTIME_DIR
    case "$x_previous_lc_all" in
    '') ;;
    unset) unset LC_ALL ;;
    *) export LC_ALL="$x_previous_lc_all" ;;
    esac
    x_previous_lc_all=
    x_runtime=
    [ -z "$x_work" ] || rm -rf "$x_work"
    x_work=
}

main_window() {
    local window i
    window="$(timeout 30 xdotool search --sync --onlyvisible --name 'Разрешение технических противоречий' | head -n 1)"
    [ -n "$window" ] || return 1
    for i in $(seq 300); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}
