#pragma once

// tabula-sheet --material -: the formulas of standard input, one a line, each
// worked out and written as a row of a table, a JSON line or a curve's rows.

#include "material_arguments.h"

#include <iosfwd>

// Runs the batch with the arguments' options and returns tabula-sheet's exit
// status: 2 when any line is bad (each said on err, and kept as a row with
// its error), 1 when the output cannot be written, else 0.
int run_material_batch(const MaterialArguments& a, std::istream& in, std::ostream& out, std::ostream& err);
