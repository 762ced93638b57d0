#!/usr/bin/env bash
# Counts the instructions of the bee benchmark's timed frames under callgrind and prints them per frame
# and per bee-frame, one line per bee count. Instruction counts hardly move with the machine's load, so
# this is the figure to compare builds by on a busy machine.
#
#   bench/callgrind-bees.sh [bee counts...]     (default: 0 50 500 5000)
#
# Uses build/release/bench/apiary_bench (or $APIARY_BENCH); the callgrind files are kept in
# $CALLGRIND_OUT (default: a temporary folder) for callgrind_annotate.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bench="${APIARY_BENCH:-$here/../build/release/bench/apiary_bench}"
out="${CALLGRIND_OUT:-$(mktemp -d)}"
frames=1200
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(0 50 500 5000)

command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
[ -x "$bench" ] || { echo "no benchmark program at $bench (build the release preset)" >&2; exit 1; }

printf '%8s %16s %14s %14s\n' bees instructions per-frame per-bee-frame
for bees in "${counts[@]}"; do
    file="$out/callgrind.bees.$bees"
    # Only the timed frames: StepTimedFrame holds them, warm-up and setup run outside it.
    valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect='*StepTimedFrame*' \
        "$bench" --benchmark_filter="^BM_BeeFrame/$bees/" >/dev/null 2>"$file.log"
    total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file")
    [ -n "$total" ] || total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file")
    awk -v b="$bees" -v t="$total" -v f="$frames" 'BEGIN {
        per_bee = b > 0 ? sprintf("%.0f", t / f / b) : "-"
        printf "%8d %16s %14.0f %14s\n", b, t, t / f, per_bee }'
done
echo "callgrind files: $out" >&2
