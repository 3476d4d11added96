#include "material/sample.h"

#include "material/element_values.h"
#include "material/options.h"

namespace material {

namespace {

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
    const std::vector<ElementCount>* single = nullptr;
    std::vector<ElementCount> mixed;
    std::optional<double> mixed_density;

    const std::vector<ElementCount>& elements() const { return single ? *single : mixed; }
};

Unit mix(const Formula& formula)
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
    for (std::size_t k = 0; k + 1 < n; ++k)
        given += share[k] = *formula.parts[k].percent / 100;
    share[n - 1] = formula.parts[n - 1].percent ? *formula.parts[n - 1].percent / 100 : 1 - given;

    bool all_dense = true;
    for (std::size_t k = 0; k < n; ++k) {
        mass[k] = molar_mass_of(formula.parts[k].elements);
        all_dense = all_dense && formula.parts[k].density.has_value();
    }
    double total = 0;
    for (std::size_t k = 0; k < n; ++k) {
        switch (formula.share) {
        case Share::volume:
            moles[k] = share[k] * *formula.parts[k].density / mass[k];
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
        const double x = moles[k] / total;
        for (const ElementCount& e : formula.parts[k].elements)
            add_count(unit.mixed, e.nuclide, x * e.count);
    }
    if (all_dense) {
        double a = 0, b = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const double rho = *formula.parts[k].density;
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

} // namespace

std::optional<Error> make_sample(
    const Formula& formula, std::string_view text, std::optional<double> density, Sample& s)
{
    s.formula = std::string(text);
    const Unit unit = mix(formula);
    const std::vector<ElementCount>& elements = unit.elements();
    if (density) {
        s.density = *density;
        s.density_source = DensitySource::argument;
    } else if (formula.parts.size() == 1 && formula.parts[0].density) {
        s.density = *formula.parts[0].density;
        s.density_source = DensitySource::formula;
    } else if (formula.parts.size() > 1 && unit.mixed_density) {
        s.density = *unit.mixed_density;
        s.density_source = DensitySource::mixture;
    } else if (std::optional<double> d;
               formula.parts.size() == 1 && elements.size() == 1 && (d = stored_density(elements[0].nuclide))) {
        s.density = *d;
        s.density_source = DensitySource::store;
    } else if (formula.parts.size() > 1) {
        return Error {0,
            "a density is needed: give one, or write @G_CM3 after every part of the mixture",
            Field::formula,
            DiagnosticKind::error,
            "@G_CM3 after every part"};
    } else if (elements.size() == 1) {
        return Error {0,
            "a density is needed: the store gives none for " + std::string(symbol_of(elements[0].nuclide)),
            Field::density,
            DiagnosticKind::error,
            "a density in g/cm3"};
    } else {
        return Error {0,
            "a density is needed: give one, or write it after the formula as @G_CM3",
            Field::density,
            DiagnosticKind::error,
            "a density in g/cm3, or @G_CM3 after the formula"};
    }
    if (auto e
        = check_range(s.density, MIN_DENSITY, MAX_DENSITY, "the density of the mixture", " g/cm3", Field::formula))
        return e;

    s.molar_mass = molar_mass_of(elements);
    double atoms = 0, electrons = 0;
    s.composition.reserve(elements.size());
    for (const ElementCount& e : elements) {
        s.composition.push_back({e.nuclide, e.count, e.count * atomic_weight(e.nuclide) / s.molar_mass});
        atoms += e.count;
        electrons += e.count * electrons_of(e.nuclide);
    }
    s.formula_units_per_cm3 = s.density * AVOGADRO / s.molar_mass;
    s.atoms_per_cm3 = s.formula_units_per_cm3 * atoms;
    s.electrons_per_A3 = s.formula_units_per_cm3 * electrons * 1e-24;
    return std::nullopt;
}

} // namespace material
