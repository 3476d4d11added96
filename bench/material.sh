#!/usr/bin/env bash
# The material calculator against Debian's python3-periodictable, the library
# most scattering people would otherwise use for the same numbers:
#   - whole-process time of one D2O result (tabula-sheet --material ... --json
#     against a python3 one-liner with periodictable.neutron_sld), the two
#     interleaved run by run;
#   - batch throughput on one core over generated FORMULA DENSITY lines,
#     against a periodictable loop over the first lines of the same input
#     (timed inside Python, after the import, and scaled per line);
#     the same with --energy 20, and with --columns (the JSON's key paths);
#   - whole neutron curves, --plot neutron --csv, over the first 1000 lines.
# Prints "GOAL|what|measured|verdict" lines and a markdown table; bench/run
# puts them into BENCHMARKS.md.
#
#   bench/material.sh [BUILD_DIR]
#
# BENCH_RUNS sets the counted whole-process runs (15, after one warm-up
# round); MATERIAL_LINES (1000000) and MATERIAL_PYTHON_LINES (20000) the batch
# sizes; BENCH_QUICK=1 makes a short trial run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${BENCH_RUNS:-15}
lines=${MATERIAL_LINES:-1000000}
python_lines=${MATERIAL_PYTHON_LINES:-20000}
if [ "${BENCH_QUICK:-0}" = 1 ]; then
  runs=3 lines=100000 python_lines=2000
fi

cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target tabula-sheet >/dev/null
sheet=$build/cli/tabula-sheet
# Debian's interpreter, where Debian's package is; not whatever python3 is first on PATH.
python=/usr/bin/python3
have_python=1
"$python" -c 'import periodictable' 2>/dev/null || have_python=0
[ "$have_python" = 1 ] || echo "bench/material.sh: $python cannot import periodictable (scripts/install-deps python3-periodictable)" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both sides of each comparison run on the same single core.
core=$(($(nproc 2>/dev/null || echo 1) - 1))
pin=(taskset -c "$core")
command -v taskset >/dev/null || pin=()

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print ""; else printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.3f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" -v sense="$3" 'BEGIN {
  if (v == "" || v == "-") print "not measured"; else if ((sense == "max" && v + 0 <= limit + 0) || (sense == "min" && v + 0 >= limit + 0)) print "met"; else print "missed" }'; }
ms_since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'; }

# --- one result, whole process -------------------------------------------------
one_liner='import periodictable; print(periodictable.neutron_sld("D2O", density=1.1044)[0])'
: >"$work/tabula.ms"
: >"$work/python.ms"
echo "bench: material calculator, $runs interleaved whole-process runs" >&2
for ((round = 0; round <= runs; round++)); do
  start=$EPOCHREALTIME
  "${pin[@]}" "$sheet" --material D2O --density 1.1044 --json >/dev/null
  end=$EPOCHREALTIME
  ((round > 0)) && ms_since "$start" "$end" >>"$work/tabula.ms"
  if [ "$have_python" = 1 ]; then
    start=$EPOCHREALTIME
    "${pin[@]}" "$python" -c "$one_liner" >/dev/null
    end=$EPOCHREALTIME
    ((round > 0)) && ms_since "$start" "$end" >>"$work/python.ms"
  fi
done
tabula_ms=$(median <"$work/tabula.ms")
python_ms=$(median <"$work/python.ms")
process_ratio=$(ratio "$tabula_ms" "$python_ms")

# --- batch throughput ------------------------------------------------------------
# Formulas both programs read alike (periodictable writes a hydrate as
# CuSO4(H2O)5), with their densities, in a fixed pseudo-random order.
echo "bench: material calculator, batch of $lines lines" >&2
awk -v n="$lines" 'BEGIN {
  split("H2O 1|D2O 1.1044|SiO2 2.2|CuSO4(H2O)5 2.286|Ca10(PO4)6(OH)2 3.16|La0.7Sr0.3MnO3 6.5|Gd2O3 7.41|Fe2O3 5.24|C8H8 1.05|Al2O3 3.95|NaCl 2.16|C5H8O2 1.18|V 5.8|Ni 8.9|TiO2 4.23|CaCO3 2.71", f, "|")
  seed = 2200
  for (i = 0; i < n; i++) { seed = (seed * 1103515245 + 12345) % 2147483648; print f[int(seed / 65536) % 16 + 1] }
}' >"$work/lines.txt"
best=""
for ((k = 0; k < 3; k++)); do
  start=$EPOCHREALTIME
  "${pin[@]}" "$sheet" --material - <"$work/lines.txt" >"$work/rows.tsv"
  end=$EPOCHREALTIME
  t=$(ms_since "$start" "$end")
  best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
