#!/usr/bin/env bash
# Installs the Debian packages that one purpose needs, when missing; further packages may be
# named on the command line. Each purpose holds the one before it:
#   run      building and running the program (scripts/run.sh)
#   test     plus the test suite's libraries and the desktop it drives (scripts/test.sh)
#   package  building and checking the Debian package (scripts/package.sh, lintian)
#   fuzz     clang and its fuzzer libraries (scripts/fuzz.sh)
# Usage: scripts/install-deps.sh [PURPOSE...] [PACKAGE...]   (no purpose: test and package)
# apt's and dpkg's output goes to a log, named when they fail; a line tells each phase.
set -euo pipefail

run=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libfontconfig-dev libstemmer-dev
    qt6-translations-l10n qt6-wayland fonts-liberation2)
test=(libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev valgrind
    xvfb xdotool x11-utils imagemagick openbox wmctrl xclip weston
    dbus-daemon at-spi2-core python3-pyatspi desktop-file-utils poppler-utils librsvg2-bin)
package=(file dpkg-dev lintian appstream desktop-file-utils man-db)
fuzz=(cmake make clang-19 libfuzzer-19-dev libclang-rt-19-dev)

packages=()
purposes=0
for argument in "$@"; do
    case "$argument" in
        run) packages+=("${run[@]}") purposes=1 ;;
        test) packages+=("${run[@]}" "${test[@]}") purposes=1 ;;
        package) packages+=("${run[@]}" "${package[@]}") purposes=1 ;;
        fuzz) packages+=("${fuzz[@]}") purposes=1 ;;
        *) packages+=("$argument") ;;
    esac
done
[ "$purposes" -eq 1 ] || packages+=("${run[@]}" "${test[@]}" "${package[@]}")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
        echo "Installing packages needs root: install sudo and give this user the right to use it," >&2
        echo "or run as root: apt-get install ${missing[*]}" >&2
        exit 1
    }
    sudo=(sudo)
fi
log="$(mktemp "${TMPDIR:-/tmp}/tarvosk-install-XXXXXX.log")"
# phase TEXT COMMAND...: one line for the phase; the command's output goes to the log, which is
# shown in part and named when the command fails.
phase() {
    local text="$1"
    shift
    echo "install-deps: $text"
    if ! "$@" >>"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "install-deps: failed: $text; the whole log is $log" >&2
        exit 1
    fi
}
# Another apt or dpkg (an unattended upgrade, a software centre) may hold the lock for a while.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
phase "reading the package lists" "${apt[@]}" update
phase "installing ${missing[*]} and what they need" \
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
rm -f "$log"
