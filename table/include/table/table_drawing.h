#pragma once

// The periodic table as it is recorded into the main window's paint list:
// the 103 symbols at their cells, then the 48 ruled lines.

#include "toolkit/recording.h"

#include <string_view>

inline constexpr std::string_view table_face = "Times new Roman";
inline constexpr int table_points = 14;

// Records the font, the symbols and the grid lines on a recording context.
// Needs the filled element store and the table origin (table/cell_geometry.h).
void draw_table(toolkit::DrawingContext& context);
