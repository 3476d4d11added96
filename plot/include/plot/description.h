#pragma once

// What a screen reader says for a chart, which it cannot see.

#include "plot/chart.h"

#include <optional>
#include <string>

namespace plot {

struct ChartText {
    std::string name; // the title, or "Transmission against wavelength"
    std::string description; // one line, UTF-8
};

// The chart's name and a one-line description: what is plotted against what
// over which range, on which scales, each series' value at reference_x
// (six significant digits, as the sheet and the readout write them; "no
// value" where a series does not reach it)
// and the markers' labels. The reference is left out when not given or
// outside the x axis.
ChartText chart_text(const Chart& chart, std::optional<double> reference_x = std::nullopt);

} // namespace plot
