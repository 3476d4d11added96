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
        text += unit;
    }
    return text;
}

std::string quantity(const std::optional<double>& v, std::string_view unit)
{
    return v ? quantity(*v, unit) : "unknown";
}

} // namespace material
