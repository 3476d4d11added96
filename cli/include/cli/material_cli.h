#pragma once

// tabula-sheet --material: the material calculator on the command line, one
// formula as a sheet or JSON, or a batch of formulas from standard input as a
// tab-separated table.

#include <iosfwd>
#include <span>
#include <string_view>

// Whether the arguments (program name left out) ask for the calculator:
// --material (or --material=FORMULA) appears before any "--".
bool is_material_invocation(std::span<const std::string_view> args);

// Runs the calculator and returns tabula-sheet's exit status: 0, 1 when the
// output cannot be written, 2 for bad arguments or bad input. A bad argument
// or formula gives one line on err and nothing on out. In a batch each bad
// line gives one line "line N: ..." on err and a row with its error, the
// other rows are still written, and the status is 2. Expects the element store filled.
int run_material(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);
