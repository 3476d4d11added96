/*
 * Loads neutron scattering and absorption data into three arrays of the element store, which must
 * be allocated beforehand. The values sit in a constant table whose shape is checked at compile
 * time, so a bad edit stops the build. At run time the table is copied in, the range above it is
 * zeroed, and deuterium goes in from a row of its own. The three stages touch separate slots, so
 * none overwrites another's values.
 */
#include "data/fill_units.h"
#include "data/tabula_mod.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// z is the index into the store arrays, not a position in the table: because of the gaps, radium
// (88) is the 84th row.
struct NeutronRow {
    int z;
    // Signed: hydrogen, lithium, titanium, vanadium and manganese have negative lengths.
    float b_coh;
    float sigma_inc;
    float sigma_abs;
};

// Coherent scattering length (10^-12 cm), incoherent cross-section (barn) and
// absorption cross-section for 2200 m/s neutrons (barn) by Z, from the
// compilation in Neutron News vol. 3 no. 3 (1992), pp. 26-37, the source the
// element sheet cites. Po, At, Rn, Fr and Ac have no row, and nothing after
// curium has data.
constexpr auto neutron_rows = std::to_array<NeutronRow>({
    {1, -0.3739f, 80.26f, 0.3326f},
    {2, 0.326f, 0.0f, 0.00747f},
    {3, -0.19f, 0.92f, 70.5f},
    {4, 0.779f, 0.0018f, 0.0076f},
    {5, 0.53f, 1.7f, 767.0f},
    {6, 0.6646f, 0.001f, 0.0035f},
    {7, 0.936f, 0.5f, 1.9f},
    {8, 0.5803f, 0.0f, 0.00019f},
    {9, 0.5654f, 0.0008f, 0.0096f},
    {10, 0.4566f, 0.008f, 0.0039f},
    {11, 0.363f, 1.62f, 0.53f},
    {12, 0.5375f, 0.08f, 0.063f},
    {13, 0.3449f, 0.0082f, 0.231f},
    {14, 0.41491f, 0.004f, 0.171f},
    {15, 0.513f, 0.005f, 0.172f},
    {16, 0.2847f, 0.007f, 0.53f},
    {17, 0.9577f, 5.3f, 33.5f},
    {18, 0.1909f, 0.225f, 0.675f},
    {19, 0.367f, 0.27f, 2.1f},
    {20, 0.47f, 0.05f, 0.43f},
    {21, 1.229f, 4.5f, 27.5f},
    {22, -0.3438f, 2.87f, 6.09f},
    {23, -0.03824f, 5.08f, 5.08f},
    {24, 0.3635f, 1.837f, 3.05f},
    {25, -0.373f, 0.4f, 13.3f},
    {26, 0.945f, 0.4f, 2.56f},
    {27, 0.249f, 4.8f, 37.18f},
    {28, 1.03f, 5.2f, 4.49f},
    {29, 0.7718f, 0.55f, 3.78f},
    {30, 0.568f, 0.077f, 1.11f},
    {31, 0.7288f, 0.16f, 2.75f},
    {32, 0.8185f, 0.17f, 2.2f},
    {33, 0.658f, 0.06f, 4.5f},
    {34, 0.797f, 0.32f, 11.7f},
    {35, 0.6795f, 0.1f, 6.9f},
    {36, 0.781f, 0.01f, 25.0f},
    {37, 0.709f, 0.5f, 0.38f},
    {38, 0.702f, 0.06f, 1.28f},
    {39, 0.775f, 0.15f, 1.28f},
    {40, 0.716f, 0.02f, 0.185f},
    {41, 0.7054f, 0.0024f, 1.15f},
    {42, 0.6715f, 0.04f, 2.48f},
    {43, 0.68f, 0.5f, 20.0f},
    {44, 0.703f, 0.4f, 2.56f},
    {45, 0.588f, 0.3f, 144.8f},
    {46, 0.591f, 0.093f, 6.9f},
    {47, 0.5922f, 0.58f, 63.3f},
    {48, 0.487f, 3.46f, 2520.0f},
    {49, 0.4065f, 0.54f, 193.8f},
    {50, 0.6225f, 0.022f, 0.626f},
    {51, 0.557f, 0.0f, 4.91f},
    {52, 0.58f, 0.09f, 4.7f},
    {53, 0.528f, 0.31f, 6.15f},
    {54, 0.492f, 0.0f, 23.9f},
    {55, 0.542f, 0.21f, 29.0f},
    {56, 0.507f, 0.15f, 1.1f},
    {57, 0.824f, 1.13f, 8.97f},
    {58, 0.484f, 0.0f, 0.63f},
    {59, 0.458f, 0.015f, 11.5f},
    {60, 0.769f, 9.2f, 50.5f},
    {61, 1.26f, 1.3f, 168.4f},
    {62, 0.08f, 39.0f, 5922.0f},
    {63, 0.722f, 2.5f, 4530.0f},
    {64, 0.65f, 0.0f, 49700.0f},
    {65, 0.738f, 0.004f, 23.4f},
    {66, 1.69f, 54.4f, 994.0f},
    {67, 0.801f, 0.36f, 64.7f},
    {68, 0.779f, 1.1f, 159.0f},
    {69, 0.707f, 0.1f, 100.0f},
    {70, 1.243f, 4.0f, 34.8f},
    {71, 0.721f, 0.7f, 74.0f},
    {72, 0.777f, 2.6f, 74.0f},
    {73, 0.691f, 0.01f, 20.6f},
    {74, 0.486f, 1.63f, 18.3f},
    {75, 0.92f, 0.9f, 89.7f},
    {76, 1.07f, 0.3f, 16.0f},
    {77, 1.06f, 0.0f, 425.0f},
    {78, 0.96f, 0.13f, 10.3f},
    {79, 0.763f, 0.43f, 98.65f},
    {80, 1.2692f, 6.6f, 372.3f},
    {81, 0.8776f, 0.21f, 3.43f},
    {82, 0.9405f, 0.003f, 0.171f},
    {83, 0.8532f, 0.0084f, 0.0338f},
    {88, 1.0f, 0.0f, 12.8f},
    {90, 1.031f, 0.0f, 7.37f},
    {91, 0.91f, 0.1f, 200.6f},
    {92, 0.8417f, 0.005f, 7.57f},
    {93, 1.055f, 0.5f, 175.9f},
    {94, 1.41f, 0.0f, 558.0f},
    {95, 0.83f, 0.3f, 75.3f},
    {96, 0.95f, 0.0f, 16.2f},
});
// Z 1 to 96 less the five elements without a row gives 91, so a dropped or extra line fails here.
static_assert(neutron_rows.size() == 91);
// Looks for a neighbouring pair whose left z is not below the right one; finding none proves
// strictly ascending order. A repeated 26, 26 would be caught as well as a swapped 27, 26.
static_assert(
    std::ranges::adjacent_find(neutron_rows, std::ranges::greater_equal {}, &NeutronRow::z) == neutron_rows.end());
