#!/usr/bin/env bash
# Builds the Debian package of TARVOSK: installs what packaging needs, builds the program with
# the package preset and packs it with the Qt libraries it links against as dependencies.
# Fails, keeping no package, when those dependencies could not be computed. The last line
# printed is the package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" package
# CPack needs file to tell binaries apart and dpkg-shlibdeps to read their libraries; without
# the second it would write a package that installs and then cannot start.
for tool in file dpkg-shlibdeps; do
    command -v "$tool" >/dev/null ||
        { echo "package.sh: $tool is missing (Debian packages file and dpkg-dev)" >&2; exit 1; }
done

cd "$root"
# File times in the package are the last commit's (or, outside a clone, the changelog's), so
# that two builds of one commit give the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null)" ||
        SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)"
fi
export SOURCE_DATE_EPOCH
build="$(cmake --preset package | sed -n 's/^-- Build files have been written to: //p')"
cmake --build --preset package -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
rm -f "$build"/tarvosk_*.deb
if ! cpack --preset package >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log" >&2
    echo "package.sh: cpack failed" >&2
    exit 1
fi
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/tarvosk_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { cat "$build/cpack.log" >&2; echo "package.sh: cpack wrote no $deb" >&2; exit 1; }
depends="$(dpkg-deb -f "$deb" Depends)"
if ! grep -q 'libqt6widgets6' <<<"$depends"; then
    rm -f "$deb"
    echo "package.sh: the package's Depends ($depends) lacks Qt's libraries, so dpkg-shlibdeps" >&2
    echo "did not run; see $build/cpack.log. No package was kept." >&2
    exit 1
fi
echo "$deb"
