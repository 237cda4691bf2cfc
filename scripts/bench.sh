#!/usr/bin/env bash
# Builds TARVOSK in release mode, runs every benchmark and prints a table: figure, target,
# measured, pass or fail.
#
#   scripts/bench.sh            the release preset, in build/release
#   BENCH_BUILD_DIR=DIR ...     another build folder, configured for Release
#   BENCH_ROUNDS=N ...          start-up and memory rounds (default 21)
#   BENCH_PROCESSES=N ...       runs of the Google Benchmark program (default 5)
#   BENCH_REPETITIONS=N ...     repetitions of each benchmark in each run (default 3)
#   BENCH_PAIRS=N ...           pairs of command-line processes and /bin/true (default 31, at least 30)
#
# Start-up and memory run the real program under a private Xvfb in rounds with the bare Qt
# window and two floors (the window with one text label, the stored form on plain Qt widgets),
# and each figure is the median of the per-round ratios or differences. Start-up is counted
# in instructions too (callgrind, exec to the painted window), which noise does not move.
# The handlers are swept over every row and every cell, offscreen and on the Xvfb display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${BENCH_ROUNDS:-21}"
processes="${BENCH_PROCESSES:-5}"
repetitions="${BENCH_REPETITIONS:-3}"

"$root/scripts/install-deps.sh" jq valgrind
targets=(tarvosk tarvosk-window tarvosk_bench tarvosk_baseline tarvosk_rawform tarvosk_xlaunch tarvosk_memo_shapes
    tarvosk_handler_counts tarvosk_process_pairs tarvosk_print_floor)
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ -n "${BENCH_BUILD_DIR:-}" ]; then
    build="$(mkdir -p "$BENCH_BUILD_DIR" && cd "$BENCH_BUILD_DIR" && pwd)"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target "${targets[@]}" >/dev/null
else
    cd "$root"
    build="$(cmake --preset release | sed -n 's/^-- Build files have been written to: //p')"
    cmake --build --preset release --target "${targets[@]}" >/dev/null
fi

