/*
 * Reads a thickness in centimetres from text: the unit is cut off the end, the rest read as a
 * number and scaled, so "2 mm" gives 2 × 0.1 = 0.2.
 */
#include "material/thickness.h"

#include "material/numbers.h"

#include <array>
#include <cmath>

namespace material {

namespace {

struct Unit {
    std::string_view name;
    double cm;
};

// The first match wins, so "m" must stay last: "2 mm" ends in it too, and would leave "2 m", which
// is no number.
constexpr std::array<Unit, 6> units {{
    {"mm", 0.1},
    {"cm", 1},
    {"um", 1e-4},
    {"\u00b5m", 1e-4}, // the micro sign
    {"\u03bcm", 1e-4}, // the Greek small letter mu
    {"m", 100},
}};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<double> read_thickness_cm(std::string_view text, BareThickness bare)
{
    text = trimmed(text);
    double factor = 1;
    bool unit_found = false;
    for (const Unit& unit : units)
        if (text.size() > unit.name.size() && text.ends_with(unit.name)) {
            factor = unit.cm;
            text = trimmed(text.substr(0, text.size() - unit.name.size()));
            unit_found = true;
            break;
        }
    // A number without a unit is either refused here or, with the factor still 1, taken as
    // centimetres.
    if (!unit_found && bare == BareThickness::refused)
        return std::nullopt;
    const NumberReading number = read_number(text, NumberSyntax::argument);
    if (number.status != NumberStatus::ok || !std::isfinite(number.value))
        return std::nullopt;
    return number.value * factor;
}

} // namespace material
