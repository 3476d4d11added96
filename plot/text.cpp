/*
 * Estimates a text's width by decoding its UTF-8 one character at a time and adding up an advance
 * for each, in em, which text_width scales to pixels at the end. Malformed bytes count as a
 * replacement character, so every input gets a width.
 */
#include "text.h"

#include <array>
#include <cstdint>

namespace plot::detail {

namespace {

// Decodes one character at text[i], moving i past it; U+FFFD for a
// malformed sequence.
char32_t next_character(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    // The lead byte is consumed whatever it is, so the caller's loop always moves on.
    const unsigned char lead = byte(i++);
    if (lead < 0x80)
        return lead;
    const int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (length < 0 || lead >= 0xF8)
        return 0xFFFD;
    // Keeps the lead's payload bits: 5, 4 or 3 for one, two or three continuation bytes. C3 85
    // gives 3, then 3 × 64 + 5 = 0xC5, "Å".
    char32_t c = lead & (0x3F >> length);
    for (int k = 0; k < length; ++k) {
        // The byte that breaks a sequence is not consumed; it is decoded afresh as the next lead.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
}

// Advance widths in em of Times New Roman.
double advance(char32_t c)
{
    if (c >= '0' && c <= '9')
        return 0.5;
    // Narrow and wide letters must be picked out before the averages for A to Z and a to z below.
    switch (c) {
    case ' ':
    case '.':
    case ',':
    case ':':
    case ';':
    case 'i':
    case 'j':
    case 'l':
    case 't':
    case 'f':
    case 'I':
    case '\'':
        return 0.28;
    case '-':
    case '(':
    case ')':
    case 'r':
    case '/':
        return 0.333;
    case '+':
    case '=':
    case 0x2212: // minus sign
        return 0.564;
    case 'm':
    case 'M':
    case 'W':
        return 0.89;
    case 'w':
        return 0.722;
    default:
        break;
    }
    if (c >= 'A' && c <= 'Z')
        return 0.68;
    if (c >= 'a' && c <= 'z')
        return 0.47;
    return 0.6;
}

} // namespace

double text_width(std::string_view utf8, double size_pixels)
{
    double em = 0;
    for (std::size_t i = 0; i < utf8.size();)
        em += advance(next_character(utf8, i));
    return em * size_pixels;
}

} // namespace plot::detail
