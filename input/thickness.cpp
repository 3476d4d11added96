/*
 * Reads a thickness in centimetres, and gives nothing for unreadable or infinite values, or for a
 * number without a unit where bare refuses it.
 */
#include "input/thickness.h"

#include "input/units.h"

#include <cmath>

namespace material {

std::optional<double> read_thickness_cm(std::string_view text, BareThickness bare)
{
    const QuantityReading q = read_quantity(text, Dimension::length, NumberSyntax::argument);
    if (!q || !std::isfinite(q->value))
        return std::nullopt;
    if (!q->unit_given && bare == BareThickness::refused)
        return std::nullopt;
    return q->value;
}

} // namespace material
