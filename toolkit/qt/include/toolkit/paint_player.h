#pragma once

// The one replay of a paint list onto a painter: the viewer's windows, its
// pictures and the calculator's curve all draw through it, so that every
// command looks the same wherever it is shown.

#include "toolkit/paint_list.h"

class QColor;
class QPainter;
class QSize;

namespace toolkit {

// Draws the list over an area of the given size, mapping portion units to
// its pixels; texts start in default_text until the list sets a colour.
void replay(const PaintList& list, QPainter& painter, QSize area, QColor default_text);

} // namespace toolkit
