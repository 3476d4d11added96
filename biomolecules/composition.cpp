/*
 * Turns a composition into formula text, symbols followed by counts, with exchangeable hydrogen
 * added to H or kept apart as Hx.
 */
#include "biomolecules/composition.h"

#include <charconv>
#include <utility>

namespace biomolecules {

std::string formula_text(const Composition& c, HydrogenStyle style)
{
    std::pair<const char*, double> parts[] = {
        {"C", c.carbon},
        {"H", style == HydrogenStyle::merged ? c.hydrogen + c.exchangeable_hydrogen : c.hydrogen},
        {"Hx", style == HydrogenStyle::merged ? 0 : c.exchangeable_hydrogen},
        {"N", c.nitrogen},
        {"Na", c.sodium},
        {"O", c.oxygen},
        {"P", c.phosphorus},
        {"S", c.sulfur},
    };
    std::string text;
    for (auto [symbol, count] : parts) {
        if (count == 0)
            continue;
        text += symbol;
        // A count of 1 stays unwritten: C 2, H 3, exchangeable 2, N 1, O 2 gives C2H5NO2 merged,
        // otherwise C2H3Hx2NO2.
        if (count != 1) {
            char digits[32];
            // Shortest form that reads back as the same double, so 32 characters suffice.
            auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
            text.append(digits, end);
        }
    }
    return text;
}

} // namespace biomolecules
