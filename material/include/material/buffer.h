#pragma once

// A buffer's solutes in the contrast variation's solvent: what they add to
// the H2O/D2O they are dissolved in. Their reading is input/solution.h's.

#include "input/options.h"
#include "input/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace material {

// The solutes of a buffer whose water is the H2O/D2O of the contrast
// variation, as the waters take them: the share of the volume the water
// fills and the SLD the solutes add.
struct Buffer {
    double water_share = 1;
    double solute_sld = 0; // 10^-6 Å^-2
    std::vector<std::string> assumed;
};

// The buffer of solutes by concentration, "150mM NaCl // 20mM C4H11NO3@1.35",
// in a litre made up with water. Errors name the column in the text.
Result<Buffer> parse_buffer(std::string_view text, const Options& options);

} // namespace material
