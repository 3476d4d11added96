#pragma once

// A thickness with its unit, for --layer and the window's wall thickness:
// "1mm", "0.1cm", "250um", "250µm", "2 mm". It reads through the one reader
// of quantities (units.h); this only says what a bare number means.

#include <optional>
#include <string_view>

namespace material {

// What a number without a unit means: centimetres (--thickness, as it always
// has), or nothing (a layer, whose unit is asked for).
enum class BareThickness { centimetres, refused };

// The thickness in cm of a number followed by a length unit (nm, µm or um,
// mm, cm, m), blanks allowed between; nothing for anything else, a bare
// number where it is refused, and a value that is not finite. The range is
// the caller's to check.
std::optional<double> read_thickness_cm(std::string_view text, BareThickness bare);

} // namespace material
