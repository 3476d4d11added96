#pragma once

// Drawing recorded into a paint list: what a window shows is recorded once,
// with the argument values of that moment, and the toolkit replays it at
// every repaint. Nothing here needs a display; the operations that need
// windows are in toolkit/windows.h. Where an operation takes optional parts,
// a part left out keeps the toolkit's default, as a call with that argument
// left out would.

#include "base/ansi_text.h"
#include "toolkit/paint_list.h"

#include <optional>
#include <string>

namespace toolkit {

enum class WindowHandle : int { none = 0 };

// Drawing on a context between START_AUTOPAINT and END_AUTOPAINT is recorded
// into its list. Drawing on a context that is not recording is a toolkit
// failure (toolkit/failure.h) and records nothing.
struct DrawingContext {
    WindowHandle window = WindowHandle::none;
    bool recording = false;
    PaintList list;
};

struct TextPoint {
    float x = 0, y = 0;
};

// A line's start point and its end; the end coordinate left out equals the start's.
struct LineSpec {
    std::optional<float> end_x {};
    std::optional<float> end_y {};
    float start_x = 0, start_y = 0;
};

void NEW_FONT(DrawingContext& context, AnsiView face, int points, bool bold);
void WRITE_TEXT(DrawingContext& context, AnsiView text, TextPoint at);
void WRITE_TEXT(DrawingContext& context, AnsiView text);
void WRITE_TEXT(DrawingContext& context, AnsiView text, int colour);
// A text at a point in a colour, which stays for later texts.
void WRITE_TEXT(DrawingContext& context, AnsiView text, TextPoint at, int colour);
void DRAW_LINE(DrawingContext& context, const LineSpec& line);
void NEW_PEN(DrawingContext& context, int colour);

// A rectangle in portion units: its top-left corner and its extent.
struct RectSpec {
    float x = 0, y = 0, width = 0, height = 0;
};

// A rectangle filled in the colour (0x00BBGGRR).
void FILL_RECT(DrawingContext& context, const RectSpec& rect, int colour);
// A hatch of diagonal lines in the colour over the rectangle.
void HATCH_RECT(DrawingContext& context, const RectSpec& rect, int colour);
// The rectangle's outline in the colour, `pixels` wide inside its edges; a
// width below one pixel draws one pixel.
void FRAME_RECT(DrawingContext& context, const RectSpec& rect, int colour, int pixels = 1);

// A window's lines of text, as Copy puts them on the clipboard: each text
// written at the text position, trailing blanks removed, ended by a newline,
// in UTF-8. Empty for a window that writes no such text.
std::string text_of(const PaintList& list);

} // namespace toolkit
