#pragma once

// The periodic table as it is recorded into the main window's paint list:
// the 103 symbols at their cells, then the 48 ruled lines; or a coloured
// view of it (table/views.h).

#include "table/cell_geometry.h"
#include "table/views.h"
#include "toolkit/recording.h"

#include <string_view>

inline constexpr AnsiView table_face = "Times new Roman";
inline constexpr int table_points = 14;

// Records the font, the symbols and the grid lines on a recording context.
// Needs the filled element store and the table origin (table/cell_geometry.h).
void draw_table(toolkit::DrawingContext& context);

// Records a view of the table. The plain view is exactly draw_table above.
// A coloured view records, in this order: each cell's fill in order of Z (a
// light grey fill and a hatch over it where the element has no value); the
// legend; the table's font and each symbol in black or white, whichever
// contrasts more with its cell; the same 48 lines. The legend comes before
// any text colour is set, so that its texts are in the window's own text
// colour on the window's background.
// The mu view is at `keV`.
void draw_table(toolkit::DrawingContext& context, TableView view, double keV = MU_VIEW_DEFAULT_KEV);

// Where the legend goes: the empty rows 1 to 3 of columns 3 to 12, above the
// transition metals, between beryllium and magnesium on the left and boron
// and aluminium on the right. Its edges lie on the lines of the cells around
// it; the legend keeps a margin inside.
PortionRect legend_area();

// The legend's texts are in the table's face at this size.
inline constexpr int legend_points = 9;
