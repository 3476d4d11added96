#pragma once

// An x–y chart recorded into the paint list, so that a window, an SVG file
// and a PNG picture all come from the same description: a frame with round
// ticks on linear or logarithmic axes, axis titles with their units, named
// curves in distinct pens with a legend, labelled vertical markers, a title
// line above and a footnote below. All texts are UTF-8; the paint list
// carries code page 1252, so a character outside it (a Greek letter) shows
// as '?': write "Ka", "mu/rho".

#include "plot/ticks.h"
#include "toolkit/recording.h"

#include <string>
#include <string_view>
#include <vector>

namespace plot {

struct Axis {
    std::string quantity; // "Wavelength"
    std::string unit; // "Å"; empty for a pure number
    Scale scale = Scale::linear;
    double low = 0;
    double high = 1;
};

// The axis's title as the chart writes it: "Wavelength (Å)", or the quantity
// alone for a pure number.
std::string axis_title(const Axis& axis);

// A curve through its points, in order of x; x never decreases. Two points
// with the same x make a vertical step, as at an absorption edge. x and y
// have the same length.
struct Series {
    std::string name;
    std::vector<double> x;
    std::vector<double> y;
};

// A vertical line across the plot at x with its label beside its top: an
// absorption edge ("Fe K 7.112 keV") or a point the user asked about.
struct Marker {
    double x = 0;
    std::string label;
};

struct Chart {
    std::string title;
    // The model's limits, stated under every curve; wrapped to the width.
    std::string footnote;
    Axis x_axis;
    Axis y_axis;
    std::vector<Series> series;
    std::vector<Marker> markers;
};

struct ChartSize {
    int width = 640;
    int height = 400;
};

// The chart's texts: the viewer's serif face, the labels at the size of the
// table's legend and the title a little larger.
struct ChartFonts {
    std::string face = "Times new Roman";
    int points = 9;
    int title_points = 11;
};

// The pen of the n-th series (0-based): colour (0x00BBGGRR) and dash
// pattern, distinct for the first six and told apart by dash alone where
// colour cannot show (print in grey, colour blindness). The pattern is a
// list of on and off lengths in pixels; empty for a solid line.
struct SeriesPen {
    int rgb = 0;
    std::vector<int> dashes;
};
SeriesPen series_pen(std::size_t n);

// Records the chart, drawn over an area of size.width × size.height pixels,
// on a recording context: in portion units of that area, so a replay at
// another size stretches it. Points outside an axis's range are clipped at
// the frame; points of a logarithmic axis at 0 or below are left out with
// the segments that reach them. An axis whose range is empty, reversed or
// (logarithmic) reaches 0 has no ticks and draws no curve.
void draw_chart(toolkit::DrawingContext& context, const Chart& chart, ChartSize size, const ChartFonts& fonts = {});

} // namespace plot