done
# The same lines with one X-ray energy asked for, which adds xraylib's
# values at a third energy to every line.
best_energy=""
for ((k = 0; k < 3; k++)); do
  start=$EPOCHREALTIME
  "${pin[@]}" "$sheet" --material - --energy 20 <"$work/lines.txt" >/dev/null
  end=$EPOCHREALTIME
  t=$(ms_since "$start" "$end")
  best_energy=$(awk -v a="$best_energy" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
done
energy_rate=$(awk -v n="$lines" -v ms="$best_energy" 'BEGIN { printf "%.0f", n / (ms / 1000) }')
# The same lines with --columns: the JSON's key paths picked out of each
# result, the D2O match and X-ray values among them.
columns=formula,neutron.sld_1e-6_per_A2,neutron.sld_imag_1e-6_per_A2,neutron.d2o_match.d2o_volume_fraction,xray.cu_ka.sld_1e-6_per_A2,xray.cu_ka.delta,xray.cu_ka.beta
best_columns=""
for ((k = 0; k < 3; k++)); do
  start=$EPOCHREALTIME
  "${pin[@]}" "$sheet" --material - --columns "$columns" <"$work/lines.txt" >"$work/columns.tsv"
  end=$EPOCHREALTIME
  t=$(ms_since "$start" "$end")
  best_columns=$(awk -v a="$best_columns" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
done
columns_rows=$(($(wc -l <"$work/columns.tsv") - 1))
[ "$columns_rows" = "$lines" ] || { echo "bench/material.sh: $columns_rows rows with --columns for $lines lines" >&2; exit 1; }
columns_rate=$(awk -v n="$lines" -v ms="$best_columns" 'BEGIN { printf "%.0f", n / (ms / 1000) }')
rows=$(($(wc -l <"$work/rows.tsv") - 1))
[ "$rows" = "$lines" ] || { echo "bench/material.sh: $rows rows for $lines lines" >&2; exit 1; }
tabula_rate=$(awk -v n="$lines" -v ms="$best" 'BEGIN { printf "%.0f", n / (ms / 1000) }')

# --- curves: --plot neutron --csv over a batch ---------------------------------
# One whole transmission curve (0.5 to 20 Å, sampled to 0.1 %) per line.
curve_lines=${MATERIAL_CURVE_LINES:-1000}
head -n "$curve_lines" "$work/lines.txt" >"$work/curve_lines.txt"
curve_best=""
for ((k = 0; k < 3; k++)); do
  start=$EPOCHREALTIME
  "${pin[@]}" "$sheet" --material - --plot neutron --csv <"$work/curve_lines.txt" >"$work/curves.csv"
  end=$EPOCHREALTIME
  t=$(ms_since "$start" "$end")
  curve_best=$(awk -v a="$curve_best" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
done
curve_rows=$(($(wc -l <"$work/curves.csv") - 1))
curve_rate=$(awk -v n="$curve_lines" -v ms="$curve_best" 'BEGIN { printf "%.0f", n / (ms / 1000) }')

python_rate=""
if [ "$have_python" = 1 ]; then
  head -n "$python_lines" "$work/lines.txt" >"$work/python_lines.txt"
  python_rate=$("${pin[@]}" "$python" - "$work/python_lines.txt" <<'EOF'
import sys, time
import periodictable
lines = open(sys.argv[1]).read().splitlines()
start = time.perf_counter()
for line in lines:
    formula, density = line.rsplit(" ", 1)
    periodictable.neutron_sld(formula, density=float(density))
print("%.0f" % (len(lines) / (time.perf_counter() - start)))
EOF
)
fi
batch_ratio=$(ratio "$tabula_rate" "$python_rate")
energy_ratio=$(ratio "$energy_rate" "$python_rate")
columns_ratio=$(ratio "$columns_rate" "$python_rate")

echo "GOAL|material: one D2O result, whole process, at most 0.05 x python3-periodictable|$process_ratio x|$(verdict "$process_ratio" 0.05 max)"
echo "GOAL|material: batch of $lines lines at least 500,000 lines/s on one core|$tabula_rate lines/s|$(verdict "$tabula_rate" 500000 min)"
echo "GOAL|material: batch at least 50 x a python3-periodictable loop|$batch_ratio x|$(verdict "$batch_ratio" 50 min)"
echo "GOAL|material: batch with --energy 20 at least 50 x a python3-periodictable loop|$energy_ratio x|$(verdict "$energy_ratio" 50 min)"
echo "GOAL|material: batch with --columns (7 key paths) at least 50 x a python3-periodictable loop|$columns_ratio x|$(verdict "$columns_ratio" 50 min)"
echo "GOAL|material: --plot neutron --csv over $curve_lines lines at least 1,000 curves/s|$curve_rate curves/s|$(verdict "$curve_rate" 1000 min)"
echo "| measurement | tabula-sheet --material | python3-periodictable | ratio |"
echo "|---|---:|---:|---:|"
echo "| one D2O result at 1.1044 g/cm3, whole process, median of $runs ms | $tabula_ms | ${python_ms:--} | $process_ratio |"
echo "| batch throughput on one core, lines/s ($lines lines; periodictable over the first $python_lines) | $tabula_rate | ${python_rate:--} | $batch_ratio |"
echo "| the same batch with --energy 20, lines/s | $energy_rate | ${python_rate:--} | $energy_ratio |"
echo "| the same batch with --columns $columns, lines/s | $columns_rate | ${python_rate:--} | $columns_ratio |"
echo "| --plot neutron --csv on one core, curves/s ($curve_lines lines, $curve_rows points in all) | $curve_rate | - | - |"
