// The chart: its geometry with the pointer's readout beside its inverse, and
// what it records, read back from the SVG a paint list becomes.

#include "plot/chart.h"
#include "plot/chart_geometry.h"
#include "toolkit/svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

using namespace plot;

namespace {

// A small transmission chart of the kind the calculator draws.
Chart transmission_chart(Scale x_scale = Scale::linear)
{
    Chart c;
    c.title = "Fe, 1 mm";
    c.footnote = "Free-atom bound cross-sections: no Bragg edges.";
    c.x_axis = {"Wavelength", "Å", x_scale, 0.5, 20};
    c.y_axis = {"Transmission", "", Scale::linear, 0, 1};
    Series absorption {"absorption", {}, {}}, all {"all", {}, {}};
    for (int i = 0; i <= 50; ++i) {
        const double x = 0.5 + 19.5 * i / 50;
        absorption.x.push_back(x);
        absorption.y.push_back(std::exp(-0.05 * x));
        all.x.push_back(x);
        all.y.push_back(std::exp(-0.08 * x));
    }
    c.series = {absorption, all};
    c.markers = {{1.798, "1.798 Å"}};
    return c;
}

struct SvgText {
    double x, y;
    std::string text;
};

std::string unescaped(std::string s)
{
    const std::pair<std::string, std::string> entities[]
        = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, c] : entities)
        for (std::size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1))
            s.replace(at, entity.size(), c);
    return s;
}

