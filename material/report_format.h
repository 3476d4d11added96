#pragma once

// The number printing and character counting that the sheet, the JSON object
// and the batch table share, so that all three print a value the same way.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace material::detail {

// Appends the shortest round-trip decimal; nothing for a value that is not
// finite.
void append_shortest(std::string& out, double v);

// Six significant digits, for reading; "unknown" for a value that is missing
// or not finite.
std::string readable(double v);
std::string readable(const std::optional<double>& v);

// The length of UTF-8 text in characters, which is what columns count.
std::size_t characters(std::string_view text);

} // namespace material::detail
