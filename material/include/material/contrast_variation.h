#pragma once

// A molecule in H2O/D2O mixtures: its SLD and contrast against the D2O
// volume fraction φ of the solvent, and the φ where it matches.
//
// Two kinds of hydrogen behave differently. The exchangeable H (Hx,
// element_values.h) of OH, NH and SH groups swap with the solvent's, so each
// carries the solvent's atom fraction of deuterium D/(H+D) times the exchange
// fraction, the rest H. The fixed H stay as made, except for the fraction a
// deuterated molecule has replaced by D. Both change the molecule's mass and
// not its volume: the number of molecules per cm3 stays, and the mass
// density follows.
//
// The solvent is an ideal mix of the waters by volume: its SLD is linear in
// φ, and its D/(H+D) counts each water's molecules per volume.

#include "material/contrast_match.h"
#include "material/sample.h"

#include <optional>
#include <vector>

namespace material {

struct Labelling {
    double exchange = 1; // of the Hx, the share that takes the solvent's H/D ratio
    double deuteration = 0; // of the fixed H, the share replaced by D
};

struct ContrastPoint {
    double d2o_volume_fraction = 0;
    std::optional<double> sld; // 10^-6 Å^-2, the molecule's in this solvent
    double solvent_sld = 0;
    std::optional<double> contrast; // sld - solvent_sld
};

struct ContrastVariation {
    double exchangeable_hydrogen = 0; // Hx per formula unit
    Labelling labelling;
    Waters waters; // the solvent, with a buffer's solutes
    double volume_A3 = 0; // per formula unit, from the number density
    double molar_mass_h2o = 0; // g/mol, in H2O
    double molar_mass_d2o = 0; // in D2O, the exchanged H as D
    std::optional<double> sld_h2o; // 10^-6 Å^-2, the molecule in H2O
    std::optional<double> sld_d2o; // in D2O
    // The D2O volume fraction where the molecule's SLD is the solvent's, with
    // its own SLD following φ; outside 0 to 1 (extrapolated) where no mixture
    // matches it. Empty where an element lacks neutron values.
    std::optional<double> match;
    std::optional<bool> matchable;
    std::vector<ContrastPoint> points; // 0 to 1 in the options' step
};

// The solvent's atom fraction of deuterium D/(H+D) at D2O volume fraction φ
// (0 to 1), counting each water's molecules per volume at its density.
double solvent_deuterium_fraction(double phi, const Waters& waters);

// The solvent's SLD (10^-6 Å^-2) at D2O volume fraction φ.
double solvent_sld(double phi, const Waters& waters);

// Replaces the fraction of the fixed natural H of the sample by D, keeping
// its formula units per cm3; its molar mass, mass fractions and density
// follow. A fraction of 0 leaves the sample as it is.
void deuterate(Sample& sample, double fraction);

// The molecule's SLD at D2O volume fraction φ: its Hx carry the solvent's
// D/(H+D) times the exchange. Empty where an element lacks neutron values.
std::optional<double> sld_in_solvent(const Sample& sample, double phi, double exchange, const Waters& waters);

// The molar mass (g/mol) of the molecule at D2O volume fraction φ.
double molar_mass_in_solvent(const Sample& sample, double phi, double exchange, const Waters& waters);

// Everything above for a (deuterated) sample, with the table at each step
// (in % D2O, MIN_D2O_STEP of options.h or more) from 0 to 100 % D2O, 100
// always its last row; a step of 0 leaves the table empty.
ContrastVariation contrast_variation(
    const Sample& sample, const Labelling& labelling, const Waters& waters, double step_percent);

// The same for a sample whose SLD in H2O (sample_sld) is already worked out.
ContrastVariation contrast_variation(const Sample& sample, std::optional<double> sample_sld, const Labelling& labelling,
    const Waters& waters, double step_percent);

} // namespace material
