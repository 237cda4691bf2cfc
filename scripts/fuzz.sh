#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given seconds (default 30), all at once;
# fails when any of them finds a crash, a sanitizer report, a broken property or a hang.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_training_text fuzz_numbers fuzz_cell_split fuzz_walks)

"$root/scripts/install-deps.sh" fuzz
cd "$root"
build="$(cmake --preset fuzz | sed -n 's/^-- Build files have been written to: //p')"
cmake --build --preset fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

bin="$build/tests/fuzz"
work="$build/run"
mkdir -p "$work/findings"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

pids=()
for target in "${targets[@]}"; do
    # New inputs go to the build folder's corpus; the seeds in the tree stay as they are.
    mkdir -p "$work/corpus/$target"
    echo "fuzzing $target for ${seconds}s"
    "$bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/findings/$target-" \
        "$work/corpus/$target" "$root/tests/fuzz/corpus/$target" >"$work/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        echo "$target: $(grep -E '^Done [0-9]+ runs' "$work/$target.log" || echo 'done')"
    else
        failed=1
        echo "$target: FINDING (log $work/$target.log)"
        tail -n 40 "$work/$target.log"
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "Inputs that failed are kept in $work/findings/"
    exit 1
fi
echo "No findings."
