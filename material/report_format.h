#pragma once

// The number printing and character counting that the sheet, the JSON object
// and the batch table share, so that all three print a value the same way.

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

// A JSON string of UTF-8 text, quoted, with its quotes, backslashes and
// control characters escaped.
void append_json_string(std::string& out, std::string_view text);

// The length of UTF-8 text in characters, which is what columns count.
std::size_t characters(std::string_view text);

} // namespace material::detail
