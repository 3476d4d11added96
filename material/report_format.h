#pragma once

// The number printing and character counting that the sheet, the JSON object
// and the batch table share, so that all three print a value the same way.

#include "material/numbers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material {
struct XrayResult;
}

namespace material::detail {

using material::append_shortest;

// Six significant digits, for reading; "unknown" for a value that is missing
// or not finite.
std::string readable(double v);
std::string readable(const std::optional<double>& v);

// The length of UTF-8 text in characters, which is what columns count.
std::size_t characters(std::string_view text);

// One line of the sheet: a label, its value from a fixed column on, and the
// unit (left out after "unknown"); items under a heading stand one step
// further in.
void line(std::string& out, std::string_view label, const std::string& value, std::string_view unit = {},
    std::size_t indent = 2);

// The sheet's X-ray group: the energies asked for alone when there are any,
// else the standing lines (report_sheet_xray.cpp).
void append_xray_sheet(std::string& out, const std::vector<XrayResult>& xray, const std::string& thickness);

} // namespace material::detail
