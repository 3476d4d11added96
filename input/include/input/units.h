#pragma once

// The one reader of a typed quantity with its unit, for the window's fields
// and the command line's options: "2 mm", "50 µm", "4 Å", "0.4 nm", "8 keV".
// A plain number is in the quantity's base unit (cm, Å, keV, g/cm3), so
// that what was typed before units were read means what it meant.
//
// Accepted: a number in the syntax given (numbers.h), then optionally blanks
// (spaces, tabs, no-break or thin spaces) and one unit of the quantity's
// kind, written exactly as listed by units_of (case matters: "Mm" is no
// millimetre). "1e-3 m" is 0.1 cm. Blanks around the whole are ignored.
// A decimal comma ("2,5 mm") is not read as a point but reported with the
// text to write instead, since "1,000" could as well be a thousand.

#include "input/diagnostic.h"
#include "input/numbers.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace material {

// The kinds of quantity a field holds; `none` takes a plain number only.
// Mass (g), time (s) and activity (Bq) are the activation estimate's.
// Temperature (K) is that of an NCrystal card.
enum class Dimension { none, density, length, wavelength, energy, mass, time, activity, temperature };

struct Unit {
    std::string_view name; // as typed: "mm"
    double scale; // one of the unit in the base unit is `scale`, or 1/scale where `divide`
    bool divide = false; // dividing by 10 gives 0.3 for 3 mm; multiplying by 0.1 does not
};

// A dimension's units, the base unit first: cm, Å, keV, g/cm3, g, s, Bq;
// none for `none`.
std::span<const Unit> units_of(Dimension d);

// "nm, µm, mm, cm or m", the units a dimension's messages list (one spelling
// of each where there are several: µm for µm, μm and um).
std::string_view unit_list(Dimension d);

// The kind of quantity an option's field holds: densities, the thickness
// (length), the wavelength; none for the others.
Dimension dimension_of(Field field);

enum class QuantityFault {
    not_a_number, // no number where the text starts, or the number is malformed
    decimal_comma, // a number with ',' for its decimal point
    unknown_unit, // a number followed by what is not one of the dimension's units
    underflow, // a number too small for a double, which would read it as 0
};

struct Quantity {
    double value = 0; // in the base unit; infinite for a number too large for a double
    // Whether a unit followed the number, for a caller that refuses a bare
    // number (a layer whose unit must be said).
    bool unit_given = false;
};

// Why a text is no quantity of the dimension.
struct QuantityError {
    QuantityFault fault = QuantityFault::not_a_number;
    // 1-based, in characters of the text: where the fault is (the comma,
    // the unit); 0 where it is the whole text.
    std::size_t column = 0;
    std::string unit; // the unit as typed, for unknown_unit
    std::string corrected; // for decimal_comma, the whole text with a point instead
};

using QuantityReading = base::Result<Quantity, QuantityError>;

// Reads the whole of text as a quantity of the dimension.
QuantityReading read_quantity(std::string_view text, Dimension d, NumberSyntax syntax);

// The error for a reading's fault, of `field`, naming the quantity as
// `what` ("the thickness", or an option "--thickness"): "the thickness
// '2,5 mm' has a decimal comma: write 2.5 mm", with that text as its fix.
Diagnostic quantity_error(
    const QuantityError& error, std::string_view text, Dimension d, std::string_view what, Field field);

} // namespace material
