/*
 * Puts a chart into words: a short name and a one-sentence description built up clause by clause.
 * chart_text starts from the axes' quantities and the x range, then appends the curves' names,
 * their values at a reference x and the markers' labels, each only where it applies. The helpers
 * before it shape numbers, units and quantity names to fit into the sentence.
 */
#include "plot/description.h"

#include "plot/chart_geometry.h"

#include "base/number_text.h"

#include <cctype>
#include <cmath>

namespace plot {

namespace {

// Six significant digits, as the sheet and the readout write their numbers.
std::string number_text(double v)
{
    return base::significant(v, 6);
}

std::string with_unit(double v, const std::string& unit)
{
    const std::string number = number_text(v);
    return unit.empty() ? number : number + " " + unit;
}

// "Wavelength" in the middle of a sentence: "wavelength". A word whose
// capital is not followed by a small letter ("X-ray", "D2O", "UV") is a
// name or a formula and keeps it.
std::string in_sentence(const std::string& quantity)
{
    // The casts matter: a byte of a UTF-8 character can be a negative char, which the character
    // functions do not accept.
    if (quantity.size() < 2 || !std::isupper(static_cast<unsigned char>(quantity[0]))
        || !std::islower(static_cast<unsigned char>(quantity[1])))
        return quantity;
    std::string s = quantity;
    s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

std::string scale_words(const Chart& chart)
{
    const bool x_log = chart.x_axis.scale == Scale::logarithmic, y_log = chart.y_axis.scale == Scale::logarithmic;
    if (x_log && y_log)
        return ", both axes logarithmic";
    if (x_log)
        return ", logarithmic in " + in_sentence(chart.x_axis.quantity);
    if (y_log)
        return ", logarithmic in " + in_sentence(chart.y_axis.quantity);
    return "";
}

} // namespace

ChartText chart_text(const Chart& chart, std::optional<double> reference_x)
{
    const Axis &x = chart.x_axis, &y = chart.y_axis;
    ChartText t;
    t.name = !chart.title.empty() ? chart.title : y.quantity + " against " + in_sentence(x.quantity);
    std::string& d = t.description;
    d = y.quantity + " against " + in_sentence(x.quantity) + " from " + number_text(x.low) + " to "
        + with_unit(x.high, x.unit) + scale_words(chart);
    if (chart.series.size() > 1) {
        d += "; " + std::to_string(chart.series.size()) + " curves";
        for (std::size_t i = 0; i < chart.series.size(); ++i)
            d += (i == 0 ? ": " : ", ") + chart.series[i].name;
    }
    // Both ends of the axis count as inside; a NaN reference fails the comparisons and drops the
    // whole clause.
    if (reference_x && *reference_x >= x.low && *reference_x <= x.high && !chart.series.empty()) {
        d += "; at " + with_unit(*reference_x, x.unit) + ":";
        for (std::size_t i = 0; i < chart.series.size(); ++i) {
            const Series& s = chart.series[i];
            // Empty where the reference lies outside this curve's own points, which may cover less
            // than the axis; the curve then reads "no value" and still keeps its place in the
            // list.
            const std::optional<double> v = series_value_at(s, *reference_x);
            d += i == 0 ? " " : ", ";
            // A lone curve without a name gives its value alone.
            if (chart.series.size() > 1 || !s.name.empty())
                d += s.name + " ";
            d += v ? with_unit(*v, y.unit) : "no value";
        }
    }
    if (!chart.markers.empty()) {
        d += "; marked: ";
        for (std::size_t i = 0; i < chart.markers.size(); ++i)
            d += (i == 0 ? "" : ", ") + chart.markers[i].label;
    }
    d += ".";
    return t;
}

} // namespace plot
