#include "report_format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace material::detail {

// Six significant digits, for reading.
std::string readable(double v)
{
    if (!std::isfinite(v))
        return "unknown";
    std::array<char, 32> buffer;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::general, 6).ptr;
    return std::string(buffer.data(), end);
}

std::string readable(const std::optional<double>& v)
{
    return v ? readable(*v) : "unknown";
}

std::size_t characters(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

constexpr std::size_t LABEL_WIDTH = 40;

void line(std::string& out, std::string_view label, const std::string& value, std::string_view unit, std::size_t indent)
{
    out.append(indent, ' ');
    out += label;
    const std::size_t used = characters(label) + indent;
    out.append(used < LABEL_WIDTH ? LABEL_WIDTH - used : 1, ' ');
    out += value;
    if (!unit.empty() && value != "unknown") {
        out += ' ';
        out += unit;
    }
    out += '\n';
}

} // namespace material::detail
