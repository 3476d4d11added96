/*
 * Converts texts between code page 1252 and Unicode. On the way out each byte becomes a character
 * through code_point; on the way in to_ansi decodes UTF-8 and encode looks for the matching byte.
 * Both directions use the same table, so they stay each other's inverse for all 256 bytes.
 */
#include "base/ansi_text.h"

#include "base/fatal_error.h"

#include <array>
#include <utility>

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

// The code page 1252 byte of a character, or '?' where there is none.
char encode(char32_t c)
{
    // These characters have their own value as byte. U+0080 to U+009F must go through the table
    // instead: U+0081 is found there, but U+0080 is not and becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t k = 0; k < cp1252_high.size(); ++k)
        if (cp1252_high[k] == c)
            return static_cast<char>(0x80 + k);
    return '?';
}

} // namespace

char16_t code_point(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return cp1252_high[byte - 0x80];
    return byte;
}

AnsiView AnsiView::ascii(std::string_view text)
{
    // The cast matters where char is signed, since such bytes would otherwise be negative and pass
    // the test.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            fatal_error("a text taken as ASCII has a byte past ASCII");
    return from_bytes(text);
}

AnsiText AnsiText::from_bytes(std::string bytes)
{
    AnsiText text;
    text.bytes_ = std::move(bytes);
    return text;
}

std::u16string to_utf16(AnsiView ansi)
{
    const std::string_view text = ansi.bytes();
    std::u16string out;
    out.reserve(text.size());
    // Every table entry fits one UTF-16 unit, so the result has as many units as the text has
    // bytes.
    for (char c : text)
        out.push_back(code_point(static_cast<unsigned char>(c)));
    return out;
}

std::string to_utf8(AnsiView ansi)
{
    const std::string_view text = ansi.bytes();
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        char16_t u = code_point(static_cast<unsigned char>(c));
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            // Byte 0xB0 is U+00B0 and becomes C2 B0.
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // Byte 0x80 is U+20AC and becomes E2 82 AC. Nothing needs four bytes, as code_point
            // returns a single 16-bit unit.
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

AnsiText to_ansi(std::string_view utf8)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = byte(i++);
        // How many continuation bytes the lead byte announces; -1 marks a byte that can't start a
        // sequence.
        const int more = lead < 0x80 ? 0
            : lead >= 0xF8           ? -1
            : lead >= 0xF0           ? 3
            : lead >= 0xE0           ? 2
            : lead >= 0xC0           ? 1
                                     : -1;
        if (more < 0) {
            out.push_back('?');
            continue;
        }
        // The mask drops the lead byte's length marker. For E2 82 AC, more is 2 and the mask 0x1F,
        // leaving 2; the loop makes that 0x82, then 0x20AC, which encode turns into byte 0x80.
        char32_t c = lead & (0x7F >> more);
        int k = 0;
        // A byte that doesn't continue the sequence is left unread and starts the next character,
        // so E2 followed by 'A' gives "?A".
        for (; k < more && i < utf8.size() && (byte(i) & 0xC0) == 0x80; ++k)
            c = (c << 6) | (byte(i++) & 0x3F);
        out.push_back(k == more ? encode(c) : '?');
    }
    return AnsiText::from_bytes(std::move(out));
}

void append_utf8_line(std::string& out, AnsiView line)
{
    out += to_utf8(line.trimmed());
    out += '\n';
}
