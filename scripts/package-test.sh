#!/usr/bin/env bash
# Builds the Debian package, checks its control data and files, installs it with apt-get,
# starts the installed program from its menu entry under Xvfb and closes it, then removes
# the package again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" dpkg-dev file desktop-file-utils
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' tarvosk 2>/dev/null | grep -q "install ok installed"; then
    echo "tarvosk is installed on this machine already: the test would remove it" >&2
    exit 1
fi

build="$root/build/package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTARVOSK_BUILD_TESTS=OFF -DTARVOSK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target tarvosk -j "$(nproc)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
rm -f "$build"/tarvosk_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$build/tarvosk_${version}_$(dpkg --print-architecture).deb"

passed=0
failed=0
# expect DESCRIPTION COMMAND...: counts the command's outcome as one check.
expect() {
    local description="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $description" >&2
    fi
}
finish() {
    echo "package-test: $passed passed, $failed failed"
    exit $((failed > 0))
}

expect "cpack writes $deb" test -f "$deb"
[ "$failed" -eq 0 ] || finish
echo "== control data"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
expect "Package is tarvosk" test "$(field Package)" = tarvosk
expect "Version is the project's $version" test "$(field Version)" = "$version"
for name in Maintainer Section Description; do
    expect "the package has a $name" test -n "$(field $name)"
done
depends=",$(field Depends | tr -d ' '),"
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation2; do
    expect "Depends names $package" grep -qE ",$package[,(]" <<<"$depends"
done

echo "== files"
files="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for file in usr/bin/tarvosk usr/share/tarvosk/tpz.txt usr/share/applications/tarvosk.desktop \
    usr/share/icons/hicolor/{32x32,64x64,128x128}/apps/tarvosk.png; do
    expect "the package holds $file" grep -qx "\./$file" <<<"$files"
done
[ "$failed" -eq 0 ] || finish

source "$root/scripts/xsession.sh"
installed=
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    stop_x
    if [ -n "$installed" ]; then
        "${sudo[@]}" apt-get purge -y -qq tarvosk >/dev/null
    fi
}
trap cleanup EXIT

echo "== installing"
installed=1
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
entry=/usr/share/applications/tarvosk.desktop
expect "desktop-file-validate accepts $entry" desktop-file-validate "$entry"
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
folder="$(key Path)"
command="$(key Exec)"
expect "the entry's Path $folder holds tpz.txt" test -f "$folder/tpz.txt"
expect "the entry's Exec $command is the installed program" \
    test "$(command -v "$command")" = /usr/bin/tarvosk
[ "$failed" -eq 0 ] || finish

# training_problems_fail_in FOLDER: starts the installed program there, presses "УЗ" and
# succeeds when the error box comes up; then closes the window through the window manager,
# and the exit code must be 0.
training_problems_fail_in() {
    (cd "$1" && exec "$command") &
    app_pid=$!
    local window box status=0
    window="$(main_window)" || { echo "no window when started in $1" >&2; return 2; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # "УЗ" spans 450,405 .. 500,425 of the 632 x 452 window.
    xdotool mousemove --window "$window" $((475 * WIDTH / 632)) $((415 * HEIGHT / 452)) click 1
    box="$(timeout 3 xdotool search --sync --onlyvisible --name '^TARVOSK$' | head -n 1)" || true
    if [ -n "$box" ]; then
        xdotool key --window "$box" Return
        sleep 0.5
    fi
    wmctrl -i -c "$window"
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || { echo "exit code $status when started in $1" >&2; return 2; }
    [ -n "$box" ]
}

echo "== starting the installed program from its menu entry"
start_x
# Without tpz.txt the error box comes up: that is what the check below would see.
empty="$(mktemp -d)"
status=0
training_problems_fail_in "$empty" || status=$?
expect "without tpz.txt, УЗ gives the error box and the program closes with 0" test "$status" -eq 0
rmdir "$empty"
status=0
training_problems_fail_in "$folder" || status=$?
expect "in the entry's Path, УЗ finds tpz.txt and the program closes with 0" test "$status" -eq 1
stop_x

echo "== removing the package"
"${sudo[@]}" apt-get purge -y -qq tarvosk >/dev/null
installed=
expect "removing the package takes the program away" test ! -e /usr/bin/tarvosk
finish
