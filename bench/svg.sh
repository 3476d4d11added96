#!/usr/bin/env bash
# Whole-process time of `tabula-sheet --svg sigma_abs > /dev/null`: start-up,
# filling the store, recording the view and writing its SVG; beside it
# `tabula-sheet --version`, the same process start and store fill without
# the picture, so that the difference is the picture's own cost. Timed with
# hyperfine (which scripts/install-deps brings), else with a plain loop.
# Prints a Markdown table on standard output.
#
#   bench/svg.sh [BUILD_DIR]      (bench/run calls it)
#
# BENCH_SVG_RUNS sets the counted runs per command (200 by default, after 20
# warm-up runs); BENCH_QUICK=1 makes a short trial; BENCH_SVG_LOOP=1 times
# with the loop even where hyperfine is there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${BENCH_SVG_RUNS:-200}
warmup=20
[ "${BENCH_QUICK:-0}" = 1 ] && runs=20 warmup=3
scripts/install-deps hyperfine >&2 || echo "bench/svg.sh: hyperfine could not be installed; timing with a loop" >&2
cmake --build "$build" --target tabula-sheet >/dev/null
sheet="$build/cli/tabula-sheet"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "| command | runs | mean ms | median ms | min ms | max ms | timed by |"
echo "|---|---:|---:|---:|---:|---:|---|"
if [ "${BENCH_SVG_LOOP:-0}" != 1 ] && command -v hyperfine >/dev/null 2>&1; then
  # Without a shell between, and with the output thrown away, as > /dev/null would.
  hyperfine --shell=none --output=null --warmup "$warmup" --runs "$runs" --style none \
    --export-csv "$work/times.csv" "$sheet --svg sigma_abs" "$sheet --version" >/dev/null 2>"$work/hyperfine.err" ||
    { cat "$work/hyperfine.err" >&2; exit 1; }
  # command,mean,stddev,median,user,system,min,max, in seconds
  awk -F, -v runs="$runs" -v build="$build/" 'NR > 1 {
      command = $1; sub(build, "", command)
      printf "| `%s` | %d | %.2f | %.2f | %.2f | %.2f | hyperfine |\n", command, runs, $2 * 1000, $4 * 1000, $7 * 1000, $8 * 1000
    }' "$work/times.csv"
else
  for args in "--svg sigma_abs" "--version"; do
    for ((i = 0; i < warmup; i++)); do
      # shellcheck disable=SC2086 # the arguments are split on purpose
      "$sheet" $args >/dev/null
    done
    : >"$work/loop.txt"
    for ((i = 0; i < runs; i++)); do
      start=$(date +%s%N)
      # shellcheck disable=SC2086
      "$sheet" $args >/dev/null
      echo $(($(date +%s%N) - start)) >>"$work/loop.txt"
    done
    sort -n "$work/loop.txt" | awk -v args="$args" -v runs="$runs" '
      { v[NR] = $1 / 1e6; sum += v[NR] }
      END {
        median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "| `cli/tabula-sheet %s` | %d | %.2f | %.2f | %.2f | %.2f | shell loop |\n", args, runs, sum / NR, median, v[1], v[NR]
      }'
  done
fi
