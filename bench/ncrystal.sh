#!/usr/bin/env bash
# NCrystal's model: a batch of 100,000 lines of card materials with --model
# ncrystal, its time after the cards' set-up (the same run with one line per
# card, which is set-up and start-up, taken off) per 1,000 lines, and a curve of water in an
# aluminium can with NCrystal's cards once they are set up (bench_ncrystal),
# against the window's frame goal. Prints "GOAL|what|measured|verdict" lines
# and a markdown table; bench/run puts them into BENCHMARKS.md.
#
#   bench/ncrystal.sh [BUILD_DIR]
#
# BENCH_QUICK=1 makes a short trial run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=500
[ "${BENCH_QUICK:-0}" = 1 ] && runs=50
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target tabula-sheet bench_ncrystal >/dev/null
sheet=$build/cli/tabula-sheet
core=$(($(nproc 2>/dev/null || echo 1) - 1))
pin=(taskset -c "$core")
command -v taskset >/dev/null || pin=()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ms_since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { if (v == "" || v == "-") print "not measured"; else if (v + 0 <= limit + 0) print "met"; else print "missed" }'; }
best_of_three() {
  local best="" start end t
  for ((k = 0; k < 3; k++)); do
    start=$EPOCHREALTIME
    "${pin[@]}" "$sheet" --material - --model ncrystal <"$1" >"$work/rows.tsv"
    end=$EPOCHREALTIME
    t=$(ms_since "$start" "$end")
    best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
  done
  echo "$best"
}

cards="Al 2.699|V 6.11|Fe 7.87|H2O 0.99705|D2O 1.1044|CH2 0.92"
awk -v c="$cards" 'BEGIN { n = split(c, f, "|"); for (i = 1; i <= n; i++) print f[i] }' >"$work/setup.txt"
awk -v c="$cards" 'BEGIN { n = split(c, f, "|"); seed = 36
  for (i = 0; i < 100000; i++) { seed = (seed * 1103515245 + 12345) % 2147483648; print f[int(seed / 65536) % n + 1] } }' >"$work/lines.txt"
setup_ms=$(best_of_three "$work/setup.txt")
all_ms=$(best_of_three "$work/lines.txt")
cards_found=$(awk -F'\t' 'NR > 1' "$work/rows.tsv" | wc -l)
after_ms=$(awk -v a="$all_ms" -v b="$setup_ms" 'BEGIN { d = a - b; if (d < 0) d = 0; printf "%.1f", d }')
after_s=$(awk -v ms="$after_ms" -v n="$cards_found" 'BEGIN { printf "%.4f", ms / 1000 * 1000 / n }')
rate=$(awk -v ms="$after_ms" -v n="$cards_found" 'BEGIN { if (ms <= 0) print "-"; else printf "%.0f", n / (ms / 1000) }')

read -r curve_setup curve_median curve_p99 curve_runs curve_points < <("${pin[@]}" "$build/bench/bench_ncrystal" "$runs")

echo "GOAL|ncrystal: 1,000 lines of card materials with --model ncrystal, after the cards' set-up, under 1 s|$after_s s|$(verdict "$after_s" 1)"
echo "GOAL|ncrystal: a curve with NCrystal's cards once set up, p99 under 16 ms|$curve_p99 ms|$(verdict "$curve_p99" 16)"
echo "| measurement | value |"
echo "|---|---:|"
echo "| --model ncrystal, one line per card (6 cards: set-up and start-up), best of 3, ms | $setup_ms |"
echo "| --model ncrystal, $cards_found lines of the same cards, best of 3, ms | $all_ms |"
echo "| the $cards_found lines after the set-up, ms ($rate lines/s) | $after_ms |"
echo "| water in a 1 mm Al can, the cards' set-up in process, ms | $curve_setup |"
echo "| its curve 0.5 to 20 Å with the Bragg edges, median / p99 of $curve_runs, ms | $curve_median / $curve_p99 |"
echo "| points of one curve | $curve_points |"
