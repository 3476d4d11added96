#!/bin/zsh -f
setopt extended_glob
# zsh's completion of tabula-sheet, from the script the build wrote: an
# interactive zsh in a pseudo-terminal lists the choices (Ctrl-D) for a few
# partial command lines, and each list must hold the words expected.
# Usage: test_zsh_completion.zsh COMPLETION_DIR
zmodload zsh/zpty || exit 77
dir=$1
failed=0
zpty z zsh -f -i
# Each step ends by printing a marker that its typed echo does not hold
# (MA""RK), and reading up to the marker and the prompt after it waits for
# the step's output and for the line editor to take keys again (keys typed
# before would meet the terminal's own line editing).
step=0
# Types `keys` (without Enter), clears the line, and waits for the marker.
run() {
  (( step++ ))
  zpty -n -w z "$1"
  zpty -w z $'\C-u'"print MA\"\"RK$step"
  zpty -r -m z reply "*MARK$step*% *"
}
zpty -w z "PS1='%% '; fpath=($dir \$fpath); autoload -U compinit; compinit -u -D; print RE\"\"ADY"
zpty -r -m z reply '*READY*% *'

expect() {
  local line=$1 word
  shift
  run "$line"$'\C-d'
  # The listing's words, the terminal's escape sequences left out.
  local -a listed=(${=${reply//$'\e'\[[0-9;?]#[a-zA-Z]/ }//$'\r'/ })
  for word in "$@"; do
    (( ${listed[(Ie)$word]} )) || { echo "FAIL: '$line' does not list $word" >&2; failed=1; }
  done
}

expect 'tabula-sheet --material H2O --plot ' contrast neutron xray
expect 'tabula-sheet --svg ' b_coh sigma_abs mu plain
expect 'tabula-sheet --material H2O --d' --density --deuteration --d2o-density --d2o-steps --dna
expect 'tabula-sheet --fasta x --kind ' protein dna rna
expect 'tabula-sheet --isotopes G' Ga Gd Ge
expect 'tabula-sheet --material H2O --energy Cu-K' Ka Ka1 Kb1
expect 'tabula-sheet --material - --columns formula,neutron.d2o_match.d2o_' neutron.d2o_match.d2o_density_g_per_cm3 neutron.d2o_match.d2o_volume_fraction
zpty -d z
exit $failed
