#pragma once

#include "input/result.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace material {

// One line of batch input: FORMULA [DENSITY], where the density is the last
// word when that word is a plain number (digits, at most one '.'), and there
// is something before it. Blank lines and lines whose first non-blank is '#'
// are skipped. Errors name their column in the line; an error in the formula
// is in the formula's columns, which column_offset turns into the line's.
struct BatchLine {
    bool skip = false;
    std::string_view formula; // without the blanks around it
    std::size_t column_offset = 0; // characters in front of the formula
    std::optional<double> density;
};
Result<BatchLine> parse_batch_line(std::string_view line);

} // namespace material
