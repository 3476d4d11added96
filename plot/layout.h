#pragma once

// The measures the drawing and the geometry share, so that the plot the
// pointer reads out is the plot that was drawn.

#include "plot/chart_geometry.h"

#include <string>
#include <vector>

namespace plot::detail {

struct Layout {
    ChartGeometry geometry;
    double text_pixels = 12; // the labels' font size
    double title_pixels = 14;
    double line_height = 14; // from one line of labels to the next
    double gap = 4; // between a tick label, a title or a legend entry and its neighbour
    double tick_length = 5; // major ticks; minor ones are half as long
    double legend_left = 0; // the legend's swatches start here
    double swatch_length = 22;
    std::vector<Tick> x_ticks;
    std::vector<Tick> y_ticks;
    std::vector<std::string> footnote_lines;
    bool title = false; // whether the title line is drawn
};

// The least height of the plot, in lines of labels, that a footnote may leave
// it; and the least beside which the footnote is drawn whole and the title
// at all (some 250 pixels at the labels' size). Below it the footnote keeps
// only its first line, ending in "…", and then the title gives way.
inline constexpr double min_plot_lines = 5;
inline constexpr double whole_footnote_plot_lines = 18;

// Pixels per point at the 96 pixels per inch that the replays assume.
inline constexpr double pixels_per_point = 96.0 / 72.0;
// The serif face's ascent and line spacing as fractions of its size, as the
// SVG replay assumes them.
inline constexpr double ascent = 0.891;
inline constexpr double line_spacing = 1.149;

Layout chart_layout(const Chart& chart, ChartSize size, const ChartFonts& fonts);

} // namespace plot::detail
