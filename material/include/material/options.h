#pragma once

// The calculator's options and the ranges they are accepted in.

#include "material/contrast_match.h"
#include "material/formula.h"
#include "material/neutron.h"
#include "material/result.h"
#include "material/xray_source.h"

#include <array>
#include <span>

#include <optional>
#include <string_view>

namespace material {

// The ranges accepted for the options; densities take MIN_DENSITY to
// MAX_DENSITY of formula.h.
inline constexpr double MIN_THICKNESS = 1e-9; // cm
inline constexpr double MAX_THICKNESS = 1e4;
inline constexpr double MIN_WAVELENGTH = 0.001; // Å
inline constexpr double MAX_WAVELENGTH = 1000;
inline constexpr double MAX_MATCH_SLD = 1000; // |SLD| in 10^-6 Å^-2

// The energies the store's tables answer at.
inline constexpr std::array<XrayEnergy, 2> STORE_XRAY_ENERGIES {CU_KA, MO_KA};

struct Options {
    // A measured density in g/cm3; it wins over every other.
    std::optional<double> density;
    double thickness_cm = 0.1;
    double wavelength_A = THERMAL_WAVELENGTH;
    // The SLD (10^-6 Å^-2) for which the D2O fraction of an H2O/D2O mixture
    // is sought, instead of the sample's own.
    std::optional<double> match_sld;
    double h2o_density = H2O_DENSITY;
    double d2o_density = D2O_DENSITY;
    // The X-ray energies to report at, and the source of their values.
    std::span<const XrayEnergy> xray_energies = STORE_XRAY_ENERGIES;
    const XraySource* xray_source = &store_xray_source();
};

// An error of `field` naming `what` when v is not finite or outside lo to hi,
// such as "the thickness 0 is out of range: give 1e-09 to 10000 cm", whose
// fix is the range.
std::optional<Error> check_range(
    double v, double lo, double hi, std::string_view what, std::string_view unit, Field field);

// The first option out of its range, in the order of the fields above.
std::optional<Error> check_options(const Options& o);

} // namespace material
