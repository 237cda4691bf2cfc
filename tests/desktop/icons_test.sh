#!/usr/bin/env bash
# The menu icons: every PNG has the size its name gives, and the scalable icon shows the same
# design (drawn by scripts/draw_icon.py from the same shapes) within a small rounding error.
# Usage: icons_test.sh ICON_DIR
set -euo pipefail
icons="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for size in 16 22 24 32 48 64 128 256; do
    actual="$(identify -format '%wx%h' "$icons/tarvosk-$size.png")"
    [ "$actual" = "${size}x$size" ] || { echo "tarvosk-$size.png is $actual"; failed=1; }
done
for size in 48 256; do
    rsvg-convert -w "$size" -h "$size" "$icons/tarvosk.svg" -o "$work/svg-$size.png"
    # compare prints the normalised root mean square error in brackets; it exits 1 on any difference.
    error="$(compare -metric RMSE "$work/svg-$size.png" "$icons/tarvosk-$size.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')" || true
    if awk -v e="$error" 'BEGIN {exit !(e != "" && e < 0.02)}'; then
        echo "tarvosk.svg at $size px: RMSE $error"
    else
        echo "tarvosk.svg at $size px differs from tarvosk-$size.png: RMSE $error"
        failed=1
    fi
done
exit "$failed"
