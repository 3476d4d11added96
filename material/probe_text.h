#pragma once

// The wording the probes share for what they cannot give.

#include "data/nuclide.h"

#include <string>
#include <vector>

namespace material::detail {

// "Po (Z 84), At (Z 85) and D": each nuclide's symbol, a natural element
// with its Z.
std::string element_list(const std::vector<Nuclide>& nuclides);

// The shortest decimal that reads back as v.
std::string number_text(double v);

} // namespace material::detail
