/*
 * Turns UTF-8 bytes into one Char per code point, pairing the code with the ASCII character that
 * the grammar reads. Since each code point takes one entry, an entry's index plus one is its
 * column, whatever its length in bytes. The code is kept beside the grammar character because the
 * mapping loses detail, such as which superscript digit was typed. For messages, shown and
 * append_utf8 go the other way, from a code point to text.
 */
#include "formula_text.h"

#include "input/formula.h"

#include <cstdint>
#include <string>

namespace material::detail {

namespace {

char grammar_char(std::uint32_t code)
{
    // A tab, a no-break space and a narrow no-break space, as pasted from
    // documents, are blanks.
    if (code == '\t' || code == 0x00A0 || code == 0x202F)
        return ' ';
    // Has to come before the printable range, which would pass '+' through as itself.
    if (code == '+')
        return '*';
    if (code >= 0x20 && code < 0x7F)
        return static_cast<char>(code);
    if (code >= 0x2080 && code <= 0x2089)
        return static_cast<char>('0' + (code - 0x2080));
    // The digit's value is dropped here and is had again from the code. The test is whether the
    // optional holds a value, so ⁰ counts too.
    if (superscript_digit(code))
        return '^';
    // The middle dot, bullet, bullet operator, dot operator and katakana
    // middle dot all stand for the hydrate's dot in the sources users paste from.
    if (code == 0x00B7 || code == 0x2022 || code == 0x2219 || code == 0x22C5 || code == 0x30FB)
        return '*';
    return 0;
}

} // namespace

std::optional<int> superscript_digit(std::uint32_t code)
{
    // Superscript digits are not one run of codes: 1, 2 and 3 stand apart from the others, and
    // U+2071 to U+2073 are no digits.
    if (code == 0x2070)
        return 0;
    if (code == 0x00B9)
        return 1;
    if (code == 0x00B2 || code == 0x00B3)
        return static_cast<int>(code - 0x00B0);
    if (code >= 0x2074 && code <= 0x2079)
        return static_cast<int>(code - 0x2070);
    return std::nullopt;
}

bool subscript_digit(std::uint32_t code)
{
    return code >= 0x2080 && code <= 0x2089;
}

// Writes the shortest form and checks nothing, so the code must be a valid code point, as decode
// lets through. U+00B7 becomes the bytes C2 B7.
void append_utf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string shown(std::uint32_t code)
{
    auto hex = [](std::uint32_t v) {
        const char* digits = "0123456789ABCDEF";
        std::string text = "U+";
        // Four hex digits up to U+FFFF, six above. The shift must be signed, or the loop would not
        // end.
        for (int shift = v > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
            text += digits[(v >> shift) & 0xF];
        return text;
    };
    if (code == ' ')
        return "a blank";
    // Control characters are given by number alone: put into the message they would be invisible
    // or break its line.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
        return hex(code);
    std::string text = "'";
    append_utf8(text, code);
    text += '\'';
    if (code >= 0x80)
        text += " (" + hex(code) + ")";
    return text;
}

std::optional<Error> decode(std::string_view text, std::vector<Char>& chars)
{
    chars.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t column = chars.size() + 1;
        // Tested before a character is decoded, so exactly MAX_INPUT_CHARACTERS pass and the
        // error's column is that of the first one too many.
        if (chars.size() == MAX_INPUT_CHARACTERS)
            return Error {column, "the input is longer than " + std::to_string(MAX_INPUT_CHARACTERS) + " characters"};
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t code = lead;
        std::size_t length = 1;
        // The smallest code that needs this many bytes. A smaller result is an overlong form: C0
        // 80 decodes to 0, below 0x80, and is refused.
        std::uint32_t least = 0;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                length = 2, code = lead & 0x1F, least = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                length = 3, code = lead & 0x0F, least = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                length = 4, code = lead & 0x07, least = 0x10000;
            } else {
                return Error {column, "the input is not UTF-8 text"};
            }
            // Must come before the loop, which reads length - 1 bytes beyond the lead.
            if (i + length > text.size())
                return Error {column, "the input is not UTF-8 text"};
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80)
                    return Error {column, "the input is not UTF-8 text"};
                // Each following byte adds six bits: C2 B7 starts as 2 and becomes 0xB7.
                code = (code << 6) | (next & 0x3F);
            }
            if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return Error {column, "the input is not UTF-8 text"};
        }
        // Editors on some systems begin a file with one; it is invisible, so
        // "unexpected" alone would leave the user looking for nothing.
        if (code == 0xFEFF)
            return Error {column,
                "a byte order mark (U+FEFF)" + std::string(column == 1 ? " begins the text" : "")
                    + ": save the text as UTF-8 without one, or delete it"};
        // A character with no place in the grammar is no error here; it is stored with c = 0 and
        // its code, so it can still be named later.
        chars.push_back({grammar_char(code), code});
        i += length;
    }
    return std::nullopt;
}

} // namespace material::detail
