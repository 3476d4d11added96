/*
 * Reads energies from text, singly or as a comma-separated list, and joins them to the store's
 * own. Each piece of a list goes through read_energy, which carries a parse failure over as an
 * Error on the energy field. The first failing piece ends the list, so a caller gets all the
 * energies or none.
 */
#include "material/xray_energies.h"

#include "material/element_values.h"
#include "material/options.h"

#include "xray/emission_line.h"
#include "xray/energy.h"

#include <algorithm>

namespace material {

Result<XrayEnergy> read_energy(std::string_view text)
{
    const xray::EnergyParse parsed = xray::parse_energy(text);
    if (const auto* e = std::get_if<xray::EnergyError>(&parsed))
        return Error {e->column, e->what, Field::energy, DiagnosticKind::error, e->fix};
    const xray::Energy& energy = std::get<xray::Energy>(parsed);
    XrayEnergy asked {energy.kev};
    // True for a plain number such as "8.04"; a named line, or a v of either case as in "8.04
    // keV", clears it.
    asked.bare = energy.line.empty() && text.find_first_of("Vv") == std::string_view::npos;
    // The line as parse_energy spells it, "Cu-Ka1": the symbol's nuclide and
    // the line's own name, which lives as long as the program.
    const std::size_t dash = energy.line.find('-');
    if (dash != std::string::npos) {
        const auto element = nuclide_of_symbol(std::string_view(energy.line).substr(0, dash));
        const auto line = xray::canonical_line_name(std::string_view(energy.line).substr(dash + 1));
        if (element && line) {
            asked.line_z = element->z;
            asked.line = *line;
        }
    }
    return asked;
}

Result<std::vector<XrayEnergy>> read_energies(std::string_view text)
{
    std::vector<XrayEnergy> energies;
    std::size_t start = 0;
    const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
    // With <= a trailing comma still hands read_energy an empty last piece: "8," has size 2, and
    // start reaches 2.
    while (!blank && start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        Result<XrayEnergy> one = read_energy(text.substr(start, comma - start));
        if (!one) {
            Error e = one.error();
            // The error's column counts from the piece's start, the caller's from the whole
            // text's.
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

std::vector<XrayEnergy> with_standing_lines(const std::vector<XrayEnergy>& asked)
{
    std::vector<XrayEnergy> all(STORE_XRAY_ENERGIES.begin(), STORE_XRAY_ENERGIES.end());
    // Asked energies are compared only with each other, by exact keV, and the first one wins. The
    // store's stay in front at fixed positions, even where an asked one repeats them.
    for (const XrayEnergy& energy : asked)
        if (std::none_of(all.begin() + STORE_XRAY_ENERGIES.size(), all.end(), [&](const XrayEnergy& earlier) {
                return earlier.keV == energy.keV;
            }))
            all.push_back(energy);
    return all;
}

} // namespace material
