#include "table/cell_geometry.h"

#include "data/tabula_mod.h"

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
        origin_y + row_pitch * static_cast<float>(grid_row(z) - 1),
        col_pitch,
        row_pitch};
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
    PortionRect r = cell_rect(z);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

std::optional<int> element_at(float px, float py)
{
    for (int z = 1; z <= 103; ++z) {
        PortionRect r = cell_rect(z);
        // Open at the lines: a point on a line between two cells is in neither.
        if (px > r.x && px < r.x + r.width && py > r.y && py < r.y + r.height)
            return z;
    }
    return std::nullopt;
}
