#pragma once

// tabula-sheet --activation FORMULA: how radioactive a sample is after its
// time in a neutron beam, each product's activity at each rest time, the
// total and the time until it falls below a limit; a sheet, --json or --csv.

#include <iosfwd>
#include <span>
#include <string_view>

// Whether the arguments (program name left out) ask for an activation:
// --activation (or --activation=FORMULA) appears before any "--".
bool is_activation_invocation(std::span<const std::string_view> args);

// Prints the activation and returns tabula-sheet's exit status: 0, 1 when the
// output cannot be written, 2 for bad arguments or a bad formula (one line on
// err naming the option or the formula's column). Expects the element store filled.
int run_activation(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
