/*
 * Turns a finished sample's composition and density source into warnings on where its neutron
 * values and density came from. It runs after make_sample has set both, and compute() calls it
 * last, only when the options ask for warnings. Cheap tests over the composition come first, so a
 * sample with nothing to tell returns before any text is built. The notes are appended and change
 * no number of the result.
 */
#include "isotope_notes.h"

#include "input/element_values.h"
#include "input/numbers.h"

#include "input/quantity_text.h"
#include "material/neutron.h"
#include "probe_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace material::detail {

namespace {

bool from_table(const Component& c)
{
    return from_isotope_table(c.nuclide);
}

bool water_without_density(const Formula& formula)
{
    return std::any_of(
        formula.parts.begin(), formula.parts.end(), [](const Part& p) { return !p.density && is_water(p.elements); });
}

std::string fm(double b_in_1e12_cm)
{
    // One unit of 1e-12 cm is 10 fm, so scaling by 1e5 and dividing by 1e4 converts and keeps four
    // decimals: 0.5123456 gives 5.1235 fm.
    return shortest(std::round(b_in_1e12_cm * 1e5) / 1e4) + " fm";
}

// The note on a natural element's b″, worded once per element: a batch
// gives it for every line that holds Cd. None where a resonance table gives
// the lengths, nor where b″ changes σ_coh by less than 0.1 % (In): the
// README says so once.
const std::string& imaginary_part_note(int z)
{
    // Built at the first call and kept, so the element values must be in place by then. The vector
    // is indexed by Z itself, and an empty string means no note.
    static const std::vector<std::string> notes = [] {
        std::vector<std::string> v(LAST_ELEMENT + 1);
        for (int k = FIRST_ELEMENT; k <= LAST_ELEMENT; ++k) {
            const auto n = neutron_values({k, 0});
            // Squares are compared, so b″ must reach about 3.2 % of b′: with b′ = 5 fm, from about
            // 0.16 fm.
            if (!imaginary_part_from_table({k, 0}) || !n || has_resonance_table({k, 0})
                || n->b_coh_imag * n->b_coh_imag < 1e-3 * n->b_coh * n->b_coh)
                continue;
            v[static_cast<std::size_t>(k)] = std::string(symbol_of({k, 0})) + ": σ_coh = 4π|b|² takes b″ = "
                + fm(n->b_coh_imag) + ", its σ_abs/(2λ) at 1.798 Å, beside the store's b′ = " + fm(n->b_coh);
        }
        return v;
    }();
    return notes[static_cast<std::size_t>(z)];
}

} // namespace

void add_isotope_notes(Material& m, const Formula& formula, const Options& o)
{
    const bool any_isotope = std::any_of(m.composition.begin(), m.composition.end(), from_table);
    const bool any_imaginary = std::any_of(m.composition.begin(), m.composition.end(), [](const Component& c) {
        return imaginary_part_from_table(c.nuclide);
    });
    // A mixture's density source does not say whether a water's density went into it, so the parts
    // are looked at again.
    const bool water = m.density_source == DensitySource::water
        || (m.density_source == DensitySource::mixture && water_without_density(formula));
    if (!any_isotope && !any_imaginary && !water && m.density_source != DensitySource::isotope)
        return;

    if (any_isotope) {
        std::vector<Nuclide> isotopes;
        for (const Component& c : m.composition)
            if (from_table(c))
                isotopes.push_back(c.nuclide);
        m.warnings.emplace_back(0,
            element_list(isotopes)
                + ": mass, scattering length and cross-sections from the isotope table (Sears 1992 with the Rauch "
                  "& Waschkowski updates)",
            Field::formula,
            DiagnosticKind::warning);
    }
    for (const Component& c : m.composition) {
        // The empty note is skipped here, or the user would get a blank warning.
        if (!imaginary_part_from_table(c.nuclide) || imaginary_part_note(c.nuclide.z).empty())
            continue;
        m.warnings.emplace_back(0, imaginary_part_note(c.nuclide.z), Field::formula, DiagnosticKind::warning);
    }
    if (m.density_source == DensitySource::isotope)
        m.warnings.emplace_back(0,
            "the density " + quantity(m.density, unit::g_per_cm3)
                + " is the element's number density at the isotope's mass: give the sample's own if it differs",
            Field::density,
            DiagnosticKind::warning,
            "a density in g/cm3");
    if (water)
        m.warnings.emplace_back(0,
            "water without '@' takes the contrast match's waters, H2O " + readable(o.h2o_density) + " and D2O "
                + quantity(o.d2o_density, unit::g_per_cm3) + " at 25 °C (--h2o-density, --d2o-density)",
            Field::density,
            DiagnosticKind::warning,
            "@G_CM3 after the water");
}

} // namespace material::detail
