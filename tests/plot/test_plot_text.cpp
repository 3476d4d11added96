// A chart's texts outside the picture: the CSV of its series and what a
// screen reader says for it.

#include "plot/csv.h"
#include "plot/description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace plot;

// Compares the text made from chart data with exact strings. The Csv tests pass columns of a name,
// a unit and values to columns_csv and check the header, number format, quoting and uneven
// lengths. The ChartText tests pass a chart and an optional reference x to chart_text, which
// returns a short name and a one-line description; they vary titles, scales, units and the
// reference to show which clauses appear.
TEST(Csv, HeaderWithUnitsThenOneRowPerPoint)
{
    const std::vector<double> x {0.5, 1.798, 20}, t {0.999, 0.12345678901234566, 1e-7};
    const CsvColumn columns[] = {{"wavelength", "Å", x}, {"transmission", "", t}};
    EXPECT_EQ(columns_csv(columns),
        "wavelength (Å),transmission\n"
        "0.5,0.999\n"
        "1.798,0.12345678901234566\n"
        "20,1e-07\n");
}

TEST(Csv, NumbersReadBackExactly)
{
    // The values include ones with no short decimal form, such as 1.0 / 3, and extreme exponents.
    // All are zero or normal doubles, because std::stod can throw on subnormal ones.
    const std::vector<double> values {0.1, 1.0 / 3, 7.112, -2.5e-300, 6.02214076e23, 1 - 1e-9, 0};
    const CsvColumn column[] = {{"y", "", values}};
    std::istringstream in(columns_csv(column));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "y");
    for (double v : values) {
        ASSERT_TRUE(std::getline(in, line));
        // Exact equality is intended: a tolerance would hide digits lost in writing.
        EXPECT_EQ(std::stod(line), v) << line;
    }
    // These are compared as text because NaN is unequal even to itself, so the read-back check
    // above could not pass for it.
    const std::vector<double> not_finite {NAN, INFINITY, -INFINITY};
    const CsvColumn odd[] = {{"y", "", not_finite}};
    EXPECT_EQ(columns_csv(odd), "y\nnan\ninf\n-inf\n");
}

TEST(Csv, ShortColumnsAndFieldsThatNeedQuotes)
{
    // y runs out after one row, and the later rows keep their comma with an empty field, so the
    // columns stay aligned.
    const std::vector<double> x {1, 2, 3}, y {4};
    // The second name holds a comma and quotes, so its whole header field, unit included, is
    // quoted and the inner quotes are doubled.
    const CsvColumn columns[] = {{"energy", "keV", x}, {"μ/ρ, \"total\"", "cm2/g", y}};
    EXPECT_EQ(columns_csv(columns), "energy (keV),\"μ/ρ, \"\"total\"\" (cm2/g)\"\n1,4\n2,\n3,\n");
    EXPECT_EQ(columns_csv({}), "\n");
}

namespace {

Chart neutron_chart()
{
    Chart c;
    c.x_axis = {"Wavelength", "Å", Scale::linear, 0.5, 20};
    c.y_axis = {"Transmission", "", Scale::linear, 0, 1};
    // Both curves have a point at 1.798, so a reference there reads a stored value: 0.95123456
    // appears as 0.951235, six significant digits.
    c.series = {{"absorption", {0.5, 1.798, 20}, {0.99, 0.95123456, 0.5}}, {"all", {0.5, 1.798, 20}, {0.9, 0.8, 0.3}}};
    return c;
}

} // namespace

TEST(ChartText, NameAndOneLineDescription)
{
    struct Case {
        const char* what;
        Chart chart;
        std::optional<double> reference;
        std::string name, description;
    };
    // A title replaces the name but leaves the description's opening alone. With one curve the
    // count is dropped, and with no series name the value stands bare.
    Chart titled = neutron_chart();
    titled.title = "Gd2O3, 1 mm";
    titled.series.resize(1);
    titled.series[0].name.clear();
    Chart xray;
    xray.x_axis = {"Energy", "keV", Scale::logarithmic, 1, 100};
    xray.y_axis = {"Transmission", "", Scale::logarithmic, 1e-6, 1};
    // Two points share x = 7.112, the step of an edge. The readout must take the later one, 0.05,
    // not 0.5.
    xray.series = {{"Fe", {1, 7.112, 7.112, 100}, {1e-6, 0.5, 0.05, 0.99}}};
    xray.markers = {{7.112, "Fe K 7.112 keV"}};
    Chart contrast;
    contrast.x_axis = {"D2O volume fraction", "", Scale::linear, 0, 1};
    contrast.y_axis = {"SLD", "1e-6/Å^2", Scale::linear, -1, 7};
    // The reference 0.5 lies between the two points, so the value is interpolated: (-0.56 + 6.36)
    // / 2 = 2.9.
    contrast.series = {{"solvent", {0, 1}, {-0.56, 6.36}}};
    const Case cases[] = {
        {"two curves at the reference wavelength",
            neutron_chart(),
            1.798,
            "Transmission against wavelength",
            "Transmission against wavelength from 0.5 to 20 Å; 2 curves: absorption, all; at 1.798 Å: absorption "
            "0.951235, all 0.8."},
        {"one unnamed curve with a title",
            titled,
            1.798,
            "Gd2O3, 1 mm",
            "Transmission against wavelength from 0.5 to 20 Å; at 1.798 Å: 0.951235."},
        {"no reference",
            neutron_chart(),
            std::nullopt,
            "Transmission against wavelength",
            "Transmission against wavelength from 0.5 to 20 Å; 2 curves: absorption, all."},
        {"a reference off the axis",
            neutron_chart(),
            30.0,
            "Transmission against wavelength",
            "Transmission against wavelength from 0.5 to 20 Å; 2 curves: absorption, all."},
        {"log axes, an edge and its upper side",
            xray,
            7.112,
            "Transmission against energy",
            "Transmission against energy from 1 to 100 keV, both axes logarithmic; at 7.112 keV: Fe 0.05; marked: Fe "
            "K 7.112 keV."},
        {"a formula as the quantity, a unitless axis",
            contrast,
            0.5,
            "SLD against D2O volume fraction",
            "SLD against D2O volume fraction from 0 to 1; at 0.5: solvent 2.9 1e-6/Å^2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartText text = chart_text(c.chart, c.reference);
        EXPECT_EQ(text.name, c.name);
        EXPECT_EQ(text.description, c.description);
        EXPECT_EQ(text.description.find('\n'), std::string::npos);
    }
}

TEST(ChartText, ASeriesThatDoesNotReachTheReferenceSaysSo)
{
    Chart c = neutron_chart();
    // The curve now starts at 5 while the axis still covers 1.798. The reference clause therefore
    // stays, and this curve is reported as having no value instead of being extrapolated or left
    // out.
    c.series[1].x = {5, 20};
    c.series[1].y = {0.5, 0.4};
    EXPECT_EQ(chart_text(c, 1.798).description,
        "Transmission against wavelength from 0.5 to 20 Å; 2 curves: absorption, all; at 1.798 Å: absorption 0.951235, "
        "all no value.");
}
