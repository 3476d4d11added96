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

// The shortest decimal that reads back as exactly v ("0.1", "1e-05",
// "7.112"), as std::to_chars writes it; "nan", "inf" and "-inf" for the
// values that are not finite.
std::string shortest_decimal(double v);

// A header line naming each column with its unit, "wavelength (Å)", then
// one row per index up to the longest column, a shorter column's missing
// values left empty. Fields with a comma, a quote or a line break are
// quoted. UTF-8, each line ended by "\n".
std::string columns_csv(std::span<const CsvColumn> columns);

} // namespace plot