std::vector<SvgText> texts_of(const std::string& svg)
{
    std::vector<SvgText> out;
    const std::regex text(R"re(<text x="([-0-9.]+)" y="([-0-9.]+)"[^>]*>([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), unescaped((*it)[3])});
    return out;
}

struct SvgLine {
    double x1, y1, x2, y2;
    std::string stroke;
};

std::vector<SvgLine> lines_of(const std::string& svg)
{
    std::vector<SvgLine> out;
    const std::regex line(
        R"re(<line x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)" stroke="(#[0-9a-f]+)"/>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return out;
}

const SvgText* find_text(const std::vector<SvgText>& texts, const std::string& want)
{
    for (const SvgText& t : texts)
        if (t.text == want)
            return &t;
    return nullptr;
}

// The SVG colour of a paint list colour (0x00BBGGRR).
std::string svg_colour(int rgb)
{
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return colour;
}

std::string svg_of(const Chart& chart, ChartSize size)
{
    toolkit::DrawingContext context;
    context.recording = true;
    draw_chart(context, chart, size);
    return toolkit::paint_list_to_svg(context.list, size.width, size.height);
}

} // namespace

TEST(ChartGeometry, PixelsAndDataAreInversesOnBothScales)
{
    for (Scale scale : {Scale::linear, Scale::logarithmic}) {
        SCOPED_TRACE(scale == Scale::linear ? "linear" : "logarithmic");
        Chart chart = transmission_chart(scale);
        chart.y_axis.scale = scale;
        chart.y_axis.low = 1e-3;
        const ChartGeometry g = chart_geometry(chart, {640, 400});
        ASSERT_LT(g.plot.left, g.plot.right);
        ASSERT_LT(g.plot.top, g.plot.bottom);
        // The axis ends are the frame's edges.
        EXPECT_DOUBLE_EQ(pixel_of_x(g, 0.5), g.plot.left);
        EXPECT_NEAR(pixel_of_x(g, 20), g.plot.right, 1e-9);
        EXPECT_NEAR(pixel_of_y(g, 1e-3), g.plot.bottom, 1e-9);
        EXPECT_NEAR(pixel_of_y(g, 1), g.plot.top, 1e-9);
        for (double x : {0.5, 0.7, 1.798, 4.0, 10.0, 19.99, 20.0}) {
            const std::optional<double> back = x_at_pixel(g, pixel_of_x(g, x));
            ASSERT_TRUE(back.has_value()) << x;
            EXPECT_NEAR(*back, x, 1e-12 * x);
        }
        for (double px = g.plot.left; px <= g.plot.right; px += 7.25)
            EXPECT_NEAR(pixel_of_x(g, *x_at_pixel(g, px)), px, 1e-9);
        for (double py = g.plot.top; py <= g.plot.bottom; py += 3.5)
            EXPECT_NEAR(pixel_of_y(g, *y_at_pixel(g, py)), py, 1e-9);
        // Larger x to the right, larger y upwards.
        EXPECT_LT(pixel_of_x(g, 1), pixel_of_x(g, 2));
        EXPECT_GT(pixel_of_y(g, 0.1), pixel_of_y(g, 0.2));
        // Off the plot there is nothing to read.
        EXPECT_FALSE(x_at_pixel(g, g.plot.left - 0.5));
        EXPECT_FALSE(x_at_pixel(g, g.plot.right + 0.5));
        EXPECT_FALSE(x_at_pixel(g, NAN));
        EXPECT_FALSE(y_at_pixel(g, g.plot.top - 0.5));
        EXPECT_FALSE(y_at_pixel(g, g.plot.bottom + 0.5));
    }
}

TEST(ChartGeometry, ValuesBetweenPointsAndAtASteps)
{
    // A step at x = 2: two points there, the lower side first.
    const Series s {"edge", {1, 2, 2, 3}, {10, 20, 40, 50}};
    struct Case {
        double x;
        std::optional<double> want;
    };
    const Case cases[] = {{1, 10},
        {1.5, 15},
        {1.999, 19.99},
        {2, 40},
        {2.5, 45},
        {3, 50},
        {0.999, std::nullopt},
        {3.001, std::nullopt},
        {NAN, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const std::optional<double> v = series_value_at(s, c.x);
        ASSERT_EQ(v.has_value(), c.want.has_value());
        if (v) {
            EXPECT_NEAR(*v, *c.want, 1e-12);
        }
    }
    EXPECT_FALSE(series_value_at(Series {}, 1));
}

TEST(ChartGeometry, TheReadoutIsEachSeriesUnderThePointer)
{
    const Chart chart = transmission_chart();
    const ChartGeometry g = chart_geometry(chart, {640, 400});
    const double px = pixel_of_x(g, 4.0);
    const std::optional<Readout> r = readout_at(chart, g, px);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->x, 4.0, 1e-9);
    ASSERT_EQ(r->y.size(), 2u);
    // Between the points the line, which lies within 1e-4 of the curve here.
    EXPECT_NEAR(*r->y[0], std::exp(-0.05 * 4), 1e-4);
    EXPECT_NEAR(*r->y[1], std::exp(-0.08 * 4), 1e-4);
    EXPECT_FALSE(readout_at(chart, g, g.plot.left - 1));
}

// A tiny picture still has a plot to map, if not room for its texts.
TEST(ChartGeometry, APictureTooSmallStillHasAPlot)
{
    const ChartGeometry g = chart_geometry(transmission_chart(), {20, 10});
    EXPECT_GE(g.plot.right - g.plot.left, 1);
    EXPECT_GE(g.plot.bottom - g.plot.top, 1);
    EXPECT_TRUE(x_at_pixel(g, g.plot.left));
}

// The footnote and the title give way to the plot: the footnote whole and
// the title beside a plot of 18 lines of labels or more; on a shorter
// picture the footnote's first line alone, ending in "…", and then no
// title; and no footnote where even that would leave the plot under five
// lines, the plot then as tall as without one.
TEST(ChartSvg, AShortPictureCutsTheFootnoteAndTheTitleBeforeThePlot)
{
    Chart chart = transmission_chart();
    const std::string x(40, 'x'), y(40, 'y'), z(40, 'z');
    chart.footnote = x + " " + y + " " + z;
    Chart bare = chart;
    bare.footnote.clear();
    bare.title.clear();
    const double line = ChartFonts {}.points * 96.0 / 72.0 * 1.149;
    enum class Footnote { none, first_line, whole };
    struct Case {
        int height;
        Footnote footnote;
        bool title;
    } cases[] = {{150, Footnote::none, false},
        {300, Footnote::first_line, false},
        {360, Footnote::first_line, true},
        {400, Footnote::whole, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const ChartSize size {320, c.height};
        const std::vector<SvgText> texts = texts_of(svg_of(chart, size));
        EXPECT_EQ(find_text(texts, x) != nullptr, c.footnote == Footnote::whole);
        EXPECT_EQ(find_text(texts, y) != nullptr, c.footnote == Footnote::whole);
        EXPECT_EQ(find_text(texts, x + "…") != nullptr, c.footnote == Footnote::first_line);
        EXPECT_EQ(find_text(texts, chart.title) != nullptr, c.title);
        const auto height = [&](const Chart& ch) {
            const ChartGeometry g = chart_geometry(ch, size);
            return g.plot.bottom - g.plot.top;
        };
        if (c.footnote == Footnote::none) {
            EXPECT_EQ(height(chart), height(bare));
        } else if (c.footnote == Footnote::first_line && !c.title) {
            EXPECT_NEAR(height(chart), height(bare) - line, 1e-9);
            EXPECT_LT(height(chart), 18 * line);
        }
        EXPECT_GE(height(chart), c.footnote == Footnote::whole || c.title ? 18 * line : 5 * line);
    }
}

TEST(ChartSvg, AxesTicksTitlesLegendMarkersAndFootnote)
{
    const Chart chart = transmission_chart();
    const ChartSize size {640, 400};
    const std::string svg = svg_of(chart, size);
    const std::vector<SvgText> texts = texts_of(svg);
    const ChartGeometry g = chart_geometry(chart, size);

    // The frame: four black lines along the plot's edges.
    const std::vector<SvgLine> lines = lines_of(svg);
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1.0; };
    int frame = 0;
    for (const SvgLine& l : lines)
        if (l.stroke == "#000000"
            && ((near(l.y1, g.plot.bottom) && near(l.y2, g.plot.bottom) && std::abs(l.x2 - l.x1) > 400)
                || (near(l.x1, g.plot.left) && near(l.x2, g.plot.left) && std::abs(l.y2 - l.y1) > 200)))
            ++frame;
    EXPECT_EQ(frame, 2) << "the bottom and left edges of the frame";

    // The x ticks' labels under their ticks, centred on them; the y ticks'
    // left of the frame, on their rows.
    for (const char* label : {"5", "10", "15", "20"}) {
        const SvgText* t = find_text(texts, label);
        ASSERT_TRUE(t) << label;
        EXPECT_GT(t->y, g.plot.bottom);
        EXPECT_NEAR(t->x + 3, pixel_of_x(g, std::stod(label)), 4) << label;
    }
    for (const char* label : {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}) {
        const SvgText* t = find_text(texts, label);
        ASSERT_TRUE(t) << label;
        EXPECT_LT(t->x, g.plot.left);
        EXPECT_NEAR(t->y - 4, pixel_of_y(g, std::stod(label)), 4) << label;
    }
    // A tick line under each x label.
    for (double v : {5.0, 10.0, 15.0, 20.0}) {
        bool ticked = false;
        for (const SvgLine& l : lines)
            ticked |= l.stroke == "#000000" && near(l.x1, pixel_of_x(g, v)) && near(l.x2, l.x1)
                && near(l.y1, g.plot.bottom + 0.5) && l.y2 > l.y1;
        EXPECT_TRUE(ticked) << v;
    }

    // Titles with their units, in UTF-8 in the picture.
    const SvgText* x_title = find_text(texts, "Wavelength (Å)");
    ASSERT_TRUE(x_title);
    EXPECT_GT(x_title->y, find_text(texts, "5")->y);
    const SvgText* y_title = find_text(texts, "Transmission");
    ASSERT_TRUE(y_title);
    EXPECT_LT(y_title->y, g.plot.top);
    EXPECT_TRUE(find_text(texts, "Fe, 1 mm"));
    const SvgText* footnote = find_text(texts, "Free-atom bound cross-sections: no Bragg edges.");
    ASSERT_TRUE(footnote);
    EXPECT_GT(footnote->y, x_title->y);

    // The legend right of the plot, one entry per series, each beside a
    // swatch in its series' colour.
    const SvgText* first = find_text(texts, "absorption");
    const SvgText* second = find_text(texts, "all");
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->x, g.plot.right);
    EXPECT_GT(second->y, first->y);
    EXPECT_NE(series_pen(0).rgb, series_pen(1).rgb);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string colour = svg_colour(series_pen(i).rgb);
        bool swatch = false, curve = false;
        for (const SvgLine& l : lines) {
            swatch |= l.stroke == colour && l.x1 > g.plot.right;
            curve |= l.stroke == colour && l.x1 >= g.plot.left && l.x2 <= g.plot.right + 1;
        }
        EXPECT_TRUE(swatch) << i;
        EXPECT_TRUE(curve) << i;
    }

    // The marker: a line across the plot at its x, its label at its top.
    const SvgText* marker = find_text(texts, "1.798 Å");
    ASSERT_TRUE(marker);
    EXPECT_NEAR(marker->x, pixel_of_x(g, 1.798) + 4, 2);
    bool marker_line = false;
    for (const SvgLine& l : lines)
        marker_line |= near(l.x1, pixel_of_x(g, 1.798)) && near(l.x2, l.x1) && near(l.y1, g.plot.top + 0.5)
            && near(l.y2, g.plot.bottom + 0.5);
    EXPECT_TRUE(marker_line);
}

