#pragma once

#include "input/formula.h"
#include "material/material.h"

namespace material::detail {

// Adds to a result's warnings each use of the isotope table and each density
// the calculator chose for the user: an isotope's values, a natural
// element's imaginary part of b, a bare isotope's scaled density, the
// waters' densities, and a resonant isotope away from 1.798 Å.
void add_isotope_notes(Material& m, const Formula& formula, const Options& o);

} // namespace material::detail
