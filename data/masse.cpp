#include "data/fill_units.h"
#include "data/tabula_mod.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

struct WeightRow {
    int z;
    float weight;
};

// Atomic weight A (relative atomic mass) by Z, from hydrogen to element 103,
// then deuterium. Elements without a stable isotope (Tc, Pm, Po to Ra, Pu
// onwards) carry the whole mass number of a long-lived isotope instead.
constexpr auto weight_rows = std::to_array<WeightRow>({
    {1, 1.0079f},
    {2, 4.0026f},
    {3, 6.941f},
    {4, 9.01218f},
    {5, 10.81f},
    {6, 12.011f},
    {7, 14.0067f},
    {8, 15.9994f},
    {9, 18.998404f},
    {10, 20.179f},
    {11, 22.98977f},
    {12, 24.305f},
    {13, 26.98154f},
    {14, 28.0855f},
    {15, 30.97376f},
    {16, 32.06f},
    {17, 35.453f},
    {18, 39.9484f},
    {19, 39.0983f},
    {20, 40.08f},
    {21, 44.9559f},
    {22, 47.905f},
    {23, 50.9415f},
    {24, 51.996f},
    {25, 54.938f},
    {26, 55.847f},
    {27, 58.9332f},
    {28, 58.7f},
    {29, 63.546f},
    {30, 65.38f},
    {31, 69.72f},
    {32, 72.59f},
    {33, 74.9216f},
    {34, 78.96f},
    {35, 79.904f},
    {36, 83.8f},
    {37, 85.4678f},
    {38, 87.62f},
    {39, 88.9059f},
    {40, 91.22f},
    {41, 92.9064f},
    {42, 95.94f},
    {43, 98.0f},
    {44, 101.07f},
    {45, 102.9055f},
    {46, 106.4f},
    {47, 107.868f},
    {48, 112.41f},
    {49, 114.82f},
    {50, 118.69f},
    {51, 121.75f},
    {52, 127.6f},
    {53, 126.9045f},
    {54, 131.3f},
    {55, 132.9024f},
    {56, 137.33f},
    {57, 139.9055f},
    {58, 140.12f},
    {59, 140.9077f},
    {60, 144.24f},
    {61, 145.0f},
    {62, 150.4f},
    {63, 151.96f},
    {64, 157.25f},
    {65, 158.9254f},
    {66, 162.5f},
    {67, 164.9304f},
    {68, 167.26f},
    {69, 168.9342f},
    {70, 173.04f},
    {71, 174.967f},
    {72, 178.49f},
    {73, 180.9479f},
    {74, 183.85f},
    {75, 186.207f},
    {76, 190.2f},
    {77, 192.22f},
    {78, 195.09f},
    {79, 196.9665f},
    {80, 200.59f},
    {81, 204.37f},
    {82, 207.2f},
    {83, 208.9804f},
    {84, 209.0f},
    {85, 210.0f},
    {86, 222.0f},
    {87, 223.0f},
    {88, 226.0f},
    {89, 227.0278f},
    {90, 232.0381f},
    {91, 231.0359f},
    {92, 238.029f},
    {93, 237.0482f},
    {94, 244.0f},
    {95, 243.0f},
    {96, 247.0f},
    {97, 247.0f},
    {98, 251.0f},
    {99, 252.0f},
    {100, 257.0f},
    {101, 258.0f},
    {102, 259.0f},
    {103, 260.0f},
    {tabula_mod::DEUTERIUM_SLOT, 2.0158f},
});
static_assert(weight_rows.size() == 104);
static_assert(
    std::ranges::adjacent_find(weight_rows, std::ranges::greater_equal {}, &WeightRow::z) == weight_rows.end());

} // namespace

// Writes weight for Z 1 to 103 in turn, then for deuterium's slot; slots 104 to
// 200 are left as allocated.
void MASSE()
{
    for (const WeightRow& row : weight_rows)
        tabula_mod::weight.write(row.z, row.weight);
}
