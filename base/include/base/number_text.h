#pragma once

// The one writer of numbers as text, for the reports, the batch table, the
// plots' CSV and labels, the element table and the titles. Each form is the
// C++ library's (std::to_chars), so text written here reads back with
// from_chars, strtod or any spreadsheet.

#include <array>
#include <string>

namespace base {

// 10^0 to 10^22, every one exact in a double: what a fast reader or writer
// of short decimals scales by without a rounding of its own.
inline constexpr std::array<double, 23> EXACT_POWERS_OF_TEN = [] {
    std::array<double, 23> p {};
    double v = 1;
    for (double& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// Appends the shortest decimal that reads back as exactly v ("0.1", "1e-05",
// "7.112"); "nan", "inf" or "-inf" for a value that is not finite.
void append_shortest(std::string& out, double v);

// The same as a string, and for a float the shortest decimal that reads
// back as that float.
std::string shortest(double v);
std::string shortest(float v);

// The shortest decimal that reads back as v without an exponent, as users
// type a number: "0.000000001" for 1e-9. Past 10^500, where no buffer
// holds it, the shortest form; "nan", "inf" or "-inf" for a value that is
// not finite.
std::string plain_decimal(double v);
std::string plain_decimal(float v);

// v with `digits` significant digits (1 to 17) as printf's %.<digits>g
// writes it: trailing zeros dropped, an exponent below 10^-4 and from
// 10^digits ("1.13569e-07", "0.5", "-0").
std::string significant(double v, int digits);

// v with `places` decimals (0 to 20) as printf's %.<places>f writes it:
// "0.50" for 0.5 with two, "-0.00" for -0.001.
std::string decimals(double v, int places);

// Appends significant(v, 6), but "0" for either zero and nothing for a value
// that is not finite: the batch table's cells, written fast enough for a
// million lines.
void append_six_digits(std::string& out, double v);

} // namespace base
