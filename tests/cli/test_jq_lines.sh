#!/bin/bash
# The jq lines that the README, docs/calculator.md and the man page show, run
# as written with Debian's jq against the built tabula-sheet: each must exit
# 0 and print values, none of them null.
# Usage: test_jq_lines.sh SOURCE_DIR TABULA_SHEET_DIR
set -u
source_dir=$1 sheet_dir=$(cd "$2" && pwd)
command -v jq >/dev/null || { echo "jq is not installed (scripts/install-deps)" >&2; exit 77; }
failed=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'SiO2 2.2\nD2O\nCuSO4*5H2O 2.286\n' >"$work/samples.txt"

# The shell lines of the documents: the README's and calculator.md's after
# "$ " with their comments left out, the man page's from its examples with
# roff's escapes undone.
{
  grep -h '^\$ .*| jq ' "$source_dir/README.md" "$source_dir/docs/calculator.md" | sed 's/^\$ //; s/   *# .*$//'
  grep '| jq ' "$source_dir/packaging/man/tabula-sheet.1.in" | sed 's/\\-/-/g; s/\\(aq/'"'"'/g; s/\\(rs/\\/g'
} >"$work/lines"

count=0
while IFS= read -r line; do
  count=$((count + 1))
  out=$(cd "$work" && PATH="$sheet_dir:$PATH" bash -o pipefail -c "$line" 2>&1)
  status=$?
  if [ $status -ne 0 ] || [ -z "$out" ] || [[ $out == *null* ]]; then
    echo "FAIL: $line" >&2
    echo "  status $status, printed: $out" >&2
    failed=1
  fi
done <"$work/lines"
# The README's line, the calculator's two and the man page's three.
[ "$count" -ge 6 ] || { echo "FAIL: only $count jq lines found in the documents" >&2; failed=1; }
exit $failed
