#pragma once

// A second, independent rendering of fixed(w, d), to check the formatter
// against. The formatter scales the float's mantissa by 10^d in integers; this
// one works on decimal text instead. Every float is a dyadic rational with at
// most 149 digits after the point, so std::to_chars at precision 149 prints its
// exact value with no rounding at all. Rounding half away from zero then only
// needs the first dropped digit: the exact tail is at least one half exactly
// when that digit is 5 or more.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace reference {

// The exact decimal expansion of a float: its sign, integer digits (at least
// one) and 149 fraction digits; `finite` is false for infinities and NaNs.
struct ExactDecimal {
    bool finite = false;
    bool negative = false;
    std::string integer_digits;
    std::string fraction_digits;
};

inline constexpr int EXACT_FRACTION_DIGITS = 149;

inline ExactDecimal exact_decimal(float v)
{
    ExactDecimal exact;
    if (!std::isfinite(v))
        return exact;
    // Sign, up to 39 integer digits, the point and 149 fraction digits.
    char buffer[200];
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, static_cast<double>(v), std::chars_format::fixed, EXACT_FRACTION_DIGITS);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    exact.finite = true;
    exact.negative = !text.empty() && text.front() == '-';
    if (exact.negative)
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    exact.integer_digits = std::string(text.substr(0, point));
    exact.fraction_digits = std::string(text.substr(point + 1));
    return exact;
}

// fixed(w, d) of the value that `exact` spells out.
inline std::string reference_fixed(const ExactDecimal& exact, int w, int d)
{
    const std::string stars(static_cast<std::size_t>(w), '*');
    if (!exact.finite)
        return stars;
    const auto decimals = static_cast<std::size_t>(d);

    // Keep the digits up to the d-th decimal; add one unit there when the
    // first dropped digit is 5 or more, carrying leftwards by hand.
    std::string digits = exact.integer_digits + exact.fraction_digits.substr(0, decimals);
    std::size_t integer_length = exact.integer_digits.size();
    if (exact.fraction_digits[decimals] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++integer_length;
        } else {
            ++digits[i - 1];
        }
    }

    std::string integer_part = digits.substr(0, integer_length);
    integer_part.erase(0, integer_part.find_first_not_of('0'));
    const std::string fraction = digits.substr(integer_length);
    const bool is_zero = digits.find_first_not_of('0') == std::string::npos;
    const std::string sign = exact.negative && !is_zero ? "-" : "";

    // The fullest form first, then the one without the 0 before the point.
    const std::string full = sign + (integer_part.empty() ? "0" : integer_part) + "." + fraction;
    const auto width = static_cast<std::size_t>(w);
    if (full.size() <= width)
        return std::string(width - full.size(), ' ') + full;
    if (integer_part.empty() && full.size() - 1 <= width)
        return sign + "." + fraction;
    return stars;
}

inline std::string reference_fixed(float v, int w, int d)
{
    return reference_fixed(exact_decimal(v), w, d);
}

} // namespace reference
