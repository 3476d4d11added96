#pragma once

// The wording the probes share for what they cannot give.

#include "data/nuclide.h"
#include "input/diagnostic.h"

#include <string>
#include <string_view>
#include <vector>

namespace material::detail {

// "Po (Z 84), At (Z 85) and D": each nuclide's symbol, a natural element
// with its Z.
std::string element_list(const std::vector<Nuclide>& nuclides);

// The warning that these nuclides' absorption, scaled as 1/v from 1.798 Å
// to the wavelength, is only a rough estimate.
Diagnostic scaled_as_one_over_v(const std::vector<Nuclide>& nuclides, double wavelength_A);

// A value a probe cannot give: which elements lack which values.
Diagnostic unavailable(std::string_view probe, std::string text);

} // namespace material::detail
