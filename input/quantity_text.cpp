#include "input/quantity_text.h"

#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace material {

namespace {

constexpr std::array<std::string_view, 10> digits {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view minus_sign = "⁻";
constexpr std::string_view times_ten = " × 10";

// A power of ten read from its superscript exponent, and how many bytes of
// the text the exponent took.
struct Power {
    int exponent = 0;
    std::size_t size = 0;
};

// The superscript exponent at the start of text ("⁻¹²" in "⁻¹² cm"), or
// nothing where no digit is there. Exponents of more than four digits are
// nothing a double or a unit has, and are not read, so that the sum of two
// cannot overflow.
std::optional<Power> superscript_at(std::string_view text)
{
    Power p;
    const bool negative = text.starts_with(minus_sign);
    if (negative)
        p.size = minus_sign.size();
    int count = 0;
    while (true) {
        const std::string_view tail = text.substr(p.size);
        const auto d
            = std::find_if(digits.begin(), digits.end(), [&](std::string_view s) { return tail.starts_with(s); });
        if (d == digits.end())
            break;
        if (++count > 4)
            return std::nullopt;
        p.exponent = p.exponent * 10 + static_cast<int>(d - digits.begin());
        p.size += d->size();
    }
    if (count == 0)
        return std::nullopt;
    if (negative)
        p.exponent = -p.exponent;
    return p;
}

// A value that readable() wrote in scientific notation, split into its
// mantissa ("-1.05088") and exponent; nothing for any other text.
std::optional<std::pair<std::string_view, int>> scientific(std::string_view value)
{
    const std::size_t at = value.rfind(times_ten);
    if (at == std::string_view::npos || at == 0)
        return std::nullopt;
    const std::string_view mantissa = value.substr(0, at);
    if (mantissa.find_first_not_of("-.0123456789") != std::string_view::npos)
        return std::nullopt;
    const std::string_view exponent = value.substr(at + times_ten.size());
    const std::optional<Power> p = superscript_at(exponent);
    if (!p || p->size != exponent.size())
        return std::nullopt;
    return std::pair {mantissa, p->exponent};
}

// A unit as unit_text() wrote it that starts with a power of ten, split
// into the exponent and the rest ("Å⁻²" of "10⁻⁶ Å⁻²", empty for "10⁻⁶"
// alone); nothing for any other unit, and for "10⁻⁶/Å²", whose power is no
// factor of its own.
std::optional<std::pair<int, std::string_view>> leading_power(std::string_view unit)
{
    if (!unit.starts_with("10"))
        return std::nullopt;
    const std::optional<Power> p = superscript_at(unit.substr(2));
    if (!p)
        return std::nullopt;
    std::string_view rest = unit.substr(2 + p->size);
    if (!rest.empty() && !rest.starts_with(' '))
        return std::nullopt;
    return std::pair {p->exponent, rest.substr(rest.empty() ? 0 : 1)};
}

} // namespace

std::string superscript(int exponent)
{
    // Unsigned, so that the most negative int has a magnitude too.
    unsigned magnitude = exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    std::string text;
    do {
        text.insert(0, digits[magnitude % 10]);
        magnitude /= 10;
    } while (magnitude > 0);
    return exponent < 0 ? std::string(minus_sign) + text : text;
}

std::string unit_text(std::string_view unit)
{
    // "1/cm": the reciprocal of a single unit, as a power.
    if (unit.starts_with("1/") && unit.size() > 2 && unit.find_first_of(" /*", 2) == std::string_view::npos)
        return unit_text(unit.substr(2)) + "⁻¹";
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // ASCII letters, and any byte of a UTF-8 sequence (Å, μ): units have no
    // other non-ASCII characters.
    auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (static_cast<unsigned char>(c) & 0x80) != 0;
    };
    std::string text;
    std::size_t i = 0;
    while (i < unit.size()) {
        // An exponent follows a letter ("cm2", "Å-2", "Å^-2"), or the 10 of
        // a power of ten when a sign or '^' shows it ("10-6", "10^6").
        const bool after_letter = !text.empty() && letter(text.back());
        const bool after_ten = text.ends_with("10")
            && (text.size() == 2 || text[text.size() - 3] == ' ' || text[text.size() - 3] == '(');
        std::size_t j = i;
        if ((after_letter || after_ten) && j < unit.size() && unit[j] == '^')
            ++j;
        const bool minus = j < unit.size() && unit[j] == '-';
        if (minus)
            ++j;
        std::size_t k = j;
        while (k < unit.size() && digit(unit[k]))
            ++k;
        if (k > j && (after_letter || (after_ten && j > i))) {
            int exponent = 0;
            for (std::size_t d = j; d < k && exponent < 1000; ++d)
                exponent = exponent * 10 + (unit[d] - '0');
            text += superscript(minus ? -exponent : exponent);
            i = k;
            continue;
        }
        text += unit[i++];
    }
    return text;
}

std::string readable(double v)
{
    if (!std::isfinite(v))
        return "unknown";
    // A result that rounds to zero from below is zero to the reader.
    if (v == 0)
        v = 0;
    const std::string written = base::significant(v, 6);
    const std::string_view text = written;
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos)
        return std::string(text);
    int exponent = 0;
    const char* first = text.data() + e + 1;
    if (*first == '+')
        ++first;
    std::from_chars(first, text.data() + text.size(), exponent);
    return std::string(text.substr(0, e)) + " × 10" + superscript(exponent);
}

std::string readable(const std::optional<double>& v)
{
    return v ? readable(*v) : "unknown";
}

std::string with_unit(std::string_view value, std::string_view unit)
{
    if (unit.empty() || value == "unknown")
        return std::string(value);
    const std::string written = unit_text(unit);
    const auto number = scientific(value);
    const auto power = leading_power(written);
    if (!number || !power)
        return std::string(value) + ' ' + written;
    // The mantissa stays as it is: only the powers of ten are multiplied.
    const auto [mantissa, exponent] = *number;
    const auto [unit_exponent, rest] = *power;
    std::string text(mantissa);
    if (const int sum = exponent + unit_exponent; sum != 0) {
        text += times_ten;
        text += superscript(sum);
    }
    if (!rest.empty()) {
        text += ' ';
        text += rest;
    }
    return text;
}

std::string quantity(double v, std::string_view unit)
{
    return std::isfinite(v) ? with_unit(readable(v), unit) : readable(v);
}

std::string quantity(const std::optional<double>& v, std::string_view unit)
{
    return v ? quantity(*v, unit) : "unknown";
}

} // namespace material
