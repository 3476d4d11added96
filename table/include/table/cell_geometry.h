#pragma once

// Where each element's cell lies, in portion units of the main window's
// drawing area: the one source of the table's geometry. The drawing, the hit
// test, the items screen readers see and the tests all take their positions
// from here.

#include <optional>

// Top-left corner of the table grid, the left line of column 1 and the top
// line of row 1.
extern float origin_x;
extern float origin_y;

// Puts the grid's corner at (0.04, 0.08).
void set_table_origin();

struct PortionPoint {
    float x = 0;
    float y = 0;
};

struct PortionRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The ruled cell of element z (1 to 103): one column pitch wide and one row
// pitch high, from the origin.
PortionRect cell_rect(int z);

// The top-left corner of element z's symbol: grid_col × col_pitch across and
// grid_row × row_pitch down, 0.01 right of the cell's left line and 0.02
// below its top line (from another origin, shifted with the whole table).
PortionPoint symbol_anchor(int z);

// The centre of element z's pointer-sensitive area, 0.01 right of and 0.01
// below its symbol's corner, formed in double and rounded once to single
// precision. Its inverse is element_at.
PortionPoint cell_centre(int z);

// The first element, in order of Z, whose open area |px - cx| < hit_half_width,
// |py - cy| < hit_half_height holds the position; nothing for gaps, the
// margins, the status bar (py > 1) and outside the window.
std::optional<int> element_at(float px, float py);
