#pragma once

// The paint list: what a window shows, recorded once as plain data and
// replayed at every repaint at the drawing area's size of that moment.
// Coordinates are portion units (toolkit/placement.h turns them into
// pixels); texts are code page 1252, as the viewer's windows draw them.

#include "base/ansi_text.h"

#include <variant>
#include <vector>

namespace toolkit {

// Later texts use this font.
struct SelectFont {
    AnsiText face;
    int points = 0;
    int weight = 400; // 700 is bold
    bool operator==(const SelectFont&) const = default;
};

// A text whose top-left corner lies at (x, y).
struct TextAt {
    float x = 0;
    float y = 0;
    AnsiText text;
    bool operator==(const TextAt&) const = default;
};

// A text at the text position, which starts at the top-left corner of the
// drawing area and moves to the start of the next line after each text.
struct TextFlow {
    AnsiText text;
    bool operator==(const TextFlow&) const = default;
};

// Later texts are drawn in this colour (0x00BBGGRR, so 255 is red).
struct TextColour {
    int rgb = 0;
    bool operator==(const TextColour&) const = default;
};

// Later lines are drawn with a pen of this colour.
struct PenColour {
    int rgb = 0;
    bool operator==(const PenColour&) const = default;
};

// A straight line from (x1, y1) to (x2, y2).
struct Line {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    bool operator==(const Line&) const = default;
};

// The rectangles are in portion units like everything else. Each covers the
// pixels from the mapped left edge up to, not including, the mapped right edge
// (and likewise down), so that rectangles which share an edge tile without a
// gap or an overlap.

// The distance in pixels between two lines of a hatch, along each axis. The
// lines run through the pixels whose x + y is a multiple of it, counted from
// the drawing area's corner, so that neighbouring hatches join up.
inline constexpr int hatch_spacing_pixels = 6;

// A rectangle filled solidly in one colour (0x00BBGGRR).
struct FillRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int rgb = 0;
    bool operator==(const FillRect&) const = default;
};

// Thin diagonal lines in one colour across a rectangle, rising to the right
// at a fixed pixel spacing; what lies under them shows between the lines.
// Marks an area that has no value, so that it never reads as a colour of a
// scale.
struct HatchRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int rgb = 0;
    bool operator==(const HatchRect&) const = default;
};

// The outline of a rectangle, `pixels` wide at any window size and drawn
// inside the rectangle, such as a frame around the cell that has the
// keyboard focus.
struct FrameRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int rgb = 0;
    int pixels = 1;
    bool operator==(const FrameRect&) const = default;
};

using PaintCommand
    = std::variant<SelectFont, TextAt, TextFlow, TextColour, PenColour, Line, FillRect, HatchRect, FrameRect>;
using PaintList = std::vector<PaintCommand>;

} // namespace toolkit
