#pragma once

// The value axis of a chart of fractions, transmissions from 0 to 1, fitted
// to the series drawn on it, so that a curve near 1 is not a line along the
// top and one of 10⁻⁵³ is not a line along the bottom.

#include "plot/chart.h"

#include <span>

namespace plot {

// What the user chose: the scale that suits the data, or one of the two.
enum class ScaleChoice { automatic, linear, logarithmic };

// The range of the series' finite values in 0 to 1 (others are left out):
// on a logarithmic axis from the decade at or below the least positive value
// to the decade at or above the greatest, at most 1; on a linear one from
// the values' range widened a little to round steps within 0 to 1. The
// automatic choice is logarithmic where the positive values span more than
// two decades. With no value, or no positive one for a logarithmic axis,
// linear 0 to 1. The quantity and unit are left for the caller.
Axis fraction_axis(std::span<const Series> series, ScaleChoice choice);

} // namespace plot
