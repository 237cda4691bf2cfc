#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging TARVOSK need,
# when missing; further packages may be named on the command line.
#   scripts/install-deps.sh [PACKAGE...]            everything, and the packages named
#   scripts/install-deps.sh --package [PACKAGE...]  only what building the Debian package needs
set -euo pipefail

packaging=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libstemmer-dev file dpkg-dev)
packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libstemmer-dev qt6-translations-l10n qt6-wayland
    libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxdamage-dev
    fonts-liberation2
    xvfb xdotool x11-utils imagemagick openbox wmctrl xclip weston
    dbus-daemon at-spi2-core python3-pyatspi
    file dpkg-dev lintian appstream desktop-file-utils man-db poppler-utils librsvg2-bin
)
if [ "${1:-}" = --package ]; then
    packages=("${packaging[@]}")
    shift
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
        echo "Installing packages needs root: install sudo and give this user the right to use it," >&2
        echo "or run as root: apt-get install ${missing[*]}" >&2
        exit 1
    }
    sudo=(sudo)
fi
# Another apt or dpkg (an unattended upgrade, a software centre) may hold the lock for a while.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
