#!/usr/bin/env bash
# The menu entry follows the prefix actually installed to, not the one configured: after
# cmake --install --prefix into a fresh folder, Path= names that folder's tpz.txt and the entry
# is valid; the window program and the printing module lie in the private folder where the
# installed programs look for them, relative to their own folder. Usage: install_prefix_test.sh BUILD_DIR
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
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
bindir="$(sed -n 's/^CMAKE_INSTALL_BINDIR:PATH=//p' "$build/CMakeCache.txt")"
# The program looks for the window program; the window program for the printing module.
for pair in "tarvosk:tarvosk-window" "tarvosk-window:tarvosk_printing.so"; do
    looker="${pair%%:*}" name="${pair#*:}"
    module="$prefix/$libdir/tarvosk/$name"
    [ "$looker" = tarvosk ] && looker="$prefix/$bindir/tarvosk" || looker="$prefix/$libdir/tarvosk/$looker"
    if [ -f "$module" ]; then
        from_program="$(realpath --relative-to="$prefix/$bindir" "$module")"
        grep -qF "$from_program" "$looker" ||
            { echo "FAIL: $(basename "$looker") does not look for $from_program"; failed=1; }
    else
        echo "FAIL: no module at $module"; failed=1
    fi
done
exit "$failed"
