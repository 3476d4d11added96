#pragma once

// The contrast variation as a curve: a molecule's SLD and its H2O/D2O
// solvent's against the D2O volume fraction, with the match point marked,
// charted or written as CSV. tabula-sheet --plot contrast and the
// calculator's window draw it from this one description.

#include "material/material.h"
#include "plot/chart.h"

#include <optional>
#include <string>
#include <vector>

namespace curves {

// The two series' names, in their order.
inline constexpr const char* CONTRAST_MOLECULE_SERIES = "molecule";
inline constexpr const char* CONTRAST_SOLVENT_SERIES = "solvent H2O/D2O";

// The molecule's and the solvent's SLD (10^-6 Å^-2) at the same D2O volume
// fractions from 0 to 1, and the contrast, the first less the second.
struct ContrastCurve {
    std::vector<double> phi, molecule, solvent, contrast;
};

// Why the material has no contrast curve: the engine's word on the element
// without neutron values. Nothing where it has one.
std::optional<std::string> contrast_curve_unavailable(const material::Material& m);

// Sampled fine enough that straight lines between the points are the
// curves: the molecule's bends a little where it has exchangeable H, as the
// waters' molecules per volume differ. Takes the exchange and the waters the
// result was worked out with.
ContrastCurve contrast_samples(const material::Material& m);

// The chart: the two series, the match marked where a mixture matches, the
// molecule in the title and the exchange and the waters in the footnote.
plot::Chart contrast_chart(const ContrastCurve& curve, const material::Material& m);

// One row per point: the D2O volume fraction, the molecule's SLD, the
// solvent's and the contrast.
std::string contrast_csv(const ContrastCurve& curve);

} // namespace curves
