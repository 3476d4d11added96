#pragma once

// A stack's neutron transmission against wavelength: sampled finely enough
// that straight lines between the points stay within 0.1 % of the curve,
// then charted or written as CSV.

#include "material/stack.h"
#include "plot/chart.h"
#include "plot/sampling.h"

#include <optional>
#include <span>
#include <string>

namespace curves {

// The band a SANS or imaging instrument covers, the curve's default range.
inline constexpr double NEUTRON_FROM_A = 0.5;
inline constexpr double NEUTRON_TO_A = 20;

// Transmissions this small are drawn and written as they are but not refined
// around: a relative 0.1 % of 1e-30 means nothing to a user.
inline constexpr double TRANSMISSION_FLOOR = 1e-6;

// Why the stack has no neutron curve: the first layer whose elements lack
// neutron values, as the engine says it; nothing when every layer has them.
std::optional<std::string> neutron_curve_unavailable(std::span<const material::Layer> layers);

// The three transmissions of the stack (absorption only; absorption and
// incoherent; all) at the same wavelengths, from `from` to `to` Å. The
// resonance tables' points and `reference` (1.798 Å unless told) are among
// the wavelengths when inside the range, so the curve passes through the
// one-wavelength result exactly.
plot::Samples neutron_samples(std::span<const material::Layer> layers, double from_A, double to_A,
    std::optional<double> reference_A = material::THERMAL_WAVELENGTH);

// The chart of those samples: wavelength in Å against transmission, one
// series each, a marker at the reference wavelength, the stack in the title
// and the model's limits in the footnote.
plot::Chart neutron_chart(const plot::Samples& samples, std::span<const material::Layer> layers, double from_A,
    double to_A, std::optional<double> reference_A = material::THERMAL_WAVELENGTH);

// The samples as CSV: "wavelength (Å)" and the three transmissions.
std::string neutron_csv(const plot::Samples& samples);

// The names of the three series, in their order.
inline constexpr const char* NEUTRON_SERIES[] = {"absorption only", "absorption and incoherent", "all"};

} // namespace curves
