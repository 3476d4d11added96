#include "report_format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace material::detail {

namespace {

// Shortest round-trip decimal; "" for a value that is not finite, which the
// callers show as empty.
std::string_view shortest(double v, std::array<char, 32>& buffer)
{
    if (!std::isfinite(v))
        return {};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

} // namespace

void append_shortest(std::string& out, double v)
{
    std::array<char, 32> buffer;
    out += shortest(v, buffer);
}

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

} // namespace material::detail
