#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), checks its control data and files, lintian
# (no error or warning, no note without an override) and AppStream, installs it with apt-get,
# starts the installed program from its menu entry under Xvfb and in a Wayland session and
# closes it, then removes the package again, also when a check fails or the test is
# interrupted. Refuses to run where tarvosk is installed already.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The package test starts the installed program under X and Wayland, as the desktop tests do.
"$root/scripts/install-deps.sh" test package
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

if dpkg-query -W -f='${Status}' tarvosk 2>/dev/null | grep -q "install ok installed"; then
    echo "tarvosk is installed on this machine already: the test would remove it" >&2
    exit 1
fi

deb="$("$root/scripts/package.sh" | tail -n 1)"
version="$(sed -n 's/^project(tarvosk VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
work="$(mktemp -d "${TMPDIR:-/tmp}/tarvosk-package-XXXXXX")"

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
# A second build of the same commit from scratch gives the same bytes.
cp "$deb" "$work/first.deb"
cmake --build "$(dirname "$deb")" --target clean
expect "a second build of the commit gives the same package, byte for byte" \
    test "$("$root/scripts/package.sh" | tail -n 1)" = "$deb" -a -f "$deb"
expect "the two packages are identical" cmp "$work/first.deb" "$deb"
echo "== control data"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
expect "Package is tarvosk" test "$(field Package)" = tarvosk
expect "Version is the project's $version" test "$(field Version)" = "$version"
for name in Maintainer Section Description; do
    expect "the package has a $name" test -n "$(field $name)"
done
depends=",$(field Depends | tr -d ' '),"
# libqt6printsupport6 comes from the printing module alone. Debian 13 renamed Qt's core library
# for its 64-bit time (libqt6core6t64); the package names the one of the release it was built on.
# The stemmer is opened when a word is first stemmed, so the package names it itself.
for package in libqt6widgets6 libqt6gui6 'libqt6core6(t64)?' libqt6printsupport6 qt6-qpa-plugins fonts-liberation2 \
    qt6-translations-l10n libstemmer0d; do
    expect "Depends names $package" grep -qE ",$package[,(]" <<<"$depends"
done
expect "Recommends names qt6-wayland" grep -qw qt6-wayland <<<"$(field Recommends)"

echo "== files"
files="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
doc=usr/share/doc/tarvosk
for file in usr/bin/tarvosk usr/share/tarvosk/{tpz.txt,tpz-otvety.txt} usr/share/applications/tarvosk.desktop \
    usr/share/metainfo/org.example.tarvosk.metainfo.xml usr/share/icons/hicolor/scalable/apps/tarvosk.svg \
    usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/tarvosk.png \
    $doc/copyright $doc/changelog.gz usr/share/man/man1/tarvosk.1.gz usr/share/man/ru/man1/tarvosk.1.gz; do
    expect "the package holds $file" grep -qx "\./$file" <<<"$files"
done
[ "$failed" -eq 0 ] || finish
tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
expect "the copyright file is machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$tree/$doc/copyright"
expect "changelog.gz starts with version $version" \
    grep -q "^tarvosk ($version)" <(gzip -dc "$tree/$doc/changelog.gz")
expect "usr/bin/tarvosk is stripped" grep -q ', stripped' <<<"$(file "$tree/usr/bin/tarvosk")"
module="$(cd "$tree" && find usr/lib -path '*/tarvosk/tarvosk_printing.so')"
expect "the package holds the printing module in the program's private folder" test -n "$module"
[ -z "$module" ] || expect "$module is stripped" grep -q ', stripped' <<<"$(file "$tree/$module")"
window="$(cd "$tree" && find usr/lib -path '*/tarvosk/tarvosk-window')"
expect "the package holds the window program in the program's private folder" test -n "$window"
[ -z "$window" ] || expect "$window is stripped" grep -q ', stripped' <<<"$(file "$tree/$window")"
expect "usr/bin/tarvosk needs no Qt library" test -z "$(objdump -p "$tree/usr/bin/tarvosk" | grep -i 'NEEDED.*qt')"
for size in 16 22 24 32 48 64 128 256; do
    expect "the ${size}x$size icon is $size pixels square" \
        test "$(identify -format '%wx%h' "$tree/usr/share/icons/hicolor/${size}x$size/apps/tarvosk.png")" = "${size}x$size"
done

echo "== lintian"
lintian -I --pedantic "$deb" 2>/dev/null | tee "$work/lintian.txt" || true
expect "lintian reports no error or warning" test -z "$(grep -E '^[EW]: ' "$work/lintian.txt")"
# Every other tag is either fixed or overridden with its reason (the README lists them).
expect "lintian's notes are all explained" test -z "$(grep -E '^[IPX]: ' "$work/lintian.txt")"
echo "== appstream"
expect "appstreamcli validates the metainfo with the desktop entry and icons" \
    appstreamcli validate-tree --no-net --pedantic --explain "$tree"

source "$root/scripts/xsession.sh"
installed=
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    stop_x
    # The package never stays installed, whatever ended the test.
    if [ -n "$installed" ]; then
        "${apt[@]}" purge -y -qq tarvosk >/dev/null 2>&1
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

echo "== installing"
installed=1
# apt's own notes (debconf without apt-utils and the like) are shown only when it fails.
quiet_apt() { "${apt[@]}" "$@" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; return 1; }; }
quiet_apt install -y -qq --no-install-recommends "$deb"
entry=/usr/share/applications/tarvosk.desktop
expect "desktop-file-validate accepts $entry" desktop-file-validate "$entry"
expect "man -w tarvosk finds the English manual page" \
    test "$(LC_ALL=C man -w tarvosk)" = /usr/share/man/man1/tarvosk.1.gz
expect "man -L ru -w tarvosk finds the Russian manual page" \
    test "$(LC_ALL=C.UTF-8 man -L ru -w tarvosk)" = /usr/share/man/ru/man1/tarvosk.1.gz
# man_clean LOCALE PAGE: the page renders in the locale with no warning from man or troff.
man_clean() {
    local warnings
    warnings="$(LC_ALL="$1" MANWIDTH=80 man --warnings -l "$2" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || { echo "$warnings" | head -n 5 >&2; return 1; }
}
expect "the English page renders without warnings under the POSIX locale" \
    man_clean C /usr/share/man/man1/tarvosk.1.gz
expect "the Russian page renders without warnings under a UTF-8 locale" \
    man_clean C.UTF-8 /usr/share/man/ru/man1/tarvosk.1.gz
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
folder="$(key Path)"
command="$(key Exec)"
# The package is built with the default prefix /usr/local and installs under /usr: the entry
# must name where it was installed.
expect "the entry's Path $folder is /usr/share/tarvosk" test "$folder" = /usr/share/tarvosk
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
        # Typed into the active window: an event sent to the box itself (key --window) would
        # outlive it, since the box closes on the press and the release goes to a window that is
        # gone ("XGetInputFocus returned the focused window of 1 ... BadWindow (X_SendEvent)").
        xdotool windowactivate --sync "$box" key Return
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

echo "== starting the installed program under Wayland"
# The session's buses are talkative: their output is shown only when the test fails.
wayland_started() {
    "$root/tests/desktop/wayland_test.py" /usr/bin/tarvosk >"$work/wayland.log" 2>&1 ||
        { cat "$work/wayland.log"; return 1; }
}
expect "under a Wayland compositor alone the installed program runs and closes with 0" wayland_started

echo "== removing the package"
quiet_apt purge -y -qq tarvosk
installed=
expect "removing the package takes the program away" test ! -e /usr/bin/tarvosk
finish