// With the order proved above, the last row holds the largest z. A row for 97 would be overwritten
// by the zero loop in NEUTRONS, which starts there, so that start and this limit must move
// together.
static_assert(neutron_rows.back().z <= 96);

// Kept out of the table because its slot, 201, would break the limit of 96.
constexpr NeutronRow deuterium_row {tabula_mod::DEUTERIUM_SLOT, 0.6671f, 2.05f, 0.00052f};

} // namespace

// Writes b_coh, sigma_inc and sigma_abs for each element of the table in turn,
// then 0 into all three for 97 to 200, then deuterium's values into its slot.
// Po, At, Rn, Fr and Ac are left as allocated.
void NEUTRONS()
{
    for (const NeutronRow& row : neutron_rows) {
        tabula_mod::b_coh.write(row.z, row.b_coh);
        tabula_mod::sigma_inc.write(row.z, row.sigma_inc);
        tabula_mod::sigma_abs.write(row.z, row.sigma_abs);
    }
    // Covers 97 to 200 and stops short of deuterium. A zero in sigma_inc does not by itself mean
    // missing data, since helium's row holds a real 0; no row has a zero b_coh or sigma_abs.
    for (int z = 97; z < tabula_mod::DEUTERIUM_SLOT; ++z) {
        tabula_mod::b_coh.write(z, 0.0f);
        tabula_mod::sigma_inc.write(z, 0.0f);
        tabula_mod::sigma_abs.write(z, 0.0f);
    }
    tabula_mod::b_coh.write(deuterium_row.z, deuterium_row.b_coh);
    tabula_mod::sigma_inc.write(deuterium_row.z, deuterium_row.sigma_inc);
    tabula_mod::sigma_abs.write(deuterium_row.z, deuterium_row.sigma_abs);
}
