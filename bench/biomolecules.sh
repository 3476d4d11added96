#!/usr/bin/env bash
# FASTA of the human proteome's size (20,000 records, 11 M residues, generated
# by bench_biomolecules) read into each record's composition, against
# Debian's python3-periodictable reading the same file with periodictable.fasta
# (read_fasta and a Sequence per record, over the first records, timed inside
# Python after the import and scaled per residue). Both on the same core.
# Prints "GOAL|what|measured|verdict" lines and a markdown table; bench/run
# puts them into BENCHMARKS.md.
#
#   bench/biomolecules.sh [BUILD_DIR]
#
# BIO_PYTHON_RECORDS (1000) sets how many records periodictable reads;
# BENCH_QUICK=1 makes a short trial run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
python_records=${BIO_PYTHON_RECORDS:-1000}
min_time=1
if [ "${BENCH_QUICK:-0}" = 1 ]; then
  python_records=100 min_time=0.1
fi

cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target bench_biomolecules >/dev/null
bench=$build/bench/bench_biomolecules
python=/usr/bin/python3
have_python=1
"$python" -c 'import periodictable.fasta' 2>/dev/null || have_python=0
[ "$have_python" = 1 ] || echo "bench/biomolecules.sh: $python cannot import periodictable (scripts/install-deps python3-periodictable)" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
core=$(($(nproc 2>/dev/null || echo 1) - 1))
pin=(taskset -c "$core")
command -v taskset >/dev/null || pin=()

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.1f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" -v sense="$3" 'BEGIN {
  if (v == "" || v == "-") print "not measured"; else if ((sense == "max" && v + 0 <= limit + 0) || (sense == "min" && v + 0 >= limit + 0)) print "met"; else print "missed" }'; }

echo "bench: proteome-sized FASTA" >&2
csv=$("${pin[@]}" "$bench" --benchmark_format=csv --benchmark_min_time="$min_time" 2>/dev/null)
# name,iterations,real_time,cpu_time,time_unit,...; the counters follow as named columns.
field() { awk -F, -v row="\"$1\"" -v col="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == col) c = i } $1 == row { print $c }' <<<"$csv"; }
text_ms=$(field fasta_proteome_text real_time)
stream_ms=$(field fasta_proteome_stream real_time)
stream_rate=$(field fasta_proteome_stream '"residues/s"')
record_rate=$(field fasta_proteome_stream '"records/s"')
protein_us=$(field protein_1000_residues real_time)

"$bench" --write-fasta "$work/proteome.fasta"
python_rate=""
python_s=""
if [ "$have_python" = 1 ]; then
  read -r python_rate python_s < <("${pin[@]}" "$python" - "$work/proteome.fasta" "$python_records" <<'EOF'
import sys, time
from periodictable import fasta
limit = int(sys.argv[2])
residues = records = 0
start = time.perf_counter()
with open(sys.argv[1]) as fh:
    for name, seq in fasta.read_fasta(fh):
        fasta.Sequence(name, seq, type="aa")
        residues += len(seq)
        records += 1
        if records == limit:
            break
elapsed = time.perf_counter() - start
rate = residues / elapsed
print("%.0f %.1f" % (rate, 11e6 / rate))
EOF
)
fi
speedup=$(ratio "$stream_rate" "$python_rate")
millions() { awk -v v="$1" 'BEGIN { if (v == "") print "-"; else printf "%.2f M", v / 1e6 }'; }
thousands() { awk -v v="$1" 'BEGIN { if (v == "") print "-"; else printf "%.1f k", v / 1e3 }'; }
stream_s=$(awk -v ms="$stream_ms" 'BEGIN { printf "%.3f", ms / 1000 }')

echo "GOAL|FASTA of the human proteome's size (20,000 records, 11 M residues) read with compositions on one core under 10 s|$stream_s s|$(verdict "$stream_s" 10 max)"
echo "GOAL|FASTA of the human proteome's size: aim under 1 s|$stream_s s|$(verdict "$stream_s" 1 max)"
echo "GOAL|FASTA at least 100 x periodictable.fasta per residue|$speedup x|$(verdict "$speedup" 100 min)"
echo "| measurement | tabula_biomolecules | python3-periodictable | ratio |"
echo "|---|---:|---:|---:|"
echo "| proteome-sized FASTA from a stream, s (periodictable: scaled from its first $python_records records) | $stream_s | ${python_s:--} | $speedup |"
echo "| the same from text in memory, ms | $(awk -v v="$text_ms" 'BEGIN { printf "%.1f", v }') | | |"
echo "| residues/s, from a stream | $(millions "$stream_rate") | $(thousands "$python_rate") | $speedup |"
echo "| records/s, from a stream | $(thousands "$record_rate") | | |"
echo "| one 1,000-residue protein read into its composition, µs | $(awk -v v="$protein_us" 'BEGIN { printf "%.2f", v }') | | |"
