#!/usr/bin/env bash
# The menu entry follows the prefix actually installed to, not the one configured: after
# cmake --install --prefix into a fresh folder, Path= names that folder's tpz.txt and the entry
# is valid. Usage: install_prefix_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/tarvosk-prefix-XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
configured="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
[ "$configured" != "$prefix" ] || { echo "the test prefix is the configured one"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/tarvosk.desktop"
path="$(sed -n 's/^Path=//p' "$entry")"
echo "configured for $configured, installed to $prefix: Path=$path"
failed=0
[ "$path" = "$prefix/share/tarvosk" ] || { echo "FAIL: Path= is not under $prefix"; failed=1; }
[ -f "$path/tpz.txt" ] || { echo "FAIL: no tpz.txt in $path"; failed=1; }
desktop-file-validate "$entry" || { echo "FAIL: desktop-file-validate rejects the entry"; failed=1; }
exit "$failed"
