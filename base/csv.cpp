/*
 * Leaves plain fields untouched and turns a"b into "a""b", since a lone quote would end the field.
 */
#include "base/csv.h"

std::string csv_field(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
