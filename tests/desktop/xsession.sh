# A private X display for the real program: sourced by the desktop tests and scripts.
#   start_x [WIDTHxHEIGHT]  starts Xvfb on the first free display and openbox on it, exports DISPLAY
#   stop_x                  ends both (also on exit, through the trap the caller sets)
#   main_window             prints the id of the main window once it is mapped and active, so
#                           that keys reach it (30 s at most)

x_pids=()

start_x() {
    local size="${1:-1280x1024}" fifo
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    x_pids+=($!)
    local number
    read -r -t 30 number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$number"
    openbox >/dev/null 2>&1 &
    x_pids+=($!)
    # openbox is ready once it owns the window manager selection.
    local i
    for i in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start" >&2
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
