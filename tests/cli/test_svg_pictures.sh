#!/usr/bin/env bash
# Every view as SVG from the real tabula-sheet: well-formed XML (xmllint) that
# rsvg-convert renders at the size asked for, with the symbols as text; and a
# bad view or size from the real program: status 2, one line on standard
# error, nothing on standard output. Skipped (status 77) only where the two
# tools are missing; scripts/install-deps installs them.
#
#   test_svg_pictures.sh TABULA_SHEET
set -euo pipefail
sheet=$1
for tool in xmllint rsvg-convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs libxml2-utils and librsvg2-bin)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

picture() { # NAME ARGS...: tabula-sheet ARGS into NAME.svg, checked and rendered into NAME.png
  local name=$1
  shift
  "$sheet" "$@" >"$work/$name.svg" 2>"$work/$name.err" || fail "tabula-sheet $* exited with $?"
  [ ! -s "$work/$name.err" ] || fail "tabula-sheet $* wrote to standard error: $(cat "$work/$name.err")"
  xmllint --noout "$work/$name.svg" || fail "tabula-sheet $* is not well-formed XML"
  rsvg-convert "$work/$name.svg" -o "$work/$name.png" 2>"$work/$name.rsvg" || fail "rsvg-convert cannot render tabula-sheet $*"
  [ ! -s "$work/$name.rsvg" ] || fail "rsvg-convert complains about tabula-sheet $*: $(cat "$work/$name.rsvg")"
}

for view in plain b_coh sigma_coh sigma_inc sigma_abs mu_cu mu_mo density weight; do
  picture "$view" --svg "$view"
  [ "$(png_size "$work/$view.png")" = 614x320 ] || fail "$view renders at $(png_size "$work/$view.png"), not 614x320"
  # The 103 symbols are text, gadolinium's among them.
  [ "$(grep -c '</text>' "$work/$view.svg")" -ge 103 ] || fail "$view has fewer than 103 texts"
  grep -q '>Gd</text>' "$work/$view.svg" || fail "$view has no text Gd"
done
picture large --svg b_coh --width 1228 --height 640
[ "$(png_size "$work/large.png")" = 1228x640 ] || fail "--width 1228 --height 640 renders at $(png_size "$work/large.png")"

for args in "--svg nope" "--svg sigma_abs --width 0" "--svg sigma_abs --height 20000" "--svg sigma_abs --width ten"; do
  status=0
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$sheet" $args >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "tabula-sheet $args exited with $status, not 2"
  [ ! -s "$work/out" ] || fail "tabula-sheet $args wrote to standard output"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "tabula-sheet $args wrote $(wc -l <"$work/err") lines to standard error"
done
echo "PASS: 9 views and a large picture validate and render; bad arguments give status 2"
