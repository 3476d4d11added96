#pragma once

// The H2O/D2O mixture whose SLD matches a sample's, or a given SLD.

#include "input/option_ranges.h"
#include "material/sample.h"

#include <optional>

namespace material {

// The waters of the contrast match, at 25 °C: H2O_DENSITY and D2O_DENSITY
// of input/option_ranges.h.
struct Waters {
    double h2o_density = H2O_DENSITY; // g/cm3
    double d2o_density = D2O_DENSITY;
    // An SLD (10^-6 Å^-2) to match beside the sample's own.
    std::optional<double> match_sld;
    // A buffer's solutes (solution.h): the share of the volume the waters
    // fill, and the SLD the solutes add to theirs.
    double water_share = 1;
    double solute_sld = 0;
};

// The H2O/D2O mixture of one target SLD.
struct MatchedSld {
    double sld = 0; // 10^-6 Å^-2, the target
    double d2o_volume_fraction = 0;
    bool matchable = false;
};

struct D2OMatch {
    double h2o_density = H2O_DENSITY;
    double d2o_density = D2O_DENSITY;
    double sld_h2o = 0; // 10^-6 Å^-2
    double sld_d2o = 0;
    bool target_given = false; // an SLD to match came with the options
    std::optional<double> target_sld; // the sample's own SLD, which the fraction matches
    // x = (target - SLD_H2O) / (SLD_D2O - SLD_H2O); matchable when 0 <= x <= 1.
    std::optional<double> d2o_volume_fraction;
    std::optional<bool> matchable;
    // The given SLD's match, beside the sample's own.
    std::optional<MatchedSld> match_sld;
};

// The D2O volume fraction that matches the sample's own SLD (empty where it
// is not known), and beside it that of the waters' SLD to match, if any.
D2OMatch contrast_match(const Sample& sample, const Waters& waters);

// The same for a sample whose SLD is already worked out (neutron_at's).
D2OMatch contrast_match(std::optional<double> sample_sld, const Waters& waters);

} // namespace material
