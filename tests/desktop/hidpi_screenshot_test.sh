#!/usr/bin/env bash
# The window on high-density screens: at each setting the real program runs a consultation
# under Xvfb, a screenshot is taken, and hidpi_layout.py checks the layout against it.
# Usage: hidpi_screenshot_test.sh TARVOSK_BINARY [SCREENSHOT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
binary="$(realpath "$1")"
shots="$(realpath -m "${2:-$(mktemp -d)}")"
mkdir -p "$shots"

# The accessibility tree lives on buses of this test's own.
[ -n "${TARVOSK_PRIVATE_SESSION:-}" ] || exec "$here/private_session.sh" "$0" "$binary" "$shots"

source "$here/../../scripts/xsession.sh"
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    stop_x
    rm -rf "$work"
}
work="$(mktemp -d)"
trap cleanup EXIT

# name | environment | how much larger the text must be | the window's least and largest scale
settings=(
    "scale2|QT_SCALE_FACTOR=2|2|2|2"
    "fontdpi144|QT_FONT_DPI=144|1.5|1.5|1.5"
    "fontdpi144-unscaled|QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0|1.5|1.5|1.7"
)

/usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0)' # starts the bus
failed=0
for setting in "${settings[@]}"; do
    IFS='|' read -r name environment text_scale least largest <<<"$setting"
    echo "== $name: $environment"
    start_x 2560x1600
    (cd "$work" && exec env $environment QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary") &
    app_pid=$!
    window="$(main_window)"
    [ -n "$window" ] || { echo "no window at $name" >&2; exit 1; }
    sleep 0.5
    # The widest captions: row 39 (the rows after it are blank and ignored), then the last
    # column that row offers.
    xdotool key End
    for _ in $(seq 16); do xdotool key Up; done
    sleep 0.3
    xdotool key End
    sleep 0.7
    shot="$shots/hidpi-$name.png"
    import -window "$window" "$shot"
    size="$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
    /usr/bin/python3 "$here/hidpi_layout.py" "$shot" "$size" "$text_scale" "$least" "$largest" ||
        failed=1
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    stop_x
done
echo "screenshots in $shots"
exit "$failed"
