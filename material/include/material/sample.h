#pragma once

// The first step of the engine: a sample, worked out once from the parsed
// formula, with its composition, density and number densities. Every probe
// (neutron.h, contrast_match.h, xray.h) is then a pure function of a sample
// and the probe's own parameters, so a curve over many wavelengths or
// energies reuses one sample.

#include "data/nuclide.h"
#include "input/diagnostic.h"
#include "input/formula.h"
#include "input/result.h"
#include "input/solution.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material {

inline constexpr double AVOGADRO = 6.02214076e23; // 1/mol

// Where a sample's density comes from: given, after '@', by ideal mixing of
// the parts, stored for one bare element, the element's for a bare isotope
// (its number density at the isotope's mass), the contrast match's waters
// for H2O, D2O and their mixtures, or a molecule's mass over its residues'
// volume (molecule.h), or the NCrystal card named as the formula
// (ncrystal_model.h).
enum class DensitySource { argument, formula, mixture, store, isotope, water, volume, card };

// The one wording of where a density comes from, as the sheet writes it in
// brackets after the density and a window beside it: "after @ in the
// formula", "the element's, from the store".
std::string_view density_source_phrase(DensitySource source);

struct Component {
    Nuclide nuclide;
    double count; // atoms per formula unit
    double mass_fraction;
};

struct Sample {
    std::string formula; // as given
    double density = 0; // g/cm3
    DensitySource density_source = DensitySource::argument;

    // The formula unit; for a mixture the mole-weighted average of its parts'.
    std::vector<Component> composition;
    double molar_mass = 0; // g/mol
    double formula_units_per_cm3 = 0;
    double atoms_per_cm3 = 0;
    double electrons_per_A3 = 0;
};

// Works out the sample into `sample`. The density used is `density` when
// given (an '@' that disagrees with it is an error), else the '@' of a single
// compound, else the waters' for H2O, D2O and HDO, else ideal mixing when
// every part of a mixture has its density ('@' or a water's), else the
// store's for one atom of one element (C60 and H20 have none), scaled by
// mass for an isotope; otherwise an error asks for one. `density` must be in
// range already (the options' check); a mixture's density out of range is
// an error. Reads the filled element store.
std::optional<Error> make_sample(const Formula& formula, std::string_view text, std::optional<double> density,
    Sample& sample, const WaterDensities& waters);

// A plain number typed for a gas's density that is within 2 % of its
// density in g/L at 0 °C, as the store gives it, for a formula of that gas
// alone (He, N2, Ar): "0.1786 is helium's density in g/L ...", or within
// 2 % of an ideal gas's M/22.414 L for a compound of the gases alone (NH3,
// N2O, HCl); a warning of `field` at `column`. Nothing for any other.
std::optional<Diagnostic> gas_density_in_grams_per_litre(
    const std::vector<ElementCount>& elements, double density, std::size_t column, Field field);

} // namespace material
