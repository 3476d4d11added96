/*
 * Writes columns of numbers as CSV text: a header line of quantities with their units, then one
 * line per row up to the longest column's length.
 */
#include "plot/csv.h"

#include "base/csv.h"
#include "base/number_text.h"

#include <algorithm>

namespace plot {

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
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out += ',';
            // A column that has run out leaves its field empty but keeps its comma, so the later
            // columns stay under their own headers.
            if (r < columns[c].values.size())
                base::append_shortest(out, columns[c].values[r]);
        }
        out += '\n';
    }
    return out;
}

} // namespace plot
