#include "table/cell_geometry.h"

#include "data/tabula_mod.h"

#include <cmath>

using namespace tabula_mod;

float origin_x = 0;
float origin_y = 0;

namespace {

// The corner the store's grid is laid out for: grid × pitch puts the symbols
// 0.01 and 0.02 inside the cells of a table with its corner here.
constexpr float layout_origin_x = 0.04f;
constexpr float layout_origin_y = 0.08f;

} // namespace

void set_table_origin()
{
    origin_x = layout_origin_x;
    origin_y = layout_origin_y;
}

PortionRect cell_rect(int z)
{
    return {origin_x + col_pitch * static_cast<float>(grid_col(z) - 1),
        origin_y + row_pitch * static_cast<float>(grid_row(z) - 1), col_pitch, row_pitch};
}

PortionPoint symbol_anchor(int z)
{
    // The shift is exactly zero at the layout's own corner, so the anchors
    // stay the products grid × pitch to the last bit.
    return {static_cast<float>(grid_col(z)) * col_pitch + (origin_x - layout_origin_x),
        static_cast<float>(grid_row(z)) * row_pitch + (origin_y - layout_origin_y)};
}

PortionPoint cell_centre(int z)
{
    // The anchor's products taken exactly in double, so that the one rounding
    // is the last.
    double x = static_cast<double>(grid_col(z)) * static_cast<double>(col_pitch) + static_cast<double>(0.01f)
        + static_cast<double>(origin_x - layout_origin_x);
    double y = static_cast<double>(grid_row(z)) * static_cast<double>(row_pitch) + static_cast<double>(0.01f)
        + static_cast<double>(origin_y - layout_origin_y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::optional<int> element_at(float px, float py)
{
    for (int z = 1; z <= 103; ++z) {
        PortionPoint c = cell_centre(z);
        // The differences of two floats are exact in double.
        double dx = static_cast<double>(px) - static_cast<double>(c.x);
        double dy = static_cast<double>(py) - static_cast<double>(c.y);
        if (std::fabs(dx) < static_cast<double>(hit_half_width) && std::fabs(dy) < static_cast<double>(hit_half_height))
            return z;
    }
    return std::nullopt;
}
