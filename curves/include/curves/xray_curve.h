#pragma once

// A stack's X-ray transmission against energy, from whatever X-ray source
// the engine has (material/xray_source.h): sampled to 0.1 % on a ratio
// spacing, each absorption edge of the stack's elements taken on both sides
// and marked.

#include "material/stack.h"
#include "material/xray_source.h"
#include "plot/chart.h"
#include "plot/sampling.h"

#include <span>
#include <string>
#include <vector>

namespace curves {

inline constexpr double XRAY_FROM_KEV = 1;
inline constexpr double XRAY_TO_KEV = 100;

struct XrayCurve {
    plot::Samples samples; // one curve: the stack's transmission
    std::vector<plot::Marker> edges; // "Fe K 7.112 keV", inside the range
    // False where the source gave no value somewhere in the range (beyond
    // xraylib's tables, or the store's, which answer at Cu and Mo K-alpha
    // only); such points are NaN.
    bool complete = true;
    // Why the source gives no value at all (xraylib cannot be loaded); the
    // curve then has no samples, and its chart says this.
    std::string problem;
};

// The source a curve asks when none is named: the engine's default.
const material::XraySource& curve_xray_source();

XrayCurve xray_samples(
    std::span<const material::Layer> layers, double from_keV, double to_keV, const material::XraySource& source);

// Energy in keV against transmission, both logarithmic, the edges marked.
plot::Chart xray_chart(const XrayCurve& curve, std::span<const material::Layer> layers, double from_keV, double to_keV);

// "energy (keV)" and "transmission".
std::string xray_csv(const XrayCurve& curve);

} // namespace curves
