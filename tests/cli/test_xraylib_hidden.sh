#!/usr/bin/env bash
# tabula-sheet with xraylib hidden: every place an X-ray value stands says
# once that xraylib cannot be loaded, as the cause, and nothing else of it.
# The library is hidden by an empty file bind-mounted over it in a private
# mount namespace where one can be made, else by an empty file of its name
# first on the loader's path.
#   test_xraylib_hidden.sh TABULA_SHEET SONAME
set -u
sheet=$1
soname=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
: >"$work/empty"

real=$(ldconfig -p | awk -v name="$soname" '$1 == name { print $NF; exit }')
# Runs the rest of the arguments with xraylib hidden.
if [ -n "$real" ] && unshare --mount true 2>/dev/null; then
  hidden() { unshare --mount sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' hide "$work/empty" "$real" "$@"; }
elif [ -n "$real" ] && unshare -rm true 2>/dev/null; then
  hidden() { unshare -rm sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' hide "$work/empty" "$real" "$@"; }
else
  mkdir "$work/lib"
  cp "$work/empty" "$work/lib/$soname"
  hidden() { LD_LIBRARY_PATH="$work/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$@"; }
fi
cause="X-ray values need xraylib, which cannot be loaded"

# The sheet: the values unknown, the edges unknown (not "none"), the cause
# said once for both energies and no element named as lacking a value.
hidden "$sheet" --material Gd2O3@7.4 --energy 50.2 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "sheet: status $status: $(cat "$work/err")"
[ "$(grep -c "$cause" "$work/out")" -eq 1 ] || fail "sheet: the cause is not said once: $(sed -n '/^Unknown/,$p' "$work/out")"
grep -q "gives no" "$work/out" && fail "sheet: still names elements as lacking values"
[ "$(grep -c "absorption edges within 10 %  *unknown" "$work/out")" -eq 1 ] || fail "sheet: the edges are not unknown"
grep -q "absorption edges within 10 %  *none" "$work/out" && fail "sheet: edges said to be none"
grep -q "^  . SLD in H2O " "$work/out" || fail "sheet: the neutron values are gone"

# The JSON: the X-ray values null, unavailable giving the cause for each.
hidden "$sheet" --material SiO2@2.2 --energy 12.4 --json >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "JSON: status $status"
jq -e --arg cause "$cause" '(.unavailable | length == 3 and all(startswith($cause)))
    and .xray.cu_ka.mu_per_cm == null and .xray.energies[0].transmission == null
    and .neutron."sld_1e-6_per_A2" != null' "$work/out" >/dev/null \
  || fail "JSON: $(jq -c .unavailable "$work/out")"

# The batch: the rows keep their other values, standard error says it once.
printf 'SiO2 2.2\nH2O 1\nGd2O3 7.4\n' | hidden "$sheet" --material - >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "batch: status $status"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^tabula-sheet: $cause" "$work/err" || fail "batch: standard error: $(cat "$work/err")"
[ "$(awk -F'\t' 'NR > 1 && $5 != "" && $11 == "" && $12 == ""' "$work/out" | wc -l)" -eq 3 ] \
  || fail "batch: rows: $(cat "$work/out")"

# A curve: no rows of nan, one line, status 2.
for output in --csv --svg; do
  hidden "$sheet" --material SiO2@2.2 --plot xray $output >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "--plot xray $output: status $status"
  [ -s "$work/out" ] && fail "--plot xray $output: wrote $(head -c 200 "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^tabula-sheet: --plot xray: no curve, $cause" "$work/err" \
    || fail "--plot xray $output: $(cat "$work/err")"
done
# And an emission line, which needs xraylib to be read at all.
hidden "$sheet" --material SiO2@2.2 --energy Ag-Ka1 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "$cause" "$work/err" \
  || fail "--energy Ag-Ka1: status $status: $(cat "$work/err")"

# Without the hiding all of it is there: the test hides what it thinks it does.
"$sheet" --material SiO2@2.2 --json | jq -e '.xray.cu_ka.mu_per_cm != null' >/dev/null \
  || fail "xraylib is not found even where nothing hides it"

[ "$failures" -eq 0 ]
