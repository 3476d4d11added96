#pragma once

// The containers a sample is measured in, each as the material of its walls:
// the beam crosses two, front and back, each of the wall thickness given.
// The one table of them, which the command line's --container and the
// calculator window's list both read.

#include "material/stack.h"

#include <array>
#include <string>
#include <string_view>

namespace material {

struct Container {
    std::string_view name; // "quartz cell", as --container takes it
    std::string_view label; // "Quartz cell (SiO2)", as a window lists it
    std::string_view formula; // "SiO2@2.2", the walls' material with its density
    // NCrystal's card of the walls, which the window uses where NCrystal is
    // installed and --model ncrystal matches; none for the cell's fused
    // silica, which NCrystal's library has no card for (its quartz cards are
    // crystals).
    std::string_view card;
};

inline constexpr std::array<Container, 3> CONTAINERS {{
    {"quartz cell", "Quartz cell (SiO2)", "SiO2@2.2", ""},
    {"Al can", "Aluminium can", "Al@2.699", "ncmat:Al_sg225.ncmat"},
    {"V can", "Vanadium can", "V@6.11", "ncmat:V_sg229.ncmat"},
}};

// The container of a name in any letter case, or nothing.
const Container* find_container(std::string_view name);

// The names, as an error message offers them: "'quartz cell', 'Al can' or 'V can'".
std::string container_names();

// The container's two walls as layers of a stack.
std::array<LayerInput, 2> container_walls(const Container& container, double wall_cm);

} // namespace material
