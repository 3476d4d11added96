#pragma once

// The replay of a paint list onto a painter.

#include "toolkit/paint_list.h"

#include <QColor>
#include <QSize>

class QPainter;

namespace toolkit {

// Draws the list over an area of the given size, mapping portion units to
// its pixels; texts start in default_text until the list sets a colour.
void replay(const PaintList& list, QPainter& painter, QSize area, QColor default_text);

} // namespace toolkit
