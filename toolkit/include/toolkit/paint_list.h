#pragma once

// The paint list: what a window shows, recorded once as plain data and
// replayed at every repaint at the drawing area's size of that moment.
// Coordinates are portion units (toolkit/placement.h turns them into
// pixels); texts are Windows Latin-1 bytes.

#include <string>
#include <variant>
#include <vector>

namespace toolkit {

// Later texts use this font.
struct SelectFont {
    std::string face;
    int points = 0;
    int weight = 400; // 700 is bold
    bool operator==(const SelectFont&) const = default;
};

// A text whose top-left corner lies at (x, y).
struct TextAt {
    float x = 0;
    float y = 0;
    std::string text;
    bool operator==(const TextAt&) const = default;
};

// A text at the text position, which starts at the top-left corner of the
// drawing area and moves to the start of the next line after each text.
struct TextFlow {
    std::string text;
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

using PaintCommand = std::variant<SelectFont, TextAt, TextFlow, TextColour, PenColour, Line>;
using PaintList = std::vector<PaintCommand>;

} // namespace toolkit
