#!/bin/sh
# Instruction counts of the reference scene's steps under callgrind, free of the machine's
# noise: each way stepped N times, less the same process stepped 0 times, per raw Box2D.
#   bench/callgrind-ratio.sh [BUILD-DIR] [STEPS]
build=${1:-build}
steps=${2:-3000}
bench="$build/bench/bench_stage_step"
count() {
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" --steps="$1" --only="$2" >/dev/null 2>&1
    callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
    rm -f "$out"
}
for way in raw engine frame; do
    eval "$way=\$(( \$(count $steps $way) - \$(count 0 $way) ))"
done
echo "instructions per step: raw $((raw / steps)), physics step $((engine / steps)), whole frame $((frame / steps))"
awk -v r="$raw" -v e="$engine" -v f="$frame" 'BEGIN { printf "physics step %.2f x raw Box2D, whole frame %.2f x raw Box2D\n", e / r, f / r }'
