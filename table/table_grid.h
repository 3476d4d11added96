#pragma once

// Inside the table library: the ruled lines, which every view of the table
// draws alike.

#include "toolkit/recording.h"

// The 48 ruled lines, each cell closed on its four sides, in the default pen.
void draw_grid(toolkit::DrawingContext& context);
