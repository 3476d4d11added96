/*
 * Writes numbers as CSV text: one value alone, or columns side by side under a header of
 * quantities and units, with as many rows as the longest column has values.
 */
#include "plot/csv.h"

#include "base/csv.h"

#include <algorithm>
#include <charconv>

namespace plot {

std::string shortest_decimal(double v)
{
    // Without a precision, to_chars gives the fewest digits that read back as the same double, at
    // most 24 characters.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, v);
    return error == std::errc() ? std::string(text, end) : std::string();
}

std::string columns_csv(std::span<const CsvColumn> columns)
{
    std::string out;
    std::size_t rows = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const CsvColumn& column = columns[c];
        out += c == 0 ? "" : ",";
        out += csv_field(column.unit.empty() ? column.quantity : column.quantity + " (" + column.unit + ")");
        rows = std::max(rows, column.values.size());
    }
    out += '\n';
    char text[32];
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out += ',';
            // A column that has run out leaves its field empty but keeps its comma, so the later
            // columns stay in place.
            if (r < columns[c].values.size()) {
                auto [end, error] = std::to_chars(text, text + sizeof text, columns[c].values[r]);
                if (error == std::errc())
                    out.append(text, end);
            }
        }
        out += '\n';
    }
    return out;
}

} // namespace plot
