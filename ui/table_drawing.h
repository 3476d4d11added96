#pragma once

// The periodic table as it is recorded into the main window's paint list:
// the 103 symbols at their cells, then the 48 ruled lines.

#include "toolkit/toolkit.h"

// Top-left corner of the table grid, in portion units.
extern float origin_x;
extern float origin_y;

inline constexpr std::string_view table_face = "Times new Roman";
inline constexpr int table_points = 14;

// Puts the grid's corner at (0.04, 0.08).
void set_table_origin();

// Records the font, the symbols and the grid lines on a recording context.
// Needs the filled element store and the table origin.
void draw_table(toolkit::DrawingContext& context);
