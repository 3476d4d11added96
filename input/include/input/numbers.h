#pragma once

// The one reader of typed numbers and the writers of the shortest decimal
// and of six digits, for the parser, the batch reader, the command line, the
// window and the reports.

#include "base/result.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace material {

enum class NumberSyntax {
    plain, // digits [ '.' digits ] | '.' digits, as the formula and the batch lines write a number
    decimal, // any decimal or exponent form, "inf" and "nan" too, as the window's fields take it
    argument, // as decimal, also after a '+', as command lines write numbers
};

enum class NumberFault {
    not_a_number, // the text is empty, or not a number of the syntax, or more follows it
    too_large, // a number too large for a double
    too_small, // a number other than 0 too small for a double (1e-400), which it would read as 0
};

// The value, in decimal and argument syntax possibly not finite ("inf"), or
// why there is none.
using NumberReading = base::Result<double, NumberFault>;

// Reads the whole of text as a number of the syntax, without blanks.
NumberReading read_number(std::string_view text, NumberSyntax syntax);

// A reading as a range check takes it: the value, or infinity for a number
// too large for a double and 0 for one too small, which every range that
// needs to refuses; nothing where the text is no number at all.
inline std::optional<double> value_for_range(const NumberReading& reading)
{
    if (reading)
        return *reading;
    switch (reading.error()) {
    case NumberFault::too_large:
        return std::numeric_limits<double>::infinity();
    case NumberFault::too_small:
        return 0.0;
    case NumberFault::not_a_number:
        break;
    }
    return std::nullopt;
}

// Appends the shortest decimal that reads back as v; nothing for a value
// that is not finite.
void append_shortest(std::string& out, double v);

// Appends v with six significant digits in the form programs read
// ("1.13569e-07", "0.5"), for the batch table: to_chars(general, 6)'s text,
// but "0" for either zero; nothing for a value that is not finite.
void append_six_digits(std::string& out, double v);

// The shortest decimal that reads back as v without an exponent, as users
// type a number: "0.000000001" for 1e-9. For limits and other values of
// modest size; nothing for a value that is not finite.
std::string plain_decimal(double v);

// The same as a string, and for a float the shortest decimal that reads back
// as that float.
std::string shortest(double v);
std::string shortest(float v);

} // namespace material
