/*
 * Turns a parsed formula into a sample: composition, molar mass, density, and the units, atoms and
 * electrons per volume. make_sample collects the parts' own densities, and mix then averages the
 * parts into one formula unit and, where it can, a mixed density. The density is picked by rank:
 * the caller's, the one after '@', a water's or the ideal mixture's, and last the store's for one
 * bare atom. With none of these, an error says what to write. The per-volume figures come last, as
 * they need both density and molar mass. A separate check spots gas densities typed in g/L.
 */
#include "material/sample.h"

#include "data/element_names.h"
#include "data/element_record.h"
#include "input/element_values.h"
#include "input/numbers.h"
#include "input/options.h"

#include <cmath>

namespace material {

namespace {

// An ideal gas's molar volume at 0 °C and 1 atm, in litres.
constexpr double MOLAR_VOLUME_L = 22.414;

double molar_mass_of(const std::vector<ElementCount>& elements)
{
    double m = 0;
    for (const ElementCount& e : elements)
        m += e.count * atomic_weight(e.nuclide);
    return m;
}

// The formula unit of a mixture, nᵢ = Σₖ xₖ nᵢₖ with xₖ the parts' mole
// fractions, and the density of ideal mixing where every part has one.
// A single compound is its own unit and is not copied.
struct Unit {
    // Points into the formula that mix was given, so a Unit must not outlive it. Null means that
    // mixed holds the elements.
    const std::vector<ElementCount>* single = nullptr;
    std::vector<ElementCount> mixed;
    std::optional<double> mixed_density;

