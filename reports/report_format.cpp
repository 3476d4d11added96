/*
 * Lays out one label and value line, padding so that values start in one column wherever the label
 * leaves room.
 */
#include "report_format.h"

#include "input/quantity_text.h"

namespace material::detail {

constexpr std::size_t LABEL_WIDTH = 40;

void line(std::string& out, std::string_view label, const std::string& value, std::string_view unit, std::size_t indent)
{
    out.append(indent, ' ');
    out += label;
    const std::size_t used = characters(label) + indent;
    // An overlong label still gets one space.
    out.append(used < LABEL_WIDTH ? LABEL_WIDTH - used : 1, ' ');
    out += with_unit(value, unit);
    out += '\n';
}

} // namespace material::detail
