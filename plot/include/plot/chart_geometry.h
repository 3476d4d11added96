#pragma once

// Where a chart's plot lies in its picture and how its pixels map to data:
// the one source of the chart's geometry, which the drawing, the readout
// under the pointer and the tests all take their positions from.

#include "plot/chart.h"

#include <optional>
#include <vector>

namespace plot {

// In pixels from the picture's top-left corner; right > left, bottom > top.
struct PixelBox {
    double left = 0, top = 0, right = 1, bottom = 1;
};

struct ChartGeometry {
    PixelBox plot; // the frame around the data
    Scale x_scale = Scale::linear;
    double x_low = 0, x_high = 1;
    Scale y_scale = Scale::linear;
    double y_low = 0, y_high = 1;
};

// The chart's layout at this size: the margins take the title, the tick
// labels, the axis titles, the legend on the right and the footnote.
ChartGeometry chart_geometry(const Chart& chart, ChartSize size, const ChartFonts& fonts = {});

// The pixel column of data x, and the pixel row of data y: outside the plot
// for values outside the axis's range, NaN for 0 or below on a logarithmic
// axis. Their inverses are x_at_pixel and y_at_pixel.
double pixel_of_x(const ChartGeometry& geometry, double x);
double pixel_of_y(const ChartGeometry& geometry, double y);

// The data value at a pixel column (row) inside the plot, frame included;
// nothing outside it and for NaN.
std::optional<double> x_at_pixel(const ChartGeometry& geometry, double pixel_x);
std::optional<double> y_at_pixel(const ChartGeometry& geometry, double pixel_y);

// A series' value at x by linear interpolation between its points; at a
// step (two points at one x) the value after it. Nothing outside the
// series' first and last x, or for an empty series.
std::optional<double> series_value_at(const Series& series, double x);

// What the window reads out under the pointer: the data x of the pixel
// column and each series' value there, in the order of chart.series.
struct Readout {
    double x = 0;
    std::vector<std::optional<double>> y;
};

// Nothing where the column is outside the plot.
std::optional<Readout> readout_at(const Chart& chart, const ChartGeometry& geometry, double pixel_x);

} // namespace plot
