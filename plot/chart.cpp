#include "plot/chart.h"

#include "base/ansi_text.h"
#include "layout.h"
#include "plot/chart_geometry.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace toolkit;

namespace plot {

namespace {

constexpr int rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

constexpr int black = rgb(0, 0, 0);
constexpr int grid_grey = rgb(0xe4, 0xe4, 0xe4);
constexpr int marker_grey = rgb(0x70, 0x70, 0x70);

// Okabe and Ito's palette, which stays distinct for the common colour
// blindnesses; each colour with its own dash pattern besides.
struct PenRow {
    int rgb;
    std::array<int, 4> dashes; // on, off, on, off; zeros end it
};
constexpr std::array<PenRow, 6> pens {{
    {rgb(0x00, 0x72, 0xb2), {0, 0, 0, 0}},
    {rgb(0xd5, 0x5e, 0x00), {8, 4, 0, 0}},
    {rgb(0x00, 0x9e, 0x73), {2, 3, 0, 0}},
    {rgb(0xcc, 0x79, 0xa7), {9, 3, 2, 3}},
    {rgb(0xe6, 0x9f, 0x00), {4, 4, 0, 0}},
    {rgb(0x56, 0xb4, 0xe9), {12, 3, 2, 3}},
}};

struct Point {
    double x, y;
};

// Records in pixels of the chart's area. A pixel coordinate becomes the
// portion that a replay at this size maps back into the same pixel: the
// replay truncates, so a whole pixel must not come out a hair below itself.
class Pen {
public:
    Pen(DrawingContext& context, ChartSize size)
        : context_(context)
        , width_(std::max(1, size.width))
        , height_(std::max(1, size.height))
    {
    }

    float px(double x) const { return static_cast<float>((x + 1e-3) / width_); }
    float py(double y) const { return static_cast<float>((y + 1e-3) / height_); }

    void line(Point a, Point b)
    {
        DRAW_LINE(context_, {.end_x = px(b.x), .end_y = py(b.y), .start_x = px(a.x), .start_y = py(a.y)});
    }

    void text(const std::string& utf8, Point top_left)
    {
        // The paint list is code page 1252; a character it has no code for
        // becomes '?'.
        WRITE_TEXT(context_, to_ansi(utf8), TextPoint {px(top_left.x), py(top_left.y)});
    }

    DrawingContext& context() { return context_; }

private:
    DrawingContext& context_;
    double width_, height_;
};

// The part of the segment inside the box (Liang and Barsky), or false.
bool clip(Point& a, Point& b, const PixelBox& box)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const std::array<double, 4> p {-dx, dx, -dy, dy};
    const std::array<double, 4> q {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    b = {a.x + t1 * dx, a.y + t1 * dy};
    a = {a.x + t0 * dx, a.y + t0 * dy};
    return true;
}

// Draws a polyline's pieces in a dash pattern that runs on across them.
class DashedLine {
public:
    DashedLine(Pen& pen, const std::vector<int>& dashes)
        : pen_(pen)
        , dashes_(dashes)
    {
    }

