#include "report_format.h"

#include "material/quantity_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace material::detail {

void append_six_digits(std::string& out, double v)
{
    if (!std::isfinite(v))
        return;
    if (v == 0)
        v = 0; // no "-0"
    std::array<char, 32> buffer;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::general, 6).ptr;
    out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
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
    out += with_unit(value, unit);
    out += '\n';
}

} // namespace material::detail
