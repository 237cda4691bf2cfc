#!/usr/bin/env bash
# Tries the README on a machine that has never seen TARVOSK: in a minimal Debian root of the
# release given (bookworm or trixie) made with mmdebstrap, a new user with sudo clones the
# committed HEAD and runs scripts/test.sh, scripts/run.sh without a display and
# scripts/package.sh, and checks the package with lintian. A second fresh root gets only that
# package through apt-get, which must pull its dependencies, and runs `tarvosk cell 1 3`, its
# manual pages, and the window under Xvfb (and Wayland). With FULL=1 the user's scripts/run.sh
# under Xvfb, root's scripts/test.sh and root's .ci/run follow in the first root as well.
# Needs root and the package archive. .ci/run calls it for trixie.
# Usage: sudo scripts/fresh-root-test.sh RELEASE [FOLDER]   (default /var/tmp/tarvosk-RELEASE;
#        the roots are made afresh there and kept for a look afterwards; MIRROR names the
#        archive, SECURITY its security archive)
set -euo pipefail
# Bash reads the braces whole before running them: a checkout that changes this file during the
# run does not disturb it.
{
root="$(cd "$(dirname "$0")/.." && pwd)"
release="${1:-}"
case "$release" in
    bookworm | trixie) ;;
    *) echo "usage: fresh-root-test.sh bookworm|trixie [FOLDER]" >&2; exit 2 ;;
