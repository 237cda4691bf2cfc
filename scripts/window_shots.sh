#!/usr/bin/env bash
# Screenshots of every window of two builds under Xvfb, compared pixel by pixel: the main window
# in the states of a consultation, its popup menus and each further window (window_shots.py).
# Prints one line a state, "same" or how many pixels differ and where, and writes the two
# builds' screenshots and an image of each difference (differing pixels red) into OUTPUT_DIR.
# A state counts as the same when one of its two shots matches one of the other build's: a text
# caret blinks between them.
# Usage: scripts/window_shots.sh BUILD_DIR_BEFORE BUILD_DIR_AFTER [OUTPUT_DIR]
#        scripts/window_shots.sh --only BUILD_DIR OUTPUT_DIR      (screenshots of one build)
#        scripts/window_shots.sh --compare OUTPUT_DIR             (compares OUTPUT_DIR/before and after again)
# A build directory is one of cmake --preset dev or program; its tarvosk is shot with the
# training problems and answers of its own source tree.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

work="$(mktemp -d "${TMPDIR:-/tmp}/tarvosk-window-shots-work-XXXXXX")"
trap 'rm -rf "$work"' EXIT

shoot() { # BUILD_DIR OUTPUT_DIR
    local build="$1" source
    source="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"
    [ -x "$build/app/tarvosk" ] || { echo "no $build/app/tarvosk" >&2; return 1; }
    rm -rf "$2"
    "$here/../tests/desktop/private_session.sh" /usr/bin/python3 "$here/window_shots.py" \
        "$build/app/tarvosk" "$source" "$2" "$work" 2> >(grep -v 'fd limit\|SpiRegistry\|dbus-daemon' >&2) >/dev/null
}

if [ "${1:-}" = --only ]; then
    shoot "$(realpath "$2")" "$(realpath -m "$3")"
    exit 0
fi
if [ "${1:-}" = --compare ]; then
    output="$(realpath "$2")"
else
    before="$(realpath "$1")"
    after="$(realpath "$2")"
    output="$(realpath -m "${3:-$(mktemp -d "${TMPDIR:-/tmp}/tarvosk-window-shots-XXXXXX")}")"
    shoot "$before" "$output/before"
    shoot "$after" "$output/after"
fi
rm -rf "$output/diff"
mkdir -p "$output/diff"

differing=0
for shot in "$output"/before/*.a.png; do
    state="$(basename "$shot" .a.png)"
    if [ ! -f "$output/after/$state.a.png" ]; then
        echo "$state: not shot after"
        differing=$((differing + 1))
        continue
    fi
    best= best_pair=
    for x in a b; do
        for y in a b; do
            count="$(compare -metric AE "$output/before/$state.$x.png" "$output/after/$state.$y.png" null: 2>&1 || true)"
            count="${count%% *}"
            if [ -z "$best" ] || [ "${count%.*}" -lt "${best%.*}" ]; then best="$count" best_pair="$x $y"; fi
        done
    done
    if [ "${best%.*}" = 0 ]; then
        echo "$state: same"
        continue
    fi
    read -r x y <<<"$best_pair"
    compare "$output/before/$state.$x.png" "$output/after/$state.$y.png" "$output/diff/$state.png" 2>/dev/null || true
    # Where: the bounding box of the differing pixels.
    box="$(compare "$output/before/$state.$x.png" "$output/after/$state.$y.png" -compose Src \
        -highlight-color white -lowlight-color black png:- 2>/dev/null | convert - -format '%@' info: || true)"
    echo "$state: $best pixels differ, within $box (diff/$state.png)"
    differing=$((differing + 1))
done
for shot in "$output"/after/*.a.png; do
    state="$(basename "$shot" .a.png)"
    [ -f "$output/before/$state.a.png" ] || { echo "$state: not shot before"; differing=$((differing + 1)); }
done
echo "$differing states differ; screenshots in $output"
