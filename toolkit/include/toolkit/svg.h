#pragma once

// A paint list replayed into SVG text instead of onto a window: the same
// picture, for papers and for programs without a display.

#include "toolkit/paint_list.h"

#include <string>

namespace toolkit {

// The list drawn over a drawing area of width × height pixels (each at least
// 1), as a standalone SVG 1.1 document in UTF-8. Portion units map to pixels
// exactly as a window's repaint maps them (toolkit/placement.h), on a white
// background with black as the default text and pen colour. Texts stay text:
// <text> elements in the selected face (a serif face standing in for a
// missing one, monospace before any selection), at the size the points have
// at 96 pixels per inch, with the top-left corner of the text where the list
// puts it; they lose their trailing blanks, as on a window. Lines are one
// pixel wide on the pixels a window sets; hatches are one pattern per colour.
std::string paint_list_to_svg(const PaintList& list, int width, int height);

} // namespace toolkit
