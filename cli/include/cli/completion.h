#pragma once

// The shells' completion scripts for tabula-sheet, written from its table of
// options (option_table.h) at build time by tabula-sheet-completion, so
// that they offer exactly the options and values the program reads.

#include <string>

// For bash (share/bash-completion/completions/tabula-sheet): the options of
// the part of the program the command line is in, a closed set of values
// after its option (--plot, --kind, the views after --svg), element symbols
// (and after --energy their lines, Cu-Ka1), file names after --fasta, the
// JSON's key paths after --columns, comma by comma.
std::string bash_completion();

// The same for zsh (share/zsh/vendor-completions/_tabula-sheet).
std::string zsh_completion();
