#pragma once

// The number printing and character counting that the sheet, the JSON object
// and the batch table share, so that all three print a value the same way.

#include "material/material.h"
#include "material/numbers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace material::detail {

using material::append_shortest;

// Six significant digits, for reading; "unknown" for a value that is missing
// or not finite.
std::string readable(double v);
std::string readable(const std::optional<double>& v);

// One line of the sheet: a label, its value from the sheet's value column
// on, and the unit; items under a heading stand one step further in.
void sheet_line(std::string& out, std::string_view label, const std::string& value, std::string_view unit = {},
    std::size_t indent = 2);

// The sheet's contrast variation section (report_contrast.cpp).
void sheet_contrast(std::string& out, const Material& m);

// The length of UTF-8 text in characters, which is what columns count.
std::size_t characters(std::string_view text);

} // namespace material::detail
