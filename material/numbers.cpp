/*
 * Reads numbers from text and writes them back through from_chars and to_chars, so the locale has
 * no influence. read_number reports bad input by status instead of throwing; the writers give the
 * shortest text that reads back to the same value, or plain digits without an exponent. Infinity
 * and NaN are written as nothing.
 */
#include "material/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace material {

namespace {

// Accepts digits with at most one point, and a digit must follow the point: "5", "0.5" and ".5"
// pass, "5.", "-1" and "1e3" do not. A second point falls into the fraction and fails the digit
// test.
bool plain_number(std::string_view word)
{
    const std::size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view {} : word.substr(point + 1);
    auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
    if (!digits(whole) || !digits(fraction))
        return false;
    return point == std::string_view::npos ? !whole.empty() : !fraction.empty();
}

template <typename T>
void append(std::string& out, T v)
{
    if (!std::isfinite(v))
        return;
    // The longest shortest form of a double has 24 characters, so the buffer suffices and the
    // error code goes unread.
    std::array<char, 32> buffer;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
    out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

} // namespace

NumberReading read_number(std::string_view text, NumberSyntax syntax)
{
    NumberReading r;
    if (syntax == NumberSyntax::plain && !plain_number(text))
        return r;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading plus sign, so it is stepped over here.
    if (syntax == NumberSyntax::argument && first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, r.value);
    // Trailing characters spoil the number, so "12abc" is refused. This comes before the range
    // check, so "1e999x" is no number rather than too large.
    if (error == std::errc::invalid_argument || end != last)
        return {0, NumberStatus::not_a_number};
    if (error != std::errc())
        return {std::numeric_limits<double>::infinity(), NumberStatus::too_large};
    r.status = NumberStatus::ok;
    return r;
}

void append_shortest(std::string& out, double v)
{
    append(out, v);
}

// Keeps large values free of an exponent: 1e21 is written as 1 and 21 zeros, where shortest()
// gives 1e+21.
std::string plain_decimal(double v)
{
    if (!std::isfinite(v))
        return {};
    std::array<char, 512> buffer;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed);
    // Past 10^500 (never a limit) the buffer is short: the shortest form then.
    if (error != std::errc())
        return shortest(v);
    return std::string(buffer.data(), end);
}

std::string shortest(double v)
{
    std::string text;
    append(text, v);
    return text;
}

// Kept apart from the double version: 0.1f gives "0.1", but widened to double it would give
// 0.10000000149011612.
std::string shortest(float v)
{
    std::string text;
    append(text, v);
    return text;
}

} // namespace material
