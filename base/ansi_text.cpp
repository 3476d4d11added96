#include "base/ansi_text.h"

#include "base/trim.h"

#include <array>

namespace {

// Code page 1252 differs from ISO 8859-1 only in 0x80 to 0x9F; the five codes
// it leaves undefined there map to the C1 control of the same value.
constexpr std::array<char16_t, 32> cp1252_high {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

char16_t decode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return cp1252_high[byte - 0x80];
    return byte;
}

} // namespace

std::u16string ansi_to_utf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(decode(static_cast<unsigned char>(c)));
    return out;
}

std::string ansi_to_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        char16_t u = decode(static_cast<unsigned char>(c));
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

void append_utf8_line(std::string& out, std::string_view ansi_line)
{
    out += ansi_to_utf8(trim_right(ansi_line));
    out += '\n';
}