// Every stroke of a curve stays inside the frame, however far its points
// run past the axes; on a logarithmic axis a point at 0 is left out.
TEST(ChartSvg, CurvesAreClippedAtTheFrame)
{
    Chart chart = transmission_chart();
    chart.y_axis = {"Transmission", "", Scale::logarithmic, 0.5, 0.9};
    chart.series.push_back({"zero", {1, 2, 3}, {0, 0.7, 0}});
    const ChartSize size {500, 300};
    const std::string svg = svg_of(chart, size);
    const ChartGeometry g = chart_geometry(chart, size);
    std::map<std::string, int> strokes_by_colour;
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const std::string colour = svg_colour(series_pen(i).rgb);
        for (const SvgLine& l : lines_of(svg)) {
            if (l.stroke != colour || l.x1 > g.plot.right + 1)
                continue; // the legend's swatch
            ++strokes_by_colour[colour];
            // Through the centres of the frame's pixels at most.
            for (double x : {l.x1, l.x2})
                EXPECT_TRUE(x >= std::floor(g.plot.left) + 0.5 && x <= std::floor(g.plot.right) + 0.5) << x;
            for (double y : {l.y1, l.y2})
                EXPECT_TRUE(y >= std::floor(g.plot.top) + 0.5 && y <= std::floor(g.plot.bottom) + 0.5) << y;
        }
    }
    // The two exponentials cross the band; the series through 0 has no stroke.
    EXPECT_EQ(strokes_by_colour.size(), 2u);
}

