/*
 * Splits text such as "25 µm" into number and unit and converts it to the first unit in its
 * dimension's table, or says why it cannot. read_quantity trims the blanks, has number_end find
 * the split, reads the number and looks the unit up through units_of. A failure comes back as a
 * QuantityError, which quantity_error turns into a message and a suggested fix. Both use the same
 * tables, so the first row of each has to be the unit of scale 1.
 */
#include "input/units.h"

#include "base/escape.h"
#include "base/trim.h"

#include <algorithm>
#include <array>
#include <utility>

namespace material {

namespace {

// g/L for the gases, whose densities are most often given so; g/mL as
// chemists write a liquid's.
constexpr std::array<Unit, 6> density_units {
    {{"g/cm3", 1}, {"g/cm³", 1}, {"kg/m3", 1000, true}, {"kg/m³", 1000, true}, {"g/L", 1000, true}, {"g/mL", 1}}};
// The micro sign (U+00B5) and the Greek mu (U+03BC) look the same, and
// keyboards give either; "um" is for those that give neither.
constexpr std::array<Unit, 7> length_units {{{"cm", 1},
    {"mm", 10, true},
    {"\u00B5m", 1e4, true},
    {"\u03BCm", 1e4, true},
    {"um", 1e4, true},
    {"nm", 1e7, true},
    {"m", 100}}};
// The letter Å (U+00C5) and the Angstrom sign (U+212B).
constexpr std::array<Unit, 4> wavelength_units {{{"\u00C5", 1}, {"\u212B", 1}, {"A", 1}, {"nm", 10}}};
// With true the number is divided by the scale: 8048 eV is 8048 / 1000 = 8.048 keV. A double holds
// 1000 exactly but not 0.001, so dividing rounds only once.
constexpr std::array<Unit, 2> energy_units {{{"keV", 1}, {"eV", 1000, true}}};
constexpr std::array<Unit, 1> temperature_units {{{"K", 1}}};
constexpr std::array<Unit, 6> mass_units {
    {{"g", 1}, {"mg", 1000, true}, {"kg", 1000}, {"\u00B5g", 1e6, true}, {"\u03BCg", 1e6, true}, {"ug", 1e6, true}}};
// A year is the Julian year, 365.25 days. Minutes are "min": "m" is a metre.
constexpr std::array<Unit, 5> time_units {{{"s", 1}, {"min", 60}, {"h", 3600}, {"d", 86400}, {"y", 31557600}}};
// A curie is 3.7e10 Bq exactly.
constexpr std::array<Unit, 11> activity_units {{{"Bq", 1},
    {"kBq", 1e3},
    {"MBq", 1e6},
    {"GBq", 1e9},
    {"Ci", 3.7e10},
    {"mCi", 3.7e7},
    {"\u00B5Ci", 3.7e4},
    {"\u03BCCi", 3.7e4},
    {"uCi", 3.7e4},
    {"nCi", 37},
    {"pCi", 0.037}}};

// The order in which quantity_error searches, where the first match is named: "nm" is both a
// length and a wavelength, and given as an energy it is reported as a length.
constexpr std::array<Dimension, 8> dimensions {Dimension::density,
    Dimension::length,
    Dimension::wavelength,
    Dimension::energy,
    Dimension::mass,
    Dimension::time,
    Dimension::activity,
    Dimension::temperature};

std::string_view dimension_name(Dimension d)
{
    switch (d) {
    case Dimension::density:
        return "density";
    case Dimension::length:
        return "length";
    case Dimension::wavelength:
        return "wavelength";
    case Dimension::energy:
        return "energy";
    case Dimension::mass:
        return "mass";
    case Dimension::time:
        return "time";
    case Dimension::activity:
        return "activity";
    case Dimension::temperature:
        return "temperature";
    case Dimension::none:
        break;
    }
    return "";
}

// The size of the blank at i: base::QUANTITY_BLANKS are those around a
// quantity and between its number and unit.
std::size_t blank_at(std::string_view text, std::size_t i)
{
    // The result is 0 past the end and where no blank is, which ends the loops that step over
    // blanks by this size.
    return i < text.size() ? base::blank_prefix(text.substr(i), base::QUANTITY_BLANKS) : 0;
}

// Where text starts and ends without the blanks around it.
std::pair<std::size_t, std::size_t> trimmed_bounds(std::string_view text)
{
    // The subtraction needs trim to return a view into text, also when only blanks are there and
    // start has to equal end.
    const std::string_view body = base::trim(text, base::QUANTITY_BLANKS);
    const auto start = static_cast<std::size_t>(body.data() - text.data());
    return {start, start + body.size()};
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the number at the start of body ends: its digits, points, commas,
// signs and exponent. A word that starts with a letter ("inf", "abc") is
// taken whole up to a blank, for the number reader to accept or refuse.
std::size_t number_end(std::string_view body)
{
    std::size_t i = 0;
    // An empty body takes the branch for words and gives 0.
    const char first = body.empty() ? '\0' : body[0];
    if (!(digit(first) || first == '.' || first == ',' || first == '+' || first == '-')) {
        while (i < body.size() && blank_at(body, i) == 0)
            ++i;
        return i;
    }
    if (first == '+' || first == '-')
        ++i;
    while (i < body.size()) {
        const char c = body[i];
        if (digit(c) || c == '.' || c == ',') {
            ++i;
        } else if ((c == 'e' || c == 'E') && i + 1 < body.size()
            && (digit(body[i + 1])
                || ((body[i + 1] == '+' || body[i + 1] == '-') && i + 2 < body.size() && digit(body[i + 2])))) {
            // Steps over the e and the sign or digit after it. An e without a digit to follow
            // starts the unit instead: "1e-3cm" is split before "cm", and "8eV" before "eV".
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

std::string shown(std::string_view text)
{
    return base::quoted(text);
}

} // namespace

std::span<const Unit> units_of(Dimension d)
{
    switch (d) {
    case Dimension::density:
        return density_units;
    case Dimension::length:
        return length_units;
    case Dimension::wavelength:
        return wavelength_units;
    case Dimension::energy:
        return energy_units;
    case Dimension::mass:
        return mass_units;
    case Dimension::time:
        return time_units;
    case Dimension::activity:
        return activity_units;
    case Dimension::temperature:
        return temperature_units;
    case Dimension::none:
        break;
    }
    return {};
}

// Written apart from the tables, so a unit added there has to be added here too. Second spellings
// such as g/cm³ and um are left out.
std::string_view unit_list(Dimension d)
{
    switch (d) {
    case Dimension::density:
        return "g/cm3, kg/m3, g/L or g/mL";
    case Dimension::length:
        return "nm, µm, mm, cm or m";
    case Dimension::wavelength:
        return "Å, A or nm";
    case Dimension::energy:
        return "keV or eV";
    case Dimension::mass:
        return "g, mg, kg or µg";
    case Dimension::time:
        return "s, min, h, d or y";
    case Dimension::activity:
        return "Bq, kBq, MBq, GBq, Ci, mCi, µCi, nCi or pCi";
    case Dimension::temperature:
        return "K";
    case Dimension::none:
        break;
    }
    return "";
}

// A field not listed, Field::energy among them, gets Dimension::none, with which read_quantity
// takes a number alone.
Dimension dimension_of(Field field)
{
    switch (field) {
    case Field::density:
    case Field::h2o_density:
    case Field::d2o_density:
        return Dimension::density;
    case Field::thickness:
        return Dimension::length;
    case Field::wavelength:
        return Dimension::wavelength;
    case Field::temperature:
        return Dimension::temperature;
    default:
        return Dimension::none;
    }
}

// For "25 um" the number is "25", the blank is skipped, and 25 / 1e4 = 0.0025 cm is returned;
// "25um" gives the same.
QuantityReading read_quantity(std::string_view text, Dimension d, NumberSyntax syntax)
{
    const auto [start, end] = trimmed_bounds(text);
    if (start == end)
        return QuantityError {};
    const std::string_view body = text.substr(start, end - start);
    const std::size_t split = number_end(body);
    const std::string_view number = body.substr(0, split);
    std::size_t unit_start = split;
    while (std::size_t n = blank_at(body, unit_start))
        unit_start += n;
    const std::string_view unit = body.substr(unit_start);

    // A decimal comma is refused but explained: if the number reads with a point in its place, the
    // error carries the whole corrected text, "1.5 cm" for "1,5 cm". A number with a second comma,
    // as "1,234,567", gets the plain error.
    if (const std::size_t comma = number.find(','); comma != std::string_view::npos) {
        std::string point(number);
        point[comma] = '.';
        if (point.find(',') == std::string::npos && value_for_range(read_number(point, syntax))) {
            QuantityError e {QuantityFault::decimal_comma, characters(text.substr(0, start + comma)) + 1, {}, {}};
            e.corrected = std::string(body);
            // The number starts the body, so comma is the right index in both; only the column
            // needs start added.
            e.corrected[comma] = '.';
            return e;
        }
        return QuantityError {};
    }
    const NumberReading reading = read_number(number, syntax);
    const std::optional<double> n = value_for_range(reading);
    if (!n)
        return QuantityError {};
    // A reading with a fault may still have a value; one that is too small is refused here instead
    // of being passed on as that value.
    if (!reading && reading.error() == NumberFault::too_small)
        return QuantityError {QuantityFault::underflow, 0, {}, {}};
    // A bare number counts as being in the first unit. unit_given is false, so that a caller such
    // as read_thickness_cm can refuse it.
    if (unit.empty())
        return Quantity {*n, false};
    // Names have to match exactly, case included. Dimension::none has no rows, so with it any unit
    // ends as unknown_unit.
    for (const Unit& u : units_of(d))
        if (u.name == unit)
            return Quantity {u.divide ? *n / u.scale : *n * u.scale, true};
    return QuantityError {
        QuantityFault::unknown_unit, characters(text.substr(0, start + unit_start)) + 1, std::string(unit), {}};
}

// text has to be what read_quantity was given, because the message quotes it within the same
// trimmed bounds.
Diagnostic quantity_error(
    const QuantityError& reading, std::string_view text, Dimension d, std::string_view what, Field field)
{
    const auto [start, end] = trimmed_bounds(text);
    std::string message = std::string(what) + " " + shown(text.substr(start, end - start));
    std::string fix;
    switch (reading.fault) {
    case QuantityFault::not_a_number:
        message += " is not a number";
        // Dimension::none is tested first because its list is empty and has no first unit to name.
        fix = d == Dimension::none
            ? std::string("a number")
            : "a number in " + std::string(units_of(d)[0].name) + ", or with its unit: " + std::string(unit_list(d));
        break;
    case QuantityFault::underflow:
        fix = "a number of at least 1e-300, or 0";
        message += " is too small a number: it underflows to 0; give " + fix;
        break;
    case QuantityFault::decimal_comma:
        fix = base::escaped(reading.corrected);
        message += " has a decimal comma: write a point, " + shown(reading.corrected);
        break;
    case QuantityFault::unknown_unit: {
        Dimension other = Dimension::none;
        // Looks for the unit in the other dimensions, to tell a misplaced unit from an unknown
        // one: "5 keV" given as a length is said to be in a unit of energy.
        for (Dimension candidate : dimensions)
            for (const Unit& u : units_of(candidate))
                if (candidate != d && other == Dimension::none && u.name == reading.unit)
                    other = candidate;
        if (d == Dimension::none)
            message += " takes no unit";
        else if (other != Dimension::none)
            message += " is in " + shown(reading.unit) + ", a unit of " + std::string(dimension_name(other));
        else
            message += " has an unknown unit " + shown(reading.unit);
        fix = d == Dimension::none ? std::string("a number alone") : std::string(unit_list(d));
        message += ": give " + fix;
        break;
    }
    }
    return Diagnostic(reading.column, std::move(message), field, DiagnosticKind::error, std::move(fix));
}

} // namespace material