    void segment(Point a, Point b)
    {
        if (dashes_.empty()) {
            pen_.line(a, b);
            return;
        }
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        double done = 0;
        while (done < length) {
            const double step = std::min(left_ - 0.0, length - done);
            const Point from {a.x + (b.x - a.x) * done / length, a.y + (b.y - a.y) * done / length};
            const double until = done + step;
            const Point to {a.x + (b.x - a.x) * until / length, a.y + (b.y - a.y) * until / length};
            if (index_ % 2 == 0)
                pen_.line(from, to);
            done = until;
            left_ -= step;
            if (left_ <= 0) {
                index_ = (index_ + 1) % dashes_.size();
                left_ = dashes_[index_];
            }
        }
    }

private:
    Pen& pen_;
    const std::vector<int>& dashes_;
    std::size_t index_ = 0;
    double left_ = dashes_.empty() ? 0 : dashes_[0];
};

void draw_series(Pen& pen, const detail::Layout& l, const Series& series, const SeriesPen& style)
{
    NEW_PEN(pen.context(), style.rgb);
    DashedLine dashed(pen, style.dashes);
    const ChartGeometry& g = l.geometry;
    const std::size_t n = std::min(series.x.size(), series.y.size());
    for (std::size_t i = 1; i < n; ++i) {
        Point a {pixel_of_x(g, series.x[i - 1]), pixel_of_y(g, series.y[i - 1])};
        Point b {pixel_of_x(g, series.x[i]), pixel_of_y(g, series.y[i])};
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            continue;
        if (clip(a, b, g.plot))
            dashed.segment(a, b);
    }
}

// The label's top, so that its digits sit centred on row y.
double centred_top(const detail::Layout& l, double y)
{
    return y - l.text_pixels * 0.56;
}

void draw_axes(Pen& pen, const detail::Layout& l, const Chart& chart)
{
    const ChartGeometry& g = l.geometry;
    const PixelBox& p = g.plot;
    // Grid lines at the labelled ticks, under everything else.
    NEW_PEN(pen.context(), grid_grey);
    for (const Tick& t : l.x_ticks)
        if (!t.label.empty())
            pen.line({pixel_of_x(g, t.value), p.top}, {pixel_of_x(g, t.value), p.bottom});
    for (const Tick& t : l.y_ticks)
        if (!t.label.empty())
            pen.line({p.left, pixel_of_y(g, t.value)}, {p.right, pixel_of_y(g, t.value)});

    NEW_PEN(pen.context(), black);
    for (const Tick& t : l.x_ticks) {
        const double x = pixel_of_x(g, t.value);
        const double length = t.label.empty() ? l.tick_length / 2 : l.tick_length;
        pen.line({x, p.bottom}, {x, p.bottom + length});
        if (!t.label.empty())
            pen.text(t.label, {x - detail::text_width(t.label, l.text_pixels) / 2, p.bottom + l.tick_length + 1});
    }
    for (const Tick& t : l.y_ticks) {
        const double y = pixel_of_y(g, t.value);
        const double length = t.label.empty() ? l.tick_length / 2 : l.tick_length;
        pen.line({p.left - length, y}, {p.left, y});
        if (!t.label.empty())
            pen.text(t.label,
                {p.left - l.tick_length - l.gap - detail::text_width(t.label, l.text_pixels), centred_top(l, y)});
    }
    const std::string x_title = axis_title(chart.x_axis);
    pen.text(x_title,
        {(p.left + p.right) / 2 - detail::text_width(x_title, l.text_pixels) / 2,
            p.bottom + l.tick_length + 1 + l.line_height});
    // The paint list has no turned text: the y title stands above its axis.
    pen.text(axis_title(chart.y_axis),
        {std::max(1.0, p.left - l.tick_length - l.gap), p.top - l.line_height - l.text_pixels / 2});
}

// Each label beside the top of its line, moved down a row where it would
// run into the label before it.
void draw_markers(Pen& pen, const detail::Layout& l, const Chart& chart)
{
    const ChartGeometry& g = l.geometry;
    std::vector<double> row_ends;
    NEW_PEN(pen.context(), marker_grey);
    for (const Marker& m : chart.markers) {
        const double x = pixel_of_x(g, m.x);
        if (!(x >= g.plot.left && x <= g.plot.right))
            continue;
        pen.line({x, g.plot.top}, {x, g.plot.bottom});
        const double width = detail::text_width(m.label, l.text_pixels);
        // Labels near the right side go to the left of their line.
        const double left = x + l.gap + width <= g.plot.right ? x + l.gap : x - l.gap - width;
        std::size_t row = 0;
        while (row < row_ends.size() && row_ends[row] > left)
            ++row;
        if (row == row_ends.size())
            row_ends.push_back(0);
        row_ends[row] = left + width + l.gap;
        pen.text(m.label, {left, g.plot.top + 2 + static_cast<double>(row) * l.line_height});
    }
}

void draw_legend(Pen& pen, const detail::Layout& l, const Chart& chart)
{
    const PixelBox& p = l.geometry.plot;
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const double row = p.top + static_cast<double>(i) * l.line_height * 1.2;
        const double y = row + l.line_height / 2;
        const SeriesPen style = series_pen(i);
        NEW_PEN(pen.context(), style.rgb);
        DashedLine dashed(pen, style.dashes);
        dashed.segment({l.legend_left, y}, {l.legend_left + l.swatch_length, y});
        pen.text(chart.series[i].name, {l.legend_left + l.swatch_length + l.gap, centred_top(l, y)});
    }
}

} // namespace

std::string axis_title(const Axis& axis)
{
    return axis.unit.empty() ? axis.quantity : axis.quantity + " (" + axis.unit + ")";
}

SeriesPen series_pen(std::size_t n)
{
    const PenRow& row = pens[n % pens.size()];
    SeriesPen pen {row.rgb, {}};
    for (int d : row.dashes)
        if (d > 0)
            pen.dashes.push_back(d);
    // Past the palette the colours come round again, the k-th time with the
    // dashes of the colour k places on, so that no two of the first 36 pens agree.
    if (const std::size_t round = n / pens.size(); round > 0) {
        pen.dashes.clear();
        for (int d : pens[(n + round) % pens.size()].dashes)
            if (d > 0)
                pen.dashes.push_back(d);
    }
    return pen;
}

void draw_chart(DrawingContext& context, const Chart& chart, ChartSize size, const ChartFonts& fonts)
{
    const detail::Layout l = detail::chart_layout(chart, size, fonts);
    Pen pen(context, size);
    const double padding = 6;
    if (l.title) {
        NEW_FONT(context, to_ansi(fonts.face), fonts.title_points, true);
        pen.text(chart.title, {padding, padding});
    }
    NEW_FONT(context, to_ansi(fonts.face), fonts.points, false);
    draw_axes(pen, l, chart);
    draw_markers(pen, l, chart);
    for (std::size_t i = 0; i < chart.series.size(); ++i)
        draw_series(pen, l, chart.series[i], series_pen(i));
    // The frame over the curves' ends, so that it stays one clean line.
    const PixelBox& p = l.geometry.plot;
    NEW_PEN(context, black);
    pen.line({p.left, p.top}, {p.right, p.top});
    pen.line({p.right, p.top}, {p.right, p.bottom});
    pen.line({p.right, p.bottom}, {p.left, p.bottom});
    pen.line({p.left, p.bottom}, {p.left, p.top});
    draw_legend(pen, l, chart);
    for (std::size_t i = 0; i < l.footnote_lines.size(); ++i)
        pen.text(l.footnote_lines[i],
            {padding, size.height - padding - static_cast<double>(l.footnote_lines.size() - i) * l.line_height});
}

} // namespace plot
