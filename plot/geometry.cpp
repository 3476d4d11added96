#include "plot/chart_geometry.h"

#include "layout.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace plot {

namespace detail {

namespace {

constexpr double padding = 6;

// Words of the text in lines of at most `width` pixels; a word longer than
// that has a line of its own.
std::vector<std::string> wrapped(const std::string& text, double width, double size)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_width(longer, size) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The first of the lines, cut at a word to end in "…" within the width.
std::string first_line_cut(const std::vector<std::string>& lines, double width, double size)
{
    std::string line = lines.front();
    while (!line.empty() && text_width(line + "…", size) > width) {
        const std::size_t space = line.find_last_of(' ');
        line.resize(space == std::string::npos ? 0 : space);
    }
    return line + "…";
}

double widest(const std::vector<Tick>& ticks, double size)
{
    double w = 0;
    for (const Tick& t : ticks)
        w = std::max(w, text_width(t.label, size));
    return w;
}

} // namespace

Layout chart_layout(const Chart& chart, ChartSize size, const ChartFonts& fonts)
{
    Layout l;
    const double width = std::max(1, size.width), height = std::max(1, size.height);
    l.text_pixels = std::max(1, fonts.points) * pixels_per_point;
    l.title_pixels = std::max(1, fonts.title_points) * pixels_per_point;
    l.line_height = l.text_pixels * line_spacing;
    ChartGeometry& g = l.geometry;
    g.x_scale = chart.x_axis.scale;
    g.x_low = chart.x_axis.low;
    g.x_high = chart.x_axis.high;
    g.y_scale = chart.y_axis.scale;
    g.y_low = chart.y_axis.low;
    g.y_high = chart.y_axis.high;
    // Fewer labels on a small picture, so that they never run into each other.
    l.x_ticks = axis_ticks(g.x_scale, g.x_low, g.x_high, std::clamp(static_cast<int>(width / 90), 2, 10));
    l.y_ticks = axis_ticks(g.y_scale, g.y_low, g.y_high, std::clamp(static_cast<int>(height / 45), 2, 10));
    l.footnote_lines = wrapped(chart.footnote, width - 2 * padding, l.text_pixels);

    double legend_width = 0;
    for (const Series& s : chart.series)
        legend_width = std::max(legend_width, l.swatch_length + l.gap + text_width(s.name, l.text_pixels));

    PixelBox& p = g.plot;
    // The y axis's title above the frame, clear of the top tick's label.
    const auto top_with = [&](bool title) {
        return padding + (title ? l.title_pixels * line_spacing + l.gap : 0) + l.line_height + l.text_pixels / 2;
    };
    l.title = !chart.title.empty();
    p.top = top_with(l.title);
    p.left = padding + widest(l.y_ticks, l.text_pixels) + l.gap + l.tick_length;
    // The last x label is centred on its tick and may reach past the frame.
    const double overhang = l.x_ticks.empty() ? 0 : text_width(l.x_ticks.back().label, l.text_pixels) / 2;
    p.right = width - padding - std::max(overhang, legend_width > 0 ? legend_width + 2 * l.gap : 0.0);
    const auto bottom_with = [&](std::size_t footnote_lines) {
        return height - padding - l.line_height * (2 + static_cast<double>(footnote_lines)) - l.tick_length - l.gap;
    };
    p.bottom = bottom_with(l.footnote_lines.size());
    // The footnote and the title take their room from the plot only while
    // the plot keeps room for its curves: a short picture, such as the curve
    // under the calculator's sheet on a short screen (whose fields and sheet
    // say the same), keeps the footnote's first line to say there is one,
    // then leaves out the title, and one too short even so draws the plot
    // alone.
    const auto short_plot = [&] { return p.bottom - p.top < whole_footnote_plot_lines * l.line_height; };
    if (l.footnote_lines.size() > 1 && short_plot()) {
        l.footnote_lines = {first_line_cut(l.footnote_lines, width - 2 * padding, l.text_pixels)};
        p.bottom = bottom_with(1);
    }
    if (l.title && short_plot()) {
        l.title = false;
        p.top = top_with(false);
    }
    if (!l.footnote_lines.empty() && p.bottom - p.top < min_plot_lines * l.line_height) {
        l.footnote_lines.clear();
        p.bottom = bottom_with(0);
    }
    // A picture too small for its texts still gets a plot of one pixel.
    p.right = std::max(p.right, p.left + 1);
    p.bottom = std::max(p.bottom, p.top + 1);
    l.legend_left = p.right + 2 * l.gap;
    return l;
}

} // namespace detail

namespace {

// Where v lies along an axis, 0 at its low end and 1 at its high end.
double fraction(Scale scale, double low, double high, double v)
{
    if (scale == Scale::linear)
        return (v - low) / (high - low);
    if (!(v > 0))
        return std::nan("");
    return std::log(v / low) / std::log(high / low);
}

double value_at(Scale scale, double low, double high, double t)
{
    if (scale == Scale::linear)
        return low + t * (high - low);
    return low * std::exp(t * std::log(high / low));
}

} // namespace

ChartGeometry chart_geometry(const Chart& chart, ChartSize size, const ChartFonts& fonts)
{
    return detail::chart_layout(chart, size, fonts).geometry;
}

double pixel_of_x(const ChartGeometry& g, double x)
{
    return g.plot.left + fraction(g.x_scale, g.x_low, g.x_high, x) * (g.plot.right - g.plot.left);
}

double pixel_of_y(const ChartGeometry& g, double y)
{
    return g.plot.bottom - fraction(g.y_scale, g.y_low, g.y_high, y) * (g.plot.bottom - g.plot.top);
}

std::optional<double> x_at_pixel(const ChartGeometry& g, double pixel_x)
{
    if (!(pixel_x >= g.plot.left && pixel_x <= g.plot.right))
        return std::nullopt;
    return value_at(g.x_scale, g.x_low, g.x_high, (pixel_x - g.plot.left) / (g.plot.right - g.plot.left));
}

std::optional<double> y_at_pixel(const ChartGeometry& g, double pixel_y)
{
    if (!(pixel_y >= g.plot.top && pixel_y <= g.plot.bottom))
        return std::nullopt;
    return value_at(g.y_scale, g.y_low, g.y_high, (g.plot.bottom - pixel_y) / (g.plot.bottom - g.plot.top));
}

std::optional<double> series_value_at(const Series& series, double x)
{
    const std::size_t n = std::min(series.x.size(), series.y.size());
    if (n == 0 || !(x >= series.x.front() && x <= series.x[n - 1]))
        return std::nullopt;
    // The first point beyond x; the one before it is at or below x, and
    // after a step it is the step's upper point.
    const auto end = series.x.begin() + static_cast<std::ptrdiff_t>(n);
    const std::size_t after = static_cast<std::size_t>(std::upper_bound(series.x.begin(), end, x) - series.x.begin());
    const std::size_t i = after - 1;
    if (after == n || series.x[i] == x)
        return series.y[i];
    const double t = (x - series.x[i]) / (series.x[after] - series.x[i]);
    return series.y[i] + t * (series.y[after] - series.y[i]);
}

std::optional<Readout> readout_at(const Chart& chart, const ChartGeometry& geometry, double pixel_x)
{
    const std::optional<double> x = x_at_pixel(geometry, pixel_x);
    if (!x)
        return std::nullopt;
    Readout r {*x, {}};
    r.y.reserve(chart.series.size());
    for (const Series& s : chart.series)
        r.y.push_back(series_value_at(s, *x));
    return r;
}

} // namespace plot
