/*
 * Finds the element under a pointer position by trying each cell's box in order of Z and stopping
 * at the first that holds it.
 */
#include "ui/hit_test.h"

#include "data/tabula_mod.h"

#include <cmath>

using namespace tabula_mod;

CellCentre cell_centre(int z, PointerEvent)
{
    // Formed in double and rounded once to single precision.
    double x = static_cast<double>(grid_col(z)) * static_cast<double>(col_pitch) + static_cast<double>(0.01f);
    double y = static_cast<double>(grid_row(z)) * static_cast<double>(row_pitch) + static_cast<double>(0.01f);
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::optional<int> element_at(float px, float py, PointerEvent event)
{
    for (int z = 1; z <= 103; ++z) {
        CellCentre c = cell_centre(z, event);
        // The differences of two floats are exact in double.
        double dx = static_cast<double>(px) - static_cast<double>(c.x);
        double dy = static_cast<double>(py) - static_cast<double>(c.y);
        // Both comparisons are strict, so a position exactly on a box's edge misses it. A NaN
        // coordinate fails too.
        if (std::fabs(dx) < static_cast<double>(hit_half_width) && std::fabs(dy) < static_cast<double>(hit_half_height))
            return z;
    }
    return std::nullopt;
}
