#pragma once

// Curves as comma-separated values: what Copy puts on the clipboard and
// what --csv writes, one row per point.

#include <span>
#include <string>
#include <string_view>

namespace plot {

struct CsvColumn {
    std::string quantity; // "wavelength"
    std::string unit; // "Å"; empty for a pure number
    std::span<const double> values;
};

// A header line naming each column with its unit, "wavelength (Å)", then
// one row per index up to the longest column, each value the shortest
// decimal that reads back as it (base/number_text.h), a shorter column's
// missing values left empty. Fields with a comma, a quote or a line break are
// quoted. UTF-8, each line ended by "\n".
std::string columns_csv(std::span<const CsvColumn> columns);

} // namespace plot
