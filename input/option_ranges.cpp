/*
 * Tests a number against inclusive limits, wording any error with the accepted range as its fix,
 * and finds a field's row in OPTION_RANGES by a linear search.
 */
#include "input/option_ranges.h"

#include "base/fatal_error.h"
#include "input/numbers.h"

#include <cmath>
#include <string>

namespace material {

std::optional<Error> check_range(
    double v, double lo, double hi, std::string_view what, std::string_view unit, Field field)
{
    if (std::isfinite(v) && v >= lo && v <= hi)
        return std::nullopt;
    std::string message(what);
    message += std::isfinite(v) ? " " + shortest(v) + " is out of range" : " is not a finite number";
    // The limits as users type numbers, not "1e-09".
    std::string fix = plain_decimal(lo) + " to " + plain_decimal(hi);
    // The unit brings its own leading space: " K" gives "1 to 5000 K", and an empty unit leaves "0
    // to 1" as it is.
    fix += unit;
    message += ": give " + fix;
    return Error {0, std::move(message), field, DiagnosticKind::error, std::move(fix)};
}

const OptionRange& option_range(Field field)
{
    for (const OptionRange& option : OPTION_RANGES)
        if (option.field == field)
            return option;
    fatal_error("no option range for this field");
}

} // namespace material
