#include "table/table_drawing.h"

#include "data/tabula_mod.h"
#include "table/cell_geometry.h"
#include "table_grid.h"

using namespace toolkit;

namespace {

void vertical(DrawingContext& context, float x, float y, float end_y)
{
    DRAW_LINE(context, {.end_y = end_y, .start_x = x, .start_y = y});
}

void horizontal(DrawingContext& context, float x, float y, float end_x)
{
    DRAW_LINE(context, {.end_x = end_x, .start_x = x, .start_y = y});
}

} // namespace

// The coordinates are built by single-precision steps from the grid's
// corner, so that they match the cells' edges to the last place the table
// has always been drawn with; the lanthanide and actinide block takes its
// corner from the same steps.
void draw_grid(DrawingContext& context)
{
    float ox = origin_x;
    float oy = origin_y;

    // Vertical lines of rows 1 to 7, left to right.
    float end_y = oy + 0.7f;
    float sx = ox;
    float sy = oy;
    vertical(context, sx, sy, end_y);
    sx += 0.05f;
    vertical(context, sx, sy, end_y);
    sx += 0.05f;
    sy = oy + 0.1f;
    vertical(context, sx, sy, end_y);
    sx += 0.05f;
    sy = oy + 0.3f;
    vertical(context, sx, sy, end_y);
    // The left line of column 5, where the lanthanide and actinide rows begin.
    const float block_x = sx + 0.05f;
    end_y = oy + 0.6f;
    for (int i = 0; i < 8; ++i) {
        sx += 0.05f;
        vertical(context, sx, sy, end_y);
    }
    for (int i = 0; i < 5; ++i) {
        sx += 0.05f;
        sy = oy + 0.1f;
        vertical(context, sx, sy, end_y);
    }
    for (int i = 0; i < 2; ++i) {
        sx += 0.05f;
        sy = oy;
        vertical(context, sx, sy, end_y);
    }

    // Horizontal lines of rows 1 to 7, the left block then the right one.
    sx = ox;
    sy = oy;
    float end_x = ox + 0.05f;
    horizontal(context, sx, sy, end_x);
    end_x = ox + 0.1f;
    for (int i = 0; i < 2; ++i) {
        sy += 0.1f;
        horizontal(context, sx, sy, end_x);
    }
    end_x = ox + 0.9f;
    for (int i = 0; i < 4; ++i) {
        sy += 0.1f;
        horizontal(context, sx, sy, end_x);
    }
    sy = oy + 0.7f;
    // The bottom line of row 7 is the top line of the lanthanide row.
    const float block_y = sy;
    end_x = ox + 0.15f;
    horizontal(context, sx, sy, end_x);
    sx = ox + 0.85f;
    end_x = ox + 0.9f;
    sy = oy;
    horizontal(context, sx, sy, end_x);
    sx = ox + 0.6f;
    for (int i = 0; i < 2; ++i) {
        sy += 0.1f;
        horizontal(context, sx, sy, end_x);
    }

    // The lanthanide and actinide rows, from their own corner, to the right
    // end of the rows above.
    ox = block_x;
    oy = block_y;
    sx = ox;
    sy = oy;
    end_x = origin_x + 0.9f;
    horizontal(context, sx, sy, end_x);
    for (int i = 0; i < 2; ++i) {
        sy += 0.1f;
        horizontal(context, sx, sy, end_x);
    }
    end_y = oy + 0.2f;
    sx = ox;
    sy = oy;
    vertical(context, sx, sy, end_y);
    for (int i = 0; i < 14; ++i) {
        sx += 0.05f;
        vertical(context, sx, sy, end_y);
    }
}

void draw_table(DrawingContext& context)
{
    NEW_FONT(context, table_face, table_points, true);
    for (int z = 1; z <= 103; ++z) {
        PortionPoint at = symbol_anchor(z);
        WRITE_TEXT(context, tabula_mod::symbol(z).trimmed(), {at.x, at.y});
    }
    draw_grid(context);
}