// Labels of markers close together take rows one under another; a marker
// near the right side has its label on the left of its line; a character
// the paint list's code page lacks shows as '?'.
TEST(ChartSvg, MarkerLabelsKeepClearOfEachOther)
{
    Chart chart = transmission_chart();
    chart.markers = {{7.0, "Fe K 7.112 keV"}, {7.3, "Cu Kα 8.04 keV"}, {19.5, "far right"}};
    const ChartSize size {640, 400};
    const std::vector<SvgText> texts = texts_of(svg_of(chart, size));
    const ChartGeometry g = chart_geometry(chart, size);
    const SvgText* first = find_text(texts, "Fe K 7.112 keV");
    const SvgText* second = find_text(texts, "Cu K? 8.04 keV");
    const SvgText* right = find_text(texts, "far right");
    ASSERT_TRUE(first && second && right);
    EXPECT_GT(second->y, first->y + 10);
    EXPECT_LT(right->x, pixel_of_x(g, 19.5));
    EXPECT_NEAR(first->y, right->y, 0.01);
}

// An axis with no extent has nothing to map: no ticks and no curve, and
// nothing drawn off the picture.
TEST(ChartSvg, AnEmptyAxisDrawsNoCurve)
{
    Chart chart = transmission_chart();
    chart.x_axis.high = chart.x_axis.low;
    chart.series.resize(1);
    chart.series[0].name = "first";
    const std::string svg = svg_of(chart, {320, 200});
    const ChartGeometry g = chart_geometry(chart, {320, 200});
    for (const SvgLine& l : lines_of(svg)) {
        if (l.stroke == svg_colour(series_pen(0).rgb)) {
            EXPECT_GT(l.x1, g.plot.right) << "only the legend's swatch is in the series' colour";
        }
        for (double v : {l.x1, l.x2, l.y1, l.y2})
            EXPECT_TRUE(v >= 0 && v <= 320) << v;
    }
    EXPECT_FALSE(find_text(texts_of(svg), "5"));
    EXPECT_TRUE(find_text(texts_of(svg), "Wavelength (Å)"));
}
