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

// The centre of element z's cell. Its inverse is element_at.
PortionPoint cell_centre(int z);

// The element whose cell holds the position, for hover and click alike: the
// whole ruled cell, open at its lines, so that a point on a line between two
// cells is in neither. Nothing for gaps, empty grid positions, the margins,
// the status bar (py > 1), outside the window and NaN.
std::optional<int> element_at(float px, float py);
