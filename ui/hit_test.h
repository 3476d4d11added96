#pragma once

// Which element's cell lies under the pointer, in portion units of the main
// window's drawing area.

#include <optional>

enum class PointerEvent { moved, click };

struct CellCentre {
    float x = 0;
    float y = 0;
};

// The centre of element z's pointer-sensitive area: 0.01 right of and 0.01
// below the point where its symbol is written. A click uses the same centre
// as a moving pointer, so that a click opens the element whose name the
// status bar shows at that place.
CellCentre cell_centre(int z, PointerEvent event);

// The first element, in order of Z, whose open area |px - cx| < half width,
// |py - cy| < half height holds the position; nothing for gaps, the margins,
// the status bar (py > 1) and outside the window.
std::optional<int> element_at(float px, float py, PointerEvent event);
