#include "data/fill_units.h"
#include "data/tabula_mod.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace {

struct ConfigRow {
    int z;
    AnsiView config;
};

// Ground-state electron configuration by Z, from hydrogen to curium, then
// deuterium (the same as hydrogen). From sodium on the first term names the
// noble gas that closes the period before and stands for its electrons. The
// texts are shown verbatim, so copper's keeps its two blanks before "4s2".
constexpr auto config_rows = std::to_array<ConfigRow>({
    {1, "1s1"},
    {2, "1s2"},
    {3, "1s2 + 2s1"},
    {4, "1s2 + 2s2"},
    {5, "1s2 + 2s2 + 2p1"},
    {6, "1s2 + 2s2 + 2p2"},
    {7, "1s2 + 2s2 + 2p3"},
    {8, "1s2 + 2s2 + 2p4"},
    {9, "1s2 + 2s2 + 2p5"},
    {10, "1s2 + 2s2 + 2p6"},
    {11, "Ne + 3s1"},
    {12, "Ne + 3s2"},
    {13, "Ne + 3s2 + 3p1"},
    {14, "Ne + 3s2 + 3p2"},
    {15, "Ne + 3s2 + 3p3"},
    {16, "Ne + 3s2 + 3p4"},
    {17, "Ne + 3s2 + 3p5"},
    {18, "Ne + 3s2 + 3p6"},
    {19, "Ar + 4s1"},
    {20, "Ar + 4s2"},
    {21, "Ar + 3d1 + 4s2"},
    {22, "Ar + 3d2 + 4s2"},
    {23, "Ar + 3d3 + 4s2"},
    {24, "Ar + 3d4 + 4s2"},
    {25, "Ar + 3d5 + 4s2"},
    {26, "Ar + 3d6 + 4s2"},
    {27, "Ar + 3d7 + 4s2"},
    {28, "Ar + 3d8 + 4s2"},
    {29, "Ar + 3d9 +  4s2"},
    {30, "Ar + 3d10 + 4s2"},
    {31, "Ar + 3d10 + 4s2 + 4p1"},
    {32, "Ar + 3d10 + 4s2 + 4p2"},
    {33, "Ar + 3d10 + 4s2 + 4p3"},
    {34, "Ar + 3d10 + 4s2 + 4p4"},
    {35, "Ar + 3d10 + 4s2 + 4p5"},
    {36, "Ar + 3d10 + 4s2 + 4p6"},
    {37, "Kr + 5s1"},
    {38, "Kr + 5s2"},
    {39, "Kr + 4d1 + 5s2"},
    {40, "Kr + 4d2 + 5s2"},
    {41, "Kr + 4d3 + 5s2"},
    {42, "Kr + 4d4 + 5s2"},
    {43, "Kr + 4d5 + 5s2"},
    {44, "Kr + 4d6 + 5s2"},
    {45, "Kr + 4d7 + 5s2"},
    {46, "Kr + 4d8 + 5s2"},
    {47, "Kr + 4d9 + 5s2"},
    {48, "Kr + 4d10 + 5s2"},
    {49, "Kr + 4d10 + 5s2 + 5p1"},
    {50, "Kr + 4d10 + 5s2 + 5p2"},
    {51, "Kr + 4d10 + 5s2 + 5p3"},
    {52, "Kr + 4d10 + 5s2 + 5p4"},
    {53, "Kr + 4d10 + 5s2 + 5p5"},
    {54, "Kr + 4d10 + 5s2 + 5p6"},
    {55, "Xe + 6s1"},
    {56, "Xe + 6s2"},
    {57, "Xe + 5d1 + 6s2"},
    {58, "Xe + 4f2 + 5d0 + 6s2"},
    {59, "Xe + 4f3 + 5d0 + 6s2"},
    {60, "Xe + 4f4 + 5d0 + 6s2"},
    {61, "Xe + 4f5 + 5d0 + 6s2"},
    {62, "Xe + 4f6 + 5d0 + 6s2"},
    {63, "Xe + 4f7 + 5d0 + 6s2"},
    {64, "Xe + 4f7 + 5d1 + 6s2"},
    {65, "Xe + 4f8 + 5d1 + 6s2"},
    {66, "Xe + 4f10 + 5d0 + 6s2"},
    {67, "Xe + 4f11 + 5d0 + 6s2"},
    {68, "Xe + 4f12 + 5d0 + 6s2"},
    {69, "Xe + 4f13 + 5d0 + 6s2"},
    {70, "Xe + 4f14 + 5d0 + 6s2"},
    {71, "Xe + 4f14 + 5d1 + 6s2"},
    {72, "Xe + 4f14 + 5d2 + 6s2"},
    {73, "Xe + 4f14 + 5d3 + 6s2"},
    {74, "Xe + 4f14 + 5d4 + 6s2"},
    {75, "Xe + 4f14 + 5d5 + 6s2"},
    {76, "Xe + 4f14 + 5d6 + 6s2"},
    {77, "Xe + 4f14 + 5d7 + 6s2"},
    {78, "Xe + 4f14 + 5d8 + 6s2"},
    {79, "Xe + 4f14 + 5d9 + 6s2"},
    {80, "Xe + 4f14 + 5d10 + 6s2"},
    {81, "Xe + 4f14 + 5d10 + 6s2 + 6p1"},
    {82, "Xe + 4f14 + 5d10 + 6s2 + 6p2"},
    {83, "Xe + 4f14 + 5d10 + 6s2 + 6p3"},
    {84, "Xe + 4f14 + 5d10 + 6s2 + 6p4"},
    {85, "Xe + 4f14 + 5d10 + 6s2 + 6p5"},
    {86, "Xe + 4f14 + 5d10 + 6s2 + 6p6"},
    {87, "Rn + 7s1"},
    {88, "Rn + 7s2"},
    {89, "Rn + 6d1 + 7s2"},
    {90, "Rn + 5f0 + 6d2 + 7s2"},
    {91, "Rn + 5f2 + 6d1 + 7s2"},
    {92, "Rn + 5f3 + 6d1 + 7s2"},
    {93, "Rn + 5f4 + 6d1 + 7s2"},
    {94, "Rn + 5f6 + 6d0 + 7s2"},
    {95, "Rn + 5f7 + 6d0 + 7s2"},
    {96, "Rn + 5f7 + 6d1 + 7s2"},
    {tabula_mod::DEUTERIUM_SLOT, "1s1"},
});
static_assert(config_rows.size() == 97);
static_assert(
    std::ranges::adjacent_find(config_rows, std::ranges::greater_equal {}, &ConfigRow::z) == config_rows.end());

} // namespace

// Writes config for Z 1 to 96 in turn, then for deuterium's slot; the elements
// after curium get no configuration and are left as allocated.
void CONFEL()
{
    for (const ConfigRow& row : config_rows)
        tabula_mod::config.write(row.z, row.config);
}