program="$build/app/tarvosk"
baseline="$build/bench/tarvosk_baseline"
rawform="$build/bench/tarvosk_rawform"
launch="$build/bench/tarvosk_xlaunch"
out="$build/bench/results"
mkdir -p "$out"
rm -f "$out"/*.txt "$out"/*.json "$out"/*.log

# --- Google Benchmark: the handlers, the data work and the training view, offscreen ---------
# Several processes, since a process can land on a CPU that its host keeps busy.
echo "Running the Google benchmarks ($processes processes, $repetitions repetitions each) ..." >&2
for p in $(seq "$processes"); do
    (cd "$root/packaging" && QT_QPA_PLATFORM=offscreen "$build/bench/tarvosk_bench" \
        --benchmark_repetitions="$repetitions" --benchmark_min_time=0.05 \
        --benchmark_out="$out/bench-$p.json" --benchmark_out_format=json >/dev/null 2>>"$out/bench.log")
done

# worst NAME: the median over the runs of one sweep's worst row or cell, in us.
worst() {
    jq -s -r --arg name "$1" '
        [.[].benchmarks[] | select(.run_name == $name and .run_type == "iteration") | .worst_us]
        | if length == 0 then empty else sort | .[length / 2 | floor] end' "${2:-$out}"/bench-*.json
}

# median NAME UNIT [FOLDER]: the median over all repetitions of one benchmark, in us or ms; nothing
# when any of them failed.
median() {
    jq -s -r --arg name "$1" --arg unit "$2" '
        [.[].benchmarks[] | select(.run_name == $name and .run_type == "iteration")]
        | if length == 0 or any(.[]; .error_occurred == true) then empty else
            map(.real_time * ({"ns": 1e-3, "us": 1, "ms": 1e3}[.time_unit]) / ({"us": 1, "ms": 1e3}[$unit]))
            | sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end
          end' "${3:-$out}"/bench-*.json
}

# --- the handlers in figures that do not depend on the day ----------------------------------
# Instructions of each call under callgrind, every row and cell, chosen first and again; "УЗ"
# with 1 MiB against Qt's own reading and fill of the same file into the same widget.
echo "Counting the handlers' instructions (callgrind, every row and cell) ..." >&2
(cd "$root/packaging" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
    --combine-dumps=yes --dump-instr=no --callgrind-out-file="$out/callgrind.handlers.out" \
    "$build/bench/tarvosk_handler_counts" >/dev/null 2>>"$out/callgrind.log")
awk '/^desc: Trigger: / {name = ""}
     /^desc: Trigger: Client Request: / {sub(/^desc: Trigger: Client Request: /, ""); name = $0}
     /^totals: / && name != "" {print $2, name}' "$out/callgrind.handlers.out" >"$out/handler_instructions.txt"
# most_calls PATTERN: the call named PATTERN that ran the most instructions: "count name".
most_calls() {
    awk -v p="$1" '$0 ~ p && $1 + 0 > m {m = $1 + 0; line = $0} END {if (m) print line}' "$out/handler_instructions.txt"
}
# kilo PATTERN: that call's instructions in thousands; named PATTERN: its name.
kilo() { most_calls "$1" | awk '{printf "%.4g\n", $1 / 1e3}'; }
named() { most_calls "$1" | cut -d' ' -f3-; }
uz_ratio=$(awk '$2 == "УЗ" {u = $1} $2 == "Qt-fill" {q = $1} END {if (u && q) printf "%.4g\n", u / q}' \
    "$out/handler_instructions.txt")

# --- start-up and peak memory under Xvfb ---------------------------------------------------
# A private server on a free display, at the stored form's 96 dpi, with no window manager.
source "$root/scripts/xsession.sh"
trap stop_x EXIT
start_x --bare

# The program finds tpz.txt in its working directory.
cd "$root/packaging"

# The handlers on the X display: a real window system, where a request that waits for the
# server's answer costs a round trip.
echo "Running the handler benchmarks on the Xvfb display ..." >&2
mkdir -p "$out/xcb"
rm -f "$out"/xcb/*.json
for p in $(seq "$processes"); do
    QT_QPA_PLATFORM=xcb "$build/bench/tarvosk_bench" --benchmark_filter='ListBox' \
        --benchmark_repetitions="$repetitions" --benchmark_min_time=0.05 \
        --benchmark_out="$out/xcb/bench-$p.json" --benchmark_out_format=json >/dev/null 2>>"$out/bench.log"
done

# The handlers' waits for the X server, the mouse resting in the window.
QT_QPA_PLATFORM=xcb "$build/bench/tarvosk_handler_counts" >"$out/handler_waits.txt" 2>>"$out/bench.log" || true
waits() { awk -v n="$1" '$1 == "waits" && $2 == n {print $3}' "$out/handler_waits.txt"; }

# Instructions from exec to the painted window, one run each under callgrind. TARVOSK's
# command line execs its window program in the same process: both images count, the first
# dumped as part .1 at the exec. Children the toolkit forks are followed too, but only the
# program's own process is summed.
instructions() {
    local name="$1" file f program total=0
    shift
    program="$1"
    file="$out/callgrind.$name.out"
    rm -f "$file" "$file".*
    "$launch" --timeout 120 --drive 'kill -TERM "$TARVOSK_PID"' -- \
        valgrind --tool=callgrind --trace-children=yes --dump-before=execv --callgrind-out-file="$file.%p" "$@" \
        >>"$out/launch.log" 2>>"$out/callgrind.log" || true
    # The program's own process ends with the largest dump (a forked child's copies its parent's
    # counters only up to its own exec, into its part .1).
    local best="" most=0 count
    for f in "$file".*; do
        [[ "$f" =~ \.out\.[0-9]+$ ]] || continue
        count=$(awk '/^summary:/ {print $2; exit}' "$f")
        if [ "${count:-0}" -gt "$most" ]; then most=$count best=$f; fi
    done
    [ -n "$best" ] || return 0
    total=$most
    if [ -f "$best.1" ] && [ "$(awk '/^cmd:/ {print $2; exit}' "$best.1")" = "$program" ]; then
        total=$((total + $(awk '/^summary:/ {print $2; exit}' "$best.1")))
    fi
    [ "$total" -gt 0 ] && awk -v s="$total" 'BEGIN {printf "%.4g\n", s / 1e6}'
}
echo "Counting start-up instructions ..." >&2
ins_program=$(instructions tarvosk "$program")
ins_rawform=$(instructions rawform "$rawform")
ins_baseline=$(instructions baseline "$baseline")

# A consultation (the first parameter, then the first worsening one), then "УЗ": TARVOSK and the
# stored form on plain Qt widgets, which answers the same keys with the same view.
keys='xdotool key --delay 60 Down Down Tab Tab Tab space && sleep 0.5'
drive="$keys"' && import -window "$TARVOSK_WINDOW" "$BENCH_SHOT"'
export BENCH_SHOT="$out/after-consultation-and-training-view.png"

# A run that fails (a program that could not reach the display) is run again, up to three
# times; then the script stops (set -e sees the failing assignment).
painted() {
    local ms= attempt
    for attempt in 1 2 3; do
        ms=$("$launch" -- "$@" 2>>"$out/launch.log" | awk '/^painted_ms/ {print $2}')
        [ -z "$ms" ] || break
    done
    [ -n "$ms" ] || { echo "a start-up run of $* failed: see $out/launch.log" >&2; return 1; }
    echo "$ms"
}
# The program's VmHWM at the end of its run, read by the launcher before it closes the window.
peak_kib() {
    local drive_command="$1" kib= attempt
    shift
    for attempt in 1 2 3; do
        kib=$("$launch" ${drive_command:+--drive "$drive_command"} -- "$@" 2>>"$out/launch.log" |
            awk '/^peak_kib/ {print $2}')
        [ -z "$kib" ] || break
    done
    [ -n "$kib" ] || { echo "a memory run of $* failed: see $out/launch.log" >&2; return 1; }
    echo "$kib"
}

echo "Timing start-up and peak memory ($rounds rounds) ..." >&2
for _ in 1 2 3; do painted "$baseline" >/dev/null; painted "$program" >/dev/null; done # warm the caches
for _ in $(seq "$rounds"); do
    a=$(painted "$baseline")
    b=$(painted "$program")
    c=$(painted "$baseline" --text)
    d=$(painted "$rawform")
    echo "$a $b $c $d" >>"$out/startup.txt"
done
for _ in $(seq "$rounds"); do
    a=$(peak_kib "" "$baseline")
    b=$(peak_kib "$drive" "$program")
    c=$(peak_kib "" "$baseline" --text)
    d=$(peak_kib "$keys" "$rawform")
    e=$(peak_kib "" "$rawform")
    echo "$a $b $c $d $e" >>"$out/memory.txt"
done

# column_median FILE AWK-EXPRESSION: the median over the lines of an expression of the
# figures of one round: $1 bare window, $2 TARVOSK, $3 window with one label, $4 plain-Qt form
# (in memory.txt driven as TARVOSK is, and $5 the same form shown, not driven).
column_median() {
    awk "{print $2}" "$1" | sort -g | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f\n", m}'
}

# --- the table ------------------------------------------------------------------------------
failed=0
row() { # figure, target text, measured number, unit, limit (empty: not judged)
    local verdict="info" shown
    shown=$(awk -v m="$3" 'BEGIN {printf "%.4g", m}')
    if [ -z "$3" ]; then
        shown="none"
        verdict="FAIL"
        failed=1
    elif [ -n "$5" ]; then
        if awk -v m="$3" -v l="$5" 'BEGIN {exit !(m <= l)}'; then verdict="pass"; else verdict="FAIL"; failed=1; fi
    fi
    printf '%s %s %10s %-4s %s\n' "$(pad "$1" 62)" "$(pad "$2" 14)" "$shown" "$4" "$verdict"
}
# pad TEXT WIDTH: the text and blanks up to WIDTH characters (printf counts bytes, and the
# Cyrillic letters take two).
pad() {
    local text="$1" blanks
    blanks=$(($2 - $(printf '%s' "$text" | wc -m)))
    [ "$blanks" -gt 0 ] || blanks=0
    printf '%s%*s' "$text" "$blanks" ""
}

printf '%-62s %-14s %10s %-4s %s\n' "Figure" "Target" "Measured" "" "Result"
printf '%s\n' "$(printf '%.0s-' {1..100})"
echo "Instructions and waits for the X server (the same on any day):"
row "1 Start-up instructions, exec to painted, TARVOSK" "<= 0.95 x Qt" "$ins_program" "M" \
    "$(awk -v r="$ins_rawform" 'BEGIN {if (r) print 0.95 * r}')"
row "  the stored form on plain Qt widgets" "" "$ins_rawform" "M" ""
row "  bare window" "" "$ins_baseline" "M" ""
row "3 ListBox1Click, worst row chosen again" "<= 100 k" "$(kilo '^[0-9]+ ListBox1Click again ')" "k" 100
echo "  ($(named '^[0-9]+ ListBox1Click again '))"
row "  worst row chosen for the first time" "" "$(kilo '^[0-9]+ ListBox1Click first ')" "k" ""
row "3 ListBox2Click, worst cell chosen again" "<= 150 k" "$(kilo '^[0-9]+ ListBox2Click again ')" "k" 150
echo "  ($(named '^[0-9]+ ListBox2Click again '))"
row "  worst cell chosen for the first time" "" "$(kilo '^[0-9]+ ListBox2Click first ')" "k" ""
row "  Сброс after a consultation" "" "$(kilo '^[0-9]+ Сброс$')" "k" ""
row "4 УЗ, 1 MiB tpz.txt until painted / Qt's own read and fill" "<= 1.2" "$uz_ratio" "x" 1.2
row "  УЗ, 1 MiB until painted" "" "$(most_calls '^[0-9]+ УЗ 1MiB$' | awk '{printf "%.4g", $1 / 1e6}')" "M" ""
row "  Qt's own read and fill of the same file, until painted" "" \
    "$(most_calls '^[0-9]+ Qt-fill 1MiB$' | awk '{printf "%.4g", $1 / 1e6}')" "M" ""
row "  УЗ again over the unchanged file (read and compared)" "" \
    "$(most_calls '^[0-9]+ УЗ-unchanged$' | awk '{printf "%.4g", $1 / 1e6}')" "M" ""
row "3 Waits for the X server in ListBox1Click, worst row" "0" "$(waits ListBox1Click)" "" 0
row "3 Waits for the X server in ListBox2Click, worst cell" "0" "$(waits ListBox2Click)" "" 0
row "3 Waits for the X server in Сброс" "0" "$(waits Сброс)" "" 0
row "3 Waits for the X server in УЗ over the unchanged file" "0" "$(waits УЗ-unchanged)" "" 0
row "3 Waits for the X server in Выход" "0" "$(waits Выход)" "" 0
echo
echo "Wall times, against the plain-Qt form run in the same rounds, and memory:"
row "1 Start-up wall time, TARVOSK / the form on plain Qt" "<= 1" "$(column_median "$out/startup.txt" '$2 / $4')" "x" 1
row "  TARVOSK / bare window" "" "$(column_median "$out/startup.txt" '$2 / $1')" "x" ""
row "  floor: bare window with one text label / bare window" "" "$(column_median "$out/startup.txt" '$3 / $1')" "x" ""
row "  floor: the stored form on plain Qt widgets / bare window" "" "$(column_median "$out/startup.txt" '$4 / $1')" "x" ""
row "  bare window, exec to painted" "" "$(column_median "$out/startup.txt" '$1')" "ms" ""
row "  TARVOSK, exec to painted" "" "$(column_median "$out/startup.txt" '$2')" "ms" ""
row "2 Peak RSS (VmHWM), after consultation + training - plain Qt alike" "<= +0.5 MiB" \
    "$(column_median "$out/memory.txt" '($2 - $4) / 1024')" "MiB" 0.5
row "  TARVOSK after consultation + training - bare window" "" "$(column_median "$out/memory.txt" '($2 - $1) / 1024')" "MiB" ""
row "  floor: bare window with one text label - bare window" "" "$(column_median "$out/memory.txt" '($3 - $1) / 1024')" "MiB" ""
row "  floor: the stored form on plain Qt widgets, driven alike - bare window" "" "$(column_median "$out/memory.txt" '($4 - $1) / 1024')" "MiB" ""
row "  TARVOSK driven - the plain-Qt form shown, not driven" "" "$(column_median "$out/memory.txt" '($2 - $5) / 1024')" "MiB" ""
row "  bare window, peak RSS" "" "$(column_median "$out/memory.txt" '$1 / 1024')" "MiB" ""
row "  ListBox1Click, worst row, under Xvfb" "" "$(worst BM_ListBox1Click_EveryRow/iterations:5 "$out/xcb")" "us" ""
row "  the same offscreen" "" "$(worst BM_ListBox1Click_EveryRow/iterations:5)" "us" ""
row "  row 23 (37 entries), under Xvfb" "" "$(median BM_ListBox1Click/row:23/entries:37/repaint:0/manual_time us "$out/xcb")" "us" ""
row "  row 23, offscreen" "" "$(median BM_ListBox1Click/row:23/entries:37/repaint:0/manual_time us)" "us" ""
row "  row 23, offscreen, with the repaint that follows" "" "$(median BM_ListBox1Click/row:23/entries:37/repaint:1/manual_time us)" "us" ""
row "  ListBox2Click, worst cell, under Xvfb" "" "$(worst BM_ListBox2Click_EveryCell/iterations:3 "$out/xcb")" "us" ""
row "  the same offscreen" "" "$(worst BM_ListBox2Click_EveryCell/iterations:3)" "us" ""
row "  cell 12/39 (37 lines), under Xvfb" "" "$(median BM_ListBox2Click/row:12/column:39/lines:37/repaint:0/manual_time us "$out/xcb")" "us" ""
row "  cell 12/39, offscreen" "" "$(median BM_ListBox2Click/row:12/column:39/lines:37/repaint:0/manual_time us)" "us" ""
row "  cell 12/39, offscreen, with the repaint that follows" "" "$(median BM_ListBox2Click/row:12/column:39/lines:37/repaint:1/manual_time us)" "us" ""
row "  Training problems, 1 MiB tpz.txt, until painted" "" "$(median BM_TrainingView/bytes:1048576/manual_time ms)" "ms" ""
row "  tpz.txt over 16 MiB, refused" "<= 5 ms" "$(median BM_TrainingRefusal/bytes:16777217/manual_time ms)" "ms" 5
row "  Row header search, row 39, + 39 cell tests (LineVector)" "<= 5 us" "$(median BM_RowHeaderSearch_LineVector/row:39 us)" "us" 5
row "  the same over Memo3's lines" "" "$(median BM_RowHeaderSearch_MemoLines/row:39 us)" "us" ""
row "  Principle walk, 10-17-26-34 (LineVector)" "<= 5 us" "$(median BM_PrincipleWalk_LineVector us)" "us" 5
row "  the same over Memo2's lines" "" "$(median BM_PrincipleWalk_MemoLines us)" "us" ""
echo
echo "The memo against hostile tpz.txt shapes, on the Xvfb display (each within 2 s and 600 MB):"
QT_QPA_PLATFORM=xcb "$build/bench/tarvosk_memo_shapes" | tee "$out/memo_shapes.txt" || failed=1
# --- the command line as whole processes ---------------------------------------------------
# Each figure against /bin/true, the two run in turn (BENCH_PAIRS pairs, at least 30), the
# median of the per-pair ratios; the floor is a C++ program that prints the same bytes, linked
# as the command line is.
cli_pairs=$((${BENCH_PAIRS:-31} < 30 ? 30 : ${BENCH_PAIRS:-31}))
echo
echo "The command line as whole processes, beside /bin/true ($cli_pairs pairs each):"
pairs="$build/bench/tarvosk_process_pairs"
ratio_to_true() { # name, command...: the pairs to $out/cli.NAME.txt, the median ratio on stdout
    local name="$1"
    shift
    "$pairs" "$cli_pairs" "$@" -- /bin/true >"$out/cli.$name.txt" # microseconds of each, peak KiB of the first
    column_median "$out/cli.$name.txt" '$1 / $2'
}
cli_cell=$(ratio_to_true cell "$program" cell 1 3 --format json)
cli_version=$(ratio_to_true version "$program" --version)
cli_floor=$(ratio_to_true floor "$build/bench/tarvosk_print_floor" "$("$program" cell 1 3 --format json)")
cli_version_floor=$(ratio_to_true version-floor "$build/bench/tarvosk_print_floor" "$("$program" --version)")
cli_kib=$(column_median "$out/cli.cell.txt" '$3')
# All 1521 cells, one process each, in a shell loop, against the same loop over /bin/true.
cell_loop() {
    local start i j
    start=$(date +%s%N)
    for i in $(seq 39); do for j in $(seq 39); do "$1" cell "$i" "$j" --format json >/dev/null || true; done; done
    echo $((($(date +%s%N) - start) / 1000000))
}
rm -f "$out/cli.loop.txt"
for _ in 1 2 3; do echo "$(cell_loop "$program") $(cell_loop /bin/true)" >>"$out/cli.loop.txt"; done
row "5 tarvosk cell 1 3 --format json / /bin/true" "<= 2" "$cli_cell" "x" 2
row "  floor: a C++ program printing the same bytes / /bin/true" "" "$cli_floor" "x" ""
row "  tarvosk cell 1 3 --format json, wall" "" "$(column_median "$out/cli.cell.txt" '$1 / 1000')" "ms" ""
row "  /bin/true, wall" "" "$(column_median "$out/cli.cell.txt" '$2 / 1000')" "ms" ""
row "5 tarvosk --version / /bin/true" "<= 1.5" "$cli_version" "x" 1.5
row "  floor: a C++ program printing the same bytes / /bin/true" "" "$cli_version_floor" "x" ""
row "5 Peak RSS of tarvosk cell 1 3 --format json" "<= 4 MiB" "$(awk -v k="$cli_kib" 'BEGIN {print k / 1024}')" "MiB" 4
row "5 All 1521 cells, one process each / the loop over /bin/true" "<= 3" "$(column_median "$out/cli.loop.txt" '$1 / $2')" "x" 3
row "  all 1521 cells, one process each" "" "$(column_median "$out/cli.loop.txt" '$1 / 1000')" "s" ""
echo
echo "Machine: $(nproc) CPUs, $(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo), Qt $(pkg-config --modversion Qt6Core)"
echo "Raw figures: $out (the screenshot shows the window whose memory was read)"
exit "$failed"