esac
top="${2:-/var/tmp/tarvosk-$release}"
mirror="${MIRROR:-http://deb.debian.org/debian}"
security="${SECURITY:-http://deb.debian.org/debian-security}"
[ "$(id -u)" -eq 0 ] || { echo "fresh-root-test.sh: run as root (it makes chroots)" >&2; exit 1; }
case "$top" in "$root" | "$root"/*) echo "fresh-root-test.sh: $top is inside the repository" >&2; exit 1 ;; esac
"$root/scripts/install-deps.sh" mmdebstrap git
started=$SECONDS

mounted=()
# unmount_all: the bind mounts must be gone before anything under the roots is removed.
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    mounted=()
}
trap unmount_all EXIT
trap 'exit 1' INT TERM HUP

# size DIR: the packages installed in the root and their installed size, the figures of each step.
size() {
    chroot "$1" dpkg-query -W -f '${Installed-Size}\n' |
        awk '{ kb += $1 } END { printf "   the root holds %d packages, %d MB installed\n", NR, kb / 1024 }'
}

# make_root DIR PACKAGES: a fresh minimal root of the release with its updates and security
# suites and the packages named (comma-separated), /proc, /sys and /dev mounted.
make_root() {
    local dir="$1" include="$2" began=$SECONDS
    if findmnt -rn -o TARGET | grep -q "^$dir/"; then
        echo "fresh-root-test.sh: something is still mounted under $dir" >&2
        exit 1
    fi
    rm -rf --one-file-system "$dir"
    echo "== mmdebstrap $release $dir"
    mmdebstrap --variant=minbase --include="$include" "$release" "$dir" \
        "deb $mirror $release main" "deb $mirror $release-updates main" \
        "deb $security $release-security main" >"$dir.log" 2>&1 ||
        { tail -n 20 "$dir.log" >&2; echo "fresh-root-test.sh: mmdebstrap failed; see $dir.log" >&2; exit 1; }
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    # As an installed system has it; sudo looks the host name up.
    echo "127.0.1.1 $(hostname)" >>"$dir/etc/hosts"
    mount -t proc proc "$dir/proc" && mounted+=("$dir/proc")
    mount -t sysfs sys "$dir/sys" && mounted+=("$dir/sys")
    mount --bind /dev "$dir/dev" && mounted+=("$dir/dev")
    mount --bind /dev/pts "$dir/dev/pts" && mounted+=("$dir/dev/pts")
    echo "   made in $((SECONDS - began)) s"
    size "$dir"
}

# in_root DIR USER SCRIPT: runs the bash script in the root as USER in a login shell, with
# nothing of this machine's session (no DISPLAY, no WAYLAND_DISPLAY).
in_root() {
    local dir="$1" user="$2"
    shift 2
    env -i TERM="${TERM:-dumb}" PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        chroot "$dir" runuser -l "$user" -c "set -euo pipefail; $jobs $*"
}

# A window under Xvfb with openbox, closed through the window manager: the exit code must be 0.
# Sourced in the roots from the clone's scripts/xsession.sh.
start_and_close='
    source "$1"
    start_x
    shift
    "$@" &
    pid=$!
    window="$(main_window)" || { echo "no window from $*" >&2; kill $pid; stop_x; exit 1; }
    wmctrl -i -c "$window"
    status=0
    wait $pid || status=$?
    stop_x
    echo "closed with exit code $status"
    exit $status'

# runuser -l starts a clean environment: the bounds on the jobs are handed on explicitly.
jobs=
for name in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL; do
    [ -z "${!name:-}" ] || jobs+="export $name=${!name};"
done

failed=0
# check DESCRIPTION COMMAND...: one check, with its time.
check() {
    local description="$1" began=$SECONDS
    shift
    if "$@"; then
        echo "PASS: $description ($((SECONDS - began)) s)"
    else
        echo "FAIL: $description ($((SECONDS - began)) s)" >&2
        failed=$((failed + 1))
    fi
}

build="$top/build"
mkdir -p "$top"
make_root "$build" git,ca-certificates,sudo
echo "== a user with sudo, and a clone of $(git -C "$root" rev-parse --short HEAD)"
in_root "$build" root 'useradd -m -s /bin/bash tester
    echo "tester ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/tester && chmod 440 /etc/sudoers.d/tester'
git clone -q "$root" "$build/home/tester/tarvosk"
in_root "$build" root 'chown -R tester:tester /home/tester/tarvosk'

run_without_display() {
    local status=0
    in_root "$build" tester 'cd tarvosk && scripts/run.sh' >"$top/run-nodisplay.log" 2>&1 || status=$?
    cat "$top/run-nodisplay.log"
    [ "$status" -eq 1 ] && grep -q 'no graphical session' "$top/run-nodisplay.log"
}
check "without a display, scripts/run.sh installs what it needs, builds, says why and exits 1" run_without_display
size "$build"
user_test() { in_root "$build" tester 'cd tarvosk && scripts/test.sh' 2>&1 | tee "$top/test-user.log"; }
check "as a user, scripts/test.sh passes" user_test
size "$build"
tree_clean() {
    in_root "$build" tester 'cd tarvosk && git status --porcelain --ignored' | grep -v '^!! build/$' >"$top/status.log" || true
    cat "$top/status.log"
    [ ! -s "$top/status.log" ]
}
check "the tests leave the clone as it was, but for build/" tree_clean
package() { in_root "$build" tester 'cd tarvosk && scripts/package.sh' 2>&1 | tee "$top/package.log"; }
check "scripts/package.sh builds the package" package
size "$build"
deb="$(tail -n 1 "$top/package.log")"
lintian_clean() {
    in_root "$build" tester "lintian -I --pedantic '$deb'" 2>&1 | tee "$top/lintian.log" || true
    ! grep -qE '^[EW]: ' "$top/lintian.log"
}
check "lintian reports no error or warning" lintian_clean
readme_install() {
    in_root "$build" tester 'cd tarvosk && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./build/package/tarvosk_*.deb >/dev/null
        tarvosk --version && sudo apt-get remove -y -qq tarvosk >/dev/null && test ! -e /usr/bin/tarvosk'
}
check "as the user, the README's apt-get install of the package and its removal" readme_install
if [ "${FULL:-}" = 1 ]; then
    git clone -q "$root" "$build/root/tarvosk"
    run_under_x() {
        in_root "$build" tester "cd tarvosk && bash -c '$start_and_close' - scripts/xsession.sh scripts/run.sh"
    }
    check "under Xvfb, scripts/run.sh starts the program, which closes with 0" run_under_x
    root_test() { in_root "$build" root 'cd tarvosk && scripts/test.sh' 2>&1 | tee "$top/test-root.log"; }
    check "as root, scripts/test.sh passes" root_test
    ci() { in_root "$build" root 'cd tarvosk && TARVOSK_NO_FRESH_ROOT=1 .ci/run' 2>&1 | tee "$top/ci.log"; }
    check "as root, .ci/run passes" ci
fi
unmount_all
[ -f "$build$deb" ] || { echo "no package; stopping" >&2; exit 1; }

install="$top/install"
make_root "$install" ca-certificates
cp "$build$deb" "$install/tmp/"
# Test-only tools for the starts, from the clone; the package does not need them.
clone="$build/home/tester/tarvosk"
mkdir -p "$install/tmp/desktop"
cp "$clone"/tests/desktop/{wayland_test.py,desktop.py,private_session.sh} "$install/tmp/desktop/"
package_installs() {
    in_root "$install" root 'apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/tarvosk_*.deb' >"$top/install.log" 2>&1 ||
        { cat "$top/install.log" >&2; return 1; }
    grep -E '^(The following NEW|  |[0-9]+ upgraded)' "$top/install.log"
}
check "apt-get install ./tarvosk_*.deb pulls its dependencies" package_installs
size "$install"
check "every library of /usr/bin/tarvosk is found" in_root "$install" root '! ldd /usr/bin/tarvosk | grep "not found"'
check "tarvosk --version" in_root "$install" root 'tarvosk --version'
check "tarvosk cell 1 3" in_root "$install" root 'tarvosk cell 1 3 | head -n 3'
in_root "$install" root 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    man-db xvfb openbox xdotool wmctrl x11-utils weston python3-pyatspi at-spi2-core dbus-daemon >/dev/null'
check "man -w tarvosk" in_root "$install" root 'test "$(man -w tarvosk)" = /usr/share/man/man1/tarvosk.1.gz'
check "man -L ru -w tarvosk" \
    in_root "$install" root 'test "$(LC_ALL=C.UTF-8 man -L ru -w tarvosk)" = /usr/share/man/ru/man1/tarvosk.1.gz'
# xsession.sh comes from the repository too: only the X session, not the program.
cp "$clone/scripts/xsession.sh" "$install/tmp/xsession.sh"
check "under Xvfb, /usr/bin/tarvosk starts and closes with 0" \
    in_root "$install" root "cd /usr/share/tarvosk && bash -c '$start_and_close' - /tmp/xsession.sh /usr/bin/tarvosk"
check "under headless Weston alone, /usr/bin/tarvosk starts on Wayland and closes with 0" \
    in_root "$install" root '/tmp/desktop/wayland_test.py /usr/bin/tarvosk'
unmount_all

echo "fresh-root-test $release: $failed failed, $((SECONDS - started)) s; logs and roots in $top"
[ "$failed" -eq 0 ]
exit
}
