#pragma once

// The wording the probes share for what they cannot give.

#include "data/nuclide.h"
#include "material/diagnostic.h"

#include <string>
#include <string_view>
#include <vector>

namespace material::detail {

// "Po (Z 84), At (Z 85) and D": each nuclide's symbol, a natural element
// with its Z.
std::string element_list(const std::vector<Nuclide>& nuclides);

// A value a probe cannot give: which elements lack which values.
Diagnostic unavailable(std::string_view probe, std::string text);

} // namespace material::detail
