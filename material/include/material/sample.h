#pragma once

// The first step of the engine: a sample, worked out once from the parsed
// formula, with its composition, density and number densities. Every probe
// (neutron.h, contrast_match.h, xray.h) is then a pure function of a sample
// and the probe's own parameters, so a curve over many wavelengths or
// energies reuses one sample.

#include "data/nuclide.h"
#include "material/formula.h"
#include "material/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material {

inline constexpr double AVOGADRO = 6.02214076e23; // 1/mol

// volume: a molecule's mass over its residues' volume (molecule.h).
enum class DensitySource { argument, formula, mixture, store, volume };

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
// given, else the '@' of a single compound, else ideal mixing when every part
// of a mixture has its '@', else the store's for a formula of one element;
// otherwise an error asks for one. `density` must be in range already (the
// options' check); a mixture's density out of range is an error. Reads the
// filled element store.
std::optional<Error> make_sample(
    const Formula& formula, std::string_view text, std::optional<double> density, Sample& sample);

} // namespace material
