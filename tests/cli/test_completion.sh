#!/bin/bash
# bash's completion of tabula-sheet, as installed: the script that
# tabula-sheet-completion wrote from the table of options, loaded after
# bash-completion, run on partial command lines as readline would split them.
# Usage: test_completion.sh BASH_SCRIPT ZSH_SCRIPT TABULA_SHEET
set -u
script=$1 zsh_script=$2 sheet=$3
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

[ -f /usr/share/bash-completion/bash_completion ] || { echo "bash-completion is not installed (scripts/install-deps)" >&2; exit 77; }
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$script"

# The words of a line as bash hands them to a completion function: split at
# blanks and around '='; a line ending in a blank completes an empty word.
complete_line() {
  local line=$1
  read -r -a COMP_WORDS <<<"${line//=/ = }"
  [[ $line == *' ' || $line == *= ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  _tabula_sheet tabula-sheet "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local got
  got=$(complete_line "$1")
  [ "$got" = "$2" ] || fail "'$1' completes to '$got', not '$2'"
}

# Has every word of $2 among the completions of $1.
expect_has() {
  local got word
  got=" $(complete_line "$1") "
  for word in $2; do
    [[ $got == *" $word "* ]] || fail "'$1' does not offer $word (offers:$got)"
  done
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/proteome.fasta" "$work/prion.fa"

expect "tabula-sheet --mat" "--material"
expect "tabula-sheet --material H2O --pl" "--plot"
expect "tabula-sheet --material H2O --plot " "contrast neutron xray"
expect "tabula-sheet --material H2O --plot=x" "xray"
expect "tabula-sheet --fasta p.fa --kind " "dna protein rna"
expect "tabula-sheet --svg " "b_coh density mu mu_cu mu_mo plain sigma_abs sigma_coh sigma_inc weight"
expect "tabula-sheet --svg plain --w" "--width"
expect "tabula-sheet --svg plain --de" ""
expect "tabula-sheet --material H2O --svg --de" "--density --deuteration"
expect "tabula-sheet --material H2O --energy Cu-Ka" "Cu-Ka Cu-Ka1 Cu-Ka2 Cu-Ka3"
expect "tabula-sheet --material H2O --energy Cu" "Cu-"
expect "tabula-sheet --material H2O --energy 12" ""
expect "tabula-sheet --isotopes G" "Ga Gd Ge"
expect "tabula-sheet --isotopes Li --" "--csv --isotopes --json"
expect "tabula-sheet F" "F Fe Fm Fr"
expect "tabula-sheet -- --" ""
expect "tabula-sheet --material H2O --density " ""
expect "tabula-sheet --fasta $work/pr" "$work/prion.fa $work/proteome.fasta"
expect "tabula-sheet --material - --columns formula,neutron.sld" \
  "formula,neutron.sld_1e-6_per_A2 formula,neutron.sld_imag_1e-6_per_A2"
expect "tabula-sheet --material - --columns xray.energies.0.be" "xray.energies.0.beta"

# Every option each help lists is offered in its part (the calculator's help
# names --isotopes only as where to find an element's isotopes).
expect_has "tabula-sheet --material H2O --" \
  "$("$sheet" --material --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u | grep -vx -- --isotopes)"
expect_has "tabula-sheet --svg mu --" "--width --height --energy"
expect_has "tabula-sheet --" "--all --table --csv --svg --isotopes --material --protein --fasta --help --version"

if command -v zsh >/dev/null; then
  zsh -n "$zsh_script" || fail "zsh cannot read $zsh_script"
  head -n1 "$zsh_script" | grep -qx '#compdef tabula-sheet' || fail "$zsh_script does not start with #compdef"
fi
exit $failed
