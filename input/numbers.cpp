#include "input/numbers.h"

#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace material {

namespace {

bool plain_number(std::string_view word)
{
    const std::size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view {} : word.substr(point + 1);
    // A loop, not find_first_not_of, which searches the set for every character.
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(whole) || !digits(fraction))
        return false;
    return point == std::string_view::npos ? !whole.empty() : !fraction.empty();
}

// Digits with at most one '.', at most 15 digits in all: the digits as a
// whole number are exact in a double (below 2^53), and so is the power of ten
// of the fraction's length; their quotient, one correctly rounded division,
// is the double nearest to the decimal, which is what from_chars reads.
// Nothing for any other text. Formulas and batch lines write their counts
// and densities so, and from_chars costs several times more.
std::optional<double> short_decimal(std::string_view text)
{
    std::uint64_t whole = 0;
    std::size_t digits = 0;
    std::size_t fraction = 0;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            fraction += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > 15)
        return std::nullopt;
    return static_cast<double>(whole) / base::EXACT_POWERS_OF_TEN[fraction];
}

} // namespace

NumberReading read_number(std::string_view text, NumberSyntax syntax)
{
    if (syntax == NumberSyntax::plain && !plain_number(text))
        return NumberFault::not_a_number;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (syntax == NumberSyntax::argument && first != last && *first == '+')
        ++first;
    if (const auto quick = short_decimal(std::string_view(first, static_cast<std::size_t>(last - first))))
        return *quick;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::invalid_argument || end != last)
        return NumberFault::not_a_number;
    if (error != std::errc()) {
        // Out of range either way: strtod tells which, 0 (or a denormal) for
        // a number too small.
        const std::string copy(first, last);
        const double near = std::strtod(copy.c_str(), nullptr);
        if (std::fabs(near) < std::numeric_limits<double>::min())
            return NumberFault::too_small;
        return NumberFault::too_large;
    }
    return value;
}

void append_shortest(std::string& out, double v)
{
    if (std::isfinite(v))
        base::append_shortest(out, v);
}

void append_six_digits(std::string& out, double v)
{
    base::append_six_digits(out, v);
}

std::string plain_decimal(double v)
{
    return std::isfinite(v) ? base::plain_decimal(v) : std::string();
}

std::string shortest(double v)
{
    return std::isfinite(v) ? base::shortest(v) : std::string();
}

std::string shortest(float v)
{
    return std::isfinite(v) ? base::shortest(v) : std::string();
}

} // namespace material
