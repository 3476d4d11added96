#pragma once

// What a sample does to an X-ray beam of one energy: attenuation and the
// cross-section per formula unit, from the per-element values of an X-ray
// source.

#include "material/diagnostic.h"
#include "material/sample.h"
#include "material/xray_source.h"

#include <optional>

namespace material {

struct XrayResult {
    XrayEnergy energy; // the energy in keV, and what the reports call it
    std::optional<double> mu_over_rho; // cm2/g
    std::optional<double> mu; // 1/cm
    std::optional<double> attenuation_length; // cm
    std::optional<double> transmission; // exp(-μ t)
    std::optional<double> sigma; // barn per formula unit
    // Which elements the source has no value for, when any.
    std::optional<Diagnostic> unavailable;
};

// The sample at one X-ray energy and slab thickness (cm). An isotope takes
// its element's cross-section per atom, so its μ/ρ is the element's times
// A_element / A_isotope.
XrayResult xray_at(const Sample& sample, const XrayEnergy& energy, double thickness_cm,
    const XraySource& source = store_xray_source());

} // namespace material
