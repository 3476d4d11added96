#!/usr/bin/env bash
# The contrast variation of a whole proteome through the real program:
# tabula-sheet --fasta on a generated FASTA of the human proteome's size
# (20,000 records, 11 M residues, written by bench_biomolecules), every
# record's sheet (and, separately, its JSON) worked out and written to
# /dev/null, against Debian's python3-periodictable doing the same work with
# periodictable.fasta (read_fasta, a Sequence per record with its masses,
# SLDs and match point) over its first records, scaled per residue. Both on
# the same core; the best of three runs of the whole process.
# Prints "GOAL|what|measured|verdict" lines and a markdown table; bench/run
# puts them into BENCHMARKS.md.
#
#   bench/contrast.sh [BUILD_DIR]
#
# CONTRAST_PYTHON_RECORDS (1000) sets how many records periodictable reads;
# BENCH_QUICK=1 makes a short trial run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
python_records=${CONTRAST_PYTHON_RECORDS:-1000}
[ "${BENCH_QUICK:-0}" = 1 ] && python_records=100

cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target bench_biomolecules tabula-sheet >/dev/null
sheet=$build/cli/tabula-sheet
python=/usr/bin/python3
have_python=1
"$python" -c 'import periodictable.fasta' 2>/dev/null || have_python=0
[ "$have_python" = 1 ] || echo "bench/contrast.sh: $python cannot import periodictable (scripts/install-deps python3-periodictable)" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
core=$(($(nproc 2>/dev/null || echo 1) - 1))
pin=(taskset -c "$core")
command -v taskset >/dev/null || pin=()
"$build/bench/bench_biomolecules" --write-fasta "$work/proteome.fasta"

# The best of three wall-clock times of a command, in seconds.
best_of_three() {
  local best="" t
  for _ in 1 2 3; do
    /usr/bin/time -o "$work/time" -f %e "${pin[@]}" "$@" >/dev/null 2>&1 || true
    t=$(tail -n1 "$work/time")
    best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (a == "" || b + 0 < a + 0) ? b : a }')
  done
  echo "$best"
}
sheet_s=$(best_of_three "$sheet" --fasta "$work/proteome.fasta")
json_s=$(best_of_three "$sheet" --fasta "$work/proteome.fasta" --json)

python_s=""
if [ "$have_python" = 1 ]; then
  python_s=$("${pin[@]}" "$python" - "$work/proteome.fasta" "$python_records" <<'PY'
import sys, time
from periodictable import fasta
limit = int(sys.argv[2])
residues = records = 0
start = time.perf_counter()
with open(sys.argv[1]) as fh:
    for name, seq in fasta.read_fasta(fh):
        s = fasta.Sequence(name, seq, type="aa")
        s.mass, s.Dmass, s.sld, s.Dsld, s.D2Omatch
        residues += len(seq)
        records += 1
        if records == limit:
            break
elapsed = time.perf_counter() - start
print("%.1f" % (11e6 * elapsed / residues))
PY
)
fi
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { if (v == "" || v == "-") print "not measured"; else if (v + 0 <= limit + 0) print "met"; else print "missed" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.0f", a / b }'; }

echo "GOAL|tabula-sheet --fasta of the human proteome's size (20,000 records, 11 M residues), every record's contrast variation, on one core under 10 s|$sheet_s s|$(verdict "$sheet_s" 10)"
echo "| measurement | tabula-sheet | python3-periodictable | ratio |"
echo "|---|---:|---:|---:|"
echo "| proteome-sized FASTA, every record's sheet, s (periodictable: scaled from its first $python_records records) | $sheet_s | ${python_s:--} | $(ratio "$python_s" "$sheet_s") |"
echo "| the same as JSON, one object a line, s | $json_s | | |"