    const std::vector<ElementCount>& elements() const { return single ? *single : mixed; }
};

// A water's density by ideal mixing of H2O and D2O at its share of D, so
// that HDO and the waters themselves come out as the contrast match has them.
double water_density(const std::vector<ElementCount>& elements, const WaterDensities& w)
{
    double h = 0, d = 0;
    for (const ElementCount& e : elements) {
        if (e.nuclide == DEUTERIUM)
            d += e.count;
        else if (e.nuclide.z == 1)
            h += e.count;
    }
    const Nuclide oxygen {8, 0};
    const double m_h2o = 2 * atomic_weight({1, 0}) + atomic_weight(oxygen);
    const double m_d2o = 2 * atomic_weight(DEUTERIUM) + atomic_weight(oxygen);
    // The share of D among the hydrogens: HDO has h = 1 and d = 1, so x = 0.5. The mean molar mass
    // over the mean molar volume then gives the density, which at x = 0 comes back to w.h2o.
    const double x = d / (h + d);
    const double volume = (1 - x) * m_h2o / w.h2o + x * m_d2o / w.d2o;
    return ((1 - x) * m_h2o + x * m_d2o) / volume;
}

// Each part's density: its '@', else a water's. The buffer stays with the
// thread, as a batch makes millions of samples.
const std::vector<std::optional<double>>& part_densities(const Formula& formula, const WaterDensities& w)
{
    thread_local std::vector<std::optional<double>> d;
    // The next call on the same thread refills this buffer, so the returned reference is good only
    // until then. Entry k belongs to formula.parts[k].
    d.clear();
    for (const Part& part : formula.parts)
        d.push_back(part.density          ? part.density
                : is_water(part.elements) ? std::optional<double>(water_density(part.elements, w))
                                          : std::nullopt);
    return d;
}

// Averages the parts by mole fraction, whichever kind of share the formula states. The densities
// must run parallel to formula.parts.
Unit mix(const Formula& formula, const std::vector<std::optional<double>>& density)
{
    Unit unit;
    const std::size_t n = formula.parts.size();
    if (n == 1) {
        unit.single = &formula.parts[0].elements;
        return unit;
    }
    // Each part's share as a fraction; the last takes the rest unless it
    // carries its own (which then completes 100).
    std::vector<double> share(n), mass(n), moles(n);
    double given = 0;
    // Every part but the last must carry a percent. Parts of 30 % and 50 % make given 0.8 and
    // leave 0.2 for a last part without one.
    for (std::size_t k = 0; k + 1 < n; ++k)
        given += share[k] = *formula.parts[k].percent / 100;
    share[n - 1] = formula.parts[n - 1].percent ? *formula.parts[n - 1].percent / 100 : 1 - given;

    bool all_dense = true;
    for (std::size_t k = 0; k < n; ++k) {
        mass[k] = molar_mass_of(formula.parts[k].elements);
        all_dense = all_dense && density[k].has_value();
    }
    double total = 0;
    for (std::size_t k = 0; k < n; ++k) {
        switch (formula.share) {
        case Share::volume:
            moles[k] = share[k] * *density[k] / mass[k];
            break;
        case Share::mass:
            moles[k] = share[k] / mass[k];
            break;
        case Share::mole:
        case Share::none:
            moles[k] = share[k];
            break;
        }
        total += moles[k];
    }
    for (std::size_t k = 0; k < n; ++k) {
        // Dividing by the total makes the fractions add up to 1. A part H2O at x = 0.5 puts in 1 H
        // and 0.5 O.
        const double x = moles[k] / total;
        for (const ElementCount& e : formula.parts[k].elements)
            add_count(unit.mixed, e.nuclide, x * e.count);
    }
    // The parts' volumes are taken to add up unchanged. For two halves of 1 and 2 g/cm³, shares by
    // volume give 0.5 + 1 = 1.5 and shares by mass 1 / (0.5 + 0.25) = 1.33; by mole it is the mean
    // molar mass over the mean molar volume, a / b.
    if (all_dense) {
        double a = 0, b = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const double rho = *density[k];
            switch (formula.share) {
            case Share::volume:
                a += share[k] * rho;
                break;
            case Share::mass:
                a += share[k] / rho;
                break;
            case Share::mole:
            case Share::none:
                a += share[k] * mass[k];
                b += share[k] * mass[k] / rho;
                break;
            }
        }
        switch (formula.share) {
        case Share::volume:
            unit.mixed_density = a;
            break;
        case Share::mass:
            unit.mixed_density = 1 / a;
            break;
        case Share::mole:
        case Share::none:
            unit.mixed_density = a / b;
            break;
        }
    }
    return unit;
}

// Why a single compound has no density of its own: the error that asks for
// one, with H20 pointed to H2O.
Error density_needed(const std::vector<ElementCount>& elements)
{
    if (elements.size() == 1 && elements[0].nuclide.z == 1 && elements[0].count == 20) {
        const std::string water = elements[0].nuclide == DEUTERIUM ? "D2O" : "H2O";
        return Error {0,
            "a density is needed: twenty atoms of " + std::string(symbol_of(elements[0].nuclide))
                + " have none; for "
                  "water write "
                + water + " (the letter O, not the digit 0)",
            Field::formula,
            DiagnosticKind::error,
            water};
    }
    if (elements.size() == 1 && elements[0].count == 1)
        return Error {0,
            "a density is needed: the store gives none for " + std::string(symbol_of(elements[0].nuclide)),
            Field::density,
            DiagnosticKind::error,
            "a density in g/cm3"};
    // The words in parentheses are for a formula such as S8: a single element whose count is not
    // 1, which bare_density turns down even if the store has the element.
    return Error {0,
        std::string("a density is needed: give one, or write it after the formula as @G_CM3")
            + (elements.size() == 1 ? " (a stored density is for one atom of an element)" : ""),
        Field::density,
        DiagnosticKind::error,
        "a density in g/cm3, or @G_CM3 after the formula"};
}

// The stored density of one bare element, or for an isotope its element's
// number density at the isotope's mass.
std::optional<double> bare_density(const std::vector<ElementCount>& elements, bool& scaled)
{
    scaled = false;
    if (elements.size() != 1 || elements[0].count != 1)
        return std::nullopt;
    const Nuclide n = elements[0].nuclide;
    if (auto d = stored_density(n))
        return d;
    const Nuclide element = element_of(n);
    const std::optional<double> d = n.a != 0 ? stored_density(element) : std::nullopt;
    if (!d)
        return std::nullopt;
    scaled = true;
    // With equal atoms per volume, density goes with atomic mass: an element of mass 10 at 2 g/cm³
    // gives 2.2 for its isotope of mass 11.
    return *d * atomic_weight(n) / atomic_weight(element);
}

} // namespace

std::string_view density_source_phrase(DensitySource source)
{
    // make_sample itself never sets volume or card. A new source needs its phrase here, or it ends
    // in the empty string below.
    switch (source) {
    case DensitySource::argument:
        return "given";
    case DensitySource::formula:
        return "after @ in the formula";
    case DensitySource::mixture:
        return "ideal mixing of the parts";
    case DensitySource::store:
        return "the element's, from the store";
    case DensitySource::isotope:
        return "the element's number density at the isotope's mass";
    case DensitySource::water:
        return "the contrast match's water";
    case DensitySource::volume:
        return "the residues' volume";
    case DensitySource::card:
        return "NCrystal's card";
    }
    return "";
}

