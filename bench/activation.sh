#!/usr/bin/env bash
# Neutron activation against Debian's python3-periodictable's activation
# module: a sample of 20 elements with 5 rest times worked out many times in
# process (bench_activation, the calculator's keystroke), against
# periodictable.activation's Sample.calculate_activation on the same sample,
# timed inside Python after the import. Prints "GOAL|what|measured|verdict"
# lines and a markdown table; bench/run puts them into BENCHMARKS.md.
#
#   bench/activation.sh [BUILD_DIR]
#
# BENCH_QUICK=1 makes a short trial run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=2000
python_runs=200
if [ "${BENCH_QUICK:-0}" = 1 ]; then
  runs=200 python_runs=20
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target bench_activation >/dev/null
python=/usr/bin/python3
formula=NaMgAlSiKCaTiVCrMnFeCoNiCuZnMoAgInAuW
core=$(($(nproc 2>/dev/null || echo 1) - 1))
pin=(taskset -c "$core")
command -v taskset >/dev/null || pin=()

read -r median p99 counted products < <("${pin[@]}" "$build/bench/bench_activation" "$formula" "$runs")
python_median=""
if "$python" -c 'import periodictable.activation' 2>/dev/null; then
  python_median=$("${pin[@]}" "$python" - "$formula" "$python_runs" <<'PY'
import sys, time
from periodictable import activation
formula, runs = sys.argv[1], int(sys.argv[2])
env = activation.ActivationEnvironment(fluence=1e12, Cd_ratio=70, fast_ratio=50)
times = []
for i in range(runs + 1):
    start = time.perf_counter()
    sample = activation.Sample(formula, 1)
    sample.calculate_activation(env, exposure=10, rest_times=[0, 1, 24, 360, 8766])
    sample.decay_time(0.001)
    if i:
        times.append((time.perf_counter() - start) * 1000)
times.sort()
print("%.4f" % times[len(times) // 2])
PY
)
else
  echo "bench/activation.sh: $python cannot import periodictable (scripts/install-deps python3-periodictable)" >&2
fi
ratio=$(awk -v a="$median" -v b="$python_median" 'BEGIN { if (b == "" || b == 0) print "-"; else printf "%.3f", a / b }')
verdict=$(awk -v v="$p99" 'BEGIN { print (v + 0 < 4) ? "met" : "missed" }')
echo "GOAL|activation: 20 elements with 5 rest times worked out, p99 < 4 ms (the keystroke goal)|$p99 ms|$verdict"
echo "| measurement | tabula | python3-periodictable | ratio |"
echo "|---|---:|---:|---:|"
echo "| $formula, 1 g, 5 rest times, $products products, with the time to 1 nCi: median ms ($counted runs; periodictable $python_runs) | $median | ${python_median:--} | $ratio |"
echo "| the same, p99 ms | $p99 | - | - |"
