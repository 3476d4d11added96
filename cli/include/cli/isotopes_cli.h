#pragma once

// tabula-sheet --isotopes ELEMENT: an element's isotopes with their bound
// scattering data, as a tab-separated table, as CSV with --csv, or, with
// --json, one JSON object.

#include <iosfwd>
#include <span>
#include <string_view>

// Whether the arguments (program name left out) ask for the isotopes:
// --isotopes appears before any "--".
bool is_isotopes_invocation(std::span<const std::string_view> args);

// Prints the table and returns tabula-sheet's exit status: 0, 1 when the
// output cannot be written, 2 for bad arguments (one line on err). Expects
// the element store filled.
int run_isotopes(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
