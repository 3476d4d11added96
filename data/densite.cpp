#include "data/fill_units.h"
#include "data/tabula_mod.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

struct DensityRow {
    int z;
    float density;
};

// Density by Z, from hydrogen to curium, in g/cm3 for solids and liquids. For
// the gases (H, He, N, O, F, Ne, Cl, Ar, Kr, Xe, Rn) the number is the gas
// density in g/L, a thousand times the value in g/cm3, and the sheet shows it
// with that unit (density_in_grams_per_litre names them). No density is known
// here for At and Fr, which read 0.
constexpr auto density_rows = std::to_array<DensityRow>({
    {1, 0.0899f},
    {2, 0.1787f},
    {3, 0.53f},
    {4, 1.85f},
    {5, 2.34f},
    {6, 2.62f},
    {7, 1.251f},
    {8, 1.429f},
    {9, 1.696f},
    {10, 0.901f},
    {11, 0.97f},
    {12, 1.74f},
    {13, 2.7f},
    {14, 2.33f},
    {15, 1.82f},
    {16, 2.07f},
    {17, 3.17f},
    {18, 1.784f},
    {19, 0.86f},
    {20, 1.55f},
    {21, 3.0f},
    {22, 4.5f},
    {23, 5.8f},
    {24, 7.19f},
    {25, 7.43f},
    {26, 7.86f},
    {27, 8.9f},
    {28, 8.9f},
    {29, 8.96f},
    {30, 7.14f},
    {31, 5.91f},
    {32, 5.32f},
    {33, 5.72f},
    {34, 4.8f},
    {35, 3.12f},
    {36, 3.74f},
    {37, 1.53f},
    {38, 2.6f},
    {39, 4.5f},
    {40, 6.49f},
    {41, 8.55f},
    {42, 10.2f},
    {43, 11.5f},
    {44, 12.2f},
    {45, 12.4f},
    {46, 12.0f},
    {47, 10.5f},
    {48, 8.65f},
    {49, 7.31f},
    {50, 7.3f},
    {51, 6.68f},
    {52, 6.24f},
    {53, 4.92f},
    {54, 5.89f},
    {55, 1.87f},
    {56, 3.5f},
    {57, 6.7f},
    {58, 6.78f},
    {59, 6.77f},
    {60, 7.0f},
    {61, 6.475f},
    {62, 7.54f},
    {63, 5.26f},
    {64, 7.89f},
    {65, 8.27f},
    {66, 8.54f},
    {67, 8.8f},
    {68, 9.05f},
    {69, 9.33f},
    {70, 6.98f},
    {71, 9.84f},
    {72, 13.1f},
    {73, 16.6f},
    {74, 19.3f},
    {75, 21.0f},
    {76, 22.4f},
    {77, 22.5f},
    {78, 21.4f},
    {79, 19.3f},
    {80, 13.53f},
    {81, 11.85f},
    {82, 11.4f},
    {83, 9.8f},
    {84, 9.4f},
    {85, 0.0f},
    {86, 9.91f},
    {87, 0.0f},
    {88, 5.0f},
    {89, 10.07f},
    {90, 11.7f},
    {91, 15.4f},
    {92, 18.9f},
    {93, 20.4f},
    {94, 19.8f},
    {95, 13.6f},
    {96, 13.511f},
});
static_assert(density_rows.size() == 96);
static_assert(
    std::ranges::adjacent_find(density_rows, std::ranges::greater_equal {}, &DensityRow::z) == density_rows.end());

} // namespace

// Writes density for Z 1 to 96 in turn; the elements after curium and
// deuterium's slot get none and are left as allocated.
void DENSITE()
{
    for (const DensityRow& row : density_rows)
        tabula_mod::density.write(row.z, row.density);
}
