#pragma once

// Portion units to pixels and back, and where a window of screen fractions
// goes: the arithmetic of the toolkit's geometry, without a display.

namespace toolkit {

// The pixel of a portion coordinate p in an extent of n pixels: n × p,
// truncated toward zero (and held inside the int range for wild values).
int portion_to_pixel(int extent, float p);

// The portion coordinate of a pixel in an extent of n pixels; 0 for an empty extent.
float pixel_to_portion(int extent, int pixel);

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The pixels that a rectangle in portion units covers in an area of this
// size: from its mapped left and top edges up to, not including, its mapped
// right and bottom edges, the far edges mapped from x + width and y + height.
// A negative extent counts from the other side; an extent that maps to no
// pixel gives an empty rectangle (width or height 0).
PixelRect portion_rect_to_pixels(int area_width, int area_height, float x, float y, float width, float height);

// Where a window goes on a screen of this size and usable area: the
// fractions truncated to pixels, then the size capped at the usable area and
// the position moved so that the whole rectangle stays on it.
PixelRect place_on_screen(PixelRect screen, PixelRect usable, float x, float y, float width, float height);

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Where a window goes next to another, both as outer rectangles on the
// usable area: beside the other window where there is room for at least the
// `least` size, on the first side of right, left (tops lined up), below and
// above (left edges lined up), taking as much of the `preferred` size as
// fits there; where no side has that room, at the preferred size capped at
// the area, in the place that covers the least of the other window (the
// sides, moved onto the area, win a tie). The window is always wholly on the
// usable area. Every rectangle is in the same pixels, whatever the screen's
// scale; an empty usable area gives a 1 × 1 window at its corner.
PixelRect place_beside(PixelRect usable, PixelRect other, PixelSize preferred, PixelSize least);

} // namespace toolkit
