/*
 * Reads one X-ray energy or a comma-separated list of them through xray::parse_energy, and joins
 * the energies asked for to the standing ones. A failed item ends the list with its error.
 */
#include "input/xray_energies.h"

#include "base/trim.h"
#include "xray/emission_line.h"
#include "xray/energy.h"

#include <algorithm>

namespace material {

Result<XrayEnergy> read_energy(std::string_view text)
{
    const xray::EnergyParse parsed = xray::parse_energy(text);
    if (!parsed) {
        const xray::EnergyError& e = parsed.error();
        return Error {e.column, e.what, Field::energy, DiagnosticKind::error, e.fix};
    }
    XrayEnergy asked {parsed->kev};
    // Bare means neither an emission line nor a unit with a V in it: "8.048" is bare, "8.048 keV"
    // is not.
    asked.bare = parsed->z <= 0 && text.find_first_of("Vv") == std::string_view::npos;
    if (parsed->z > 0) {
        asked.line_z = parsed->z;
        asked.line = parsed->line;
    }
    return asked;
}

Result<std::vector<XrayEnergy>> read_energies(std::string_view text)
{
    std::vector<XrayEnergy> energies;
    std::size_t start = 0;
    const bool blank = base::trim(text, base::SPACE_AND_TAB).empty();
    // Blank text gives an empty list. The <= lets the empty item after a final comma reach
    // read_energy, too, instead of being dropped.
    while (!blank && start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        Result<XrayEnergy> one = read_energy(text.substr(start, comma - start));
        if (!one) {
            Error e = one.error();
            e.column += start;
            return e;
        }
        energies.push_back(one.value());
        start = comma + 1;
    }
    return energies;
}

std::string_view accepted_energy_forms()
{
    return xray::ACCEPTED_ENERGY_FORMS;
}

std::vector<std::string_view> emission_line_names()
{
    return xray::line_name_list();
}

std::vector<XrayEnergy> with_standing_lines(const std::vector<XrayEnergy>& asked)
{
    std::vector<XrayEnergy> all(STORE_XRAY_ENERGIES.begin(), STORE_XRAY_ENERGIES.end());
    // Only energies added from asked are compared, and exactly; one equal to a standing energy is
    // still appended. The standing ones stay first and in order.
    for (const XrayEnergy& energy : asked)
        if (std::none_of(all.begin() + STORE_XRAY_ENERGIES.size(), all.end(), [&](const XrayEnergy& earlier) {
                return earlier.keV == energy.keV;
            }))
            all.push_back(energy);
    return all;
}

} // namespace material
