#include "material/quantity_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace material {

std::string superscript(int exponent)
{
    static constexpr std::array<std::string_view, 10> digits {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    // Unsigned, so that the most negative int has a magnitude too.
    unsigned magnitude = exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    std::string text;
    do {
        text.insert(0, digits[magnitude % 10]);
        magnitude /= 10;
    } while (magnitude > 0);
    return exponent < 0 ? "⁻" + text : text;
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
    std::array<char, 32> buffer;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::general, 6).ptr;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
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

std::string quantity(double v, std::string_view unit)
{
    std::string text = readable(v);
    if (!unit.empty() && std::isfinite(v)) {
        text += ' ';
        text += unit_text(unit);
    }
    return text;
}

std::string quantity(const std::optional<double>& v, std::string_view unit)
{
    return v ? quantity(*v, unit) : "unknown";
}

} // namespace material
