/*
 * Counts the characters of UTF-8 text and lays out one line of the sheet, padding by that count so
 * that values start in one column.
 */
#include "report_format.h"

#include "material/quantity_text.h"

namespace material::detail {

std::size_t characters(std::string_view text)
{
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped: "Å³" is four bytes but
    // counts 2.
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
    // With an indent of 2, a label of 10 characters gets 28 spaces; one of 38 or more gets a
    // single space and pushes its value right.
    out.append(used < LABEL_WIDTH ? LABEL_WIDTH - used : 1, ' ');
    out += with_unit(value, unit);
    out += '\n';
}

} // namespace material::detail
