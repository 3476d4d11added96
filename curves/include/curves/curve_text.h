#pragma once

// The words every curve carries: what the stack is. What the model leaves
// out is material::neutron_model_note(), which the sheet states too.

#include "material/stack.h"

#include <span>
#include <string>
#include <string_view>

namespace curves {

// "H2O, 1 mm + SiO2@2.2, 1.25 mm": each layer's formula and thickness in the
// unit that reads best (µm below 0.1 mm, mm below 1 cm, else cm).
std::string stack_name(std::span<const material::Layer> layers);

// A thickness in cm written in that unit: "250 µm", "1.25 mm", "2 cm".
std::string thickness_text(double cm);

} // namespace curves