std::optional<Diagnostic> gas_density_in_grams_per_litre(
    const std::vector<ElementCount>& elements, double density, std::size_t column, Field field)
{
    // A single isotope, or a single element that is not such a gas, ends the check without a
    // warning.
    for (const ElementCount& e : elements)
        if (e.nuclide.a != 0 || !density_in_grams_per_litre(e.nuclide.z))
            return std::nullopt;
    if (elements.size() > 1) {
        // A compound of the gases (NH3, N2O, HCl): its g/L as an ideal gas
        // at 0 °C and 1 atm, M / 22.414 L, which the handbooks' values are
        // within 2 % of.
        const double per_litre = molar_mass_of(elements) / MOLAR_VOLUME_L;
        // For NH3, 17.03 / 22.414 gives 0.760 g/L, so a density of 0.77 lies within 2 % and draws
        // the warning, with 0.00077 as its value in g/cm³.
        if (std::fabs(density - per_litre) > 0.02 * per_litre)
            return std::nullopt;
        const std::string cm3 = plain_decimal(density / 1000);
        return Diagnostic {column,
            shortest(density)
                + " is about this gas's density in g/L at 0 °C (its molar mass over 22.414 L); in "
                  "g/cm³ it is "
                + cm3 + " (or write " + shortest(density) + " g/L)",
            field,
            DiagnosticKind::warning,
            cm3};
    }
    if (elements.empty())
        return std::nullopt;
    // The count plays no part here, so N and N2 are held against the same stored density.
    const std::optional<double> stored = stored_density(elements[0].nuclide);
    if (!stored)
        return std::nullopt;
    const double per_litre = *stored * 1000;
    if (std::fabs(density - per_litre) > 0.02 * per_litre)
        return std::nullopt;
    std::string name(english_name(elements[0].nuclide.z));
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z')
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    const std::string cm3 = plain_decimal(density / 1000);
    return Diagnostic {column,
        shortest(density) + " is " + name + "'s density in g/L at 0 °C; in g/cm³ it is " + cm3 + " (or write "
            + shortest(density) + " g/L)",
        field,
        DiagnosticKind::warning,
        cm3};
}

// Returns nothing on success. Components are appended, so s must come in with an empty
// composition; after an error s may already hold the text and a density.
std::optional<Error> make_sample(const Formula& formula, std::string_view text, std::optional<double> density,
    Sample& s, const WaterDensities& waters)
{
    s.formula = std::string(text);
    const std::vector<std::optional<double>>& densities = part_densities(formula, waters);
    const Unit unit = mix(formula, densities);
    const std::vector<ElementCount>& elements = unit.elements();
    const bool single = formula.parts.size() == 1;
    bool scaled = false;
    std::optional<double> bare;
    // The tolerance is relative, so the same density given twice passes despite rounding. For a
    // mixture the given density replaces the mixed one without any comparison.
    if (density && single && formula.parts[0].density
        && std::fabs(*density - *formula.parts[0].density) > 1e-9 * *density)
        return Error {0,
            "two densities disagree: " + shortest(*formula.parts[0].density) + " g/cm3 after '@' and "
                + shortest(*density) + " g/cm3 given besides; give one of them",
            Field::density,
            DiagnosticKind::error,
            shortest(*formula.parts[0].density)};
    if (density) {
        s.density = *density;
        s.density_source = DensitySource::argument;
    } else if (single && formula.parts[0].density) {
        s.density = *formula.parts[0].density;
        s.density_source = DensitySource::formula;
    } else if (single && densities[0]) {
        // With no '@' on the part, its entry in densities can only be the one computed for a
        // water.
        s.density = *densities[0];
        s.density_source = DensitySource::water;
    } else if (!single && unit.mixed_density) {
        s.density = *unit.mixed_density;
        s.density_source = DensitySource::mixture;
    } else if (single && (bare = bare_density(elements, scaled))) {
        s.density = *bare;
        s.density_source = scaled ? DensitySource::isotope : DensitySource::store;
    } else if (!single) {
        return Error {0,
            "a density is needed: give one, or write @G_CM3 after every part of the mixture",
            Field::formula,
            DiagnosticKind::error,
            "@G_CM3 after every part"};
    } else {
        return density_needed(elements);
    }
    if (auto e
        = check_range(s.density, MIN_DENSITY, MAX_DENSITY, "the density of the mixture", " g/cm3", Field::formula))
        return e;

    // Each element's mass asked for once, summed in molar_mass_of's order
    // and made a fraction once the total is known.
    double molar_mass = 0, atoms = 0, electrons = 0;
    s.composition.reserve(elements.size());
    for (const ElementCount& e : elements) {
        const double mass = e.count * atomic_weight(e.nuclide);
        molar_mass += mass;
        s.composition.push_back({e.nuclide, e.count, mass});
        atoms += e.count;
        electrons += e.count * electrons_of(e.nuclide);
    }
    s.molar_mass = molar_mass;
    for (Component& c : s.composition)
        c.mass_fraction /= s.molar_mass;
    // Density times Avogadro's number over molar mass: water at 1 g/cm³ has 6.022e23 / 18.015 =
    // 3.34e22 units per cm³.
    s.formula_units_per_cm3 = s.density * AVOGADRO / s.molar_mass;
    s.atoms_per_cm3 = s.formula_units_per_cm3 * atoms;
    // 1 Å³ is 1e-24 cm³, so water's 10 electrons per unit come to 3.34e22 × 10 × 1e-24 = 0.334 per
    // Å³.
    s.electrons_per_A3 = s.formula_units_per_cm3 * electrons * 1e-24;
    return std::nullopt;
}

} // namespace material
