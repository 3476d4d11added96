#pragma once

// For the GUI tests only: the Qt widgets behind a window handle, so that tests
// can send real Qt events to them. The program itself never includes this.

#include "toolkit/windows.h"

class QFont;
class QString;
class QWidget;

namespace toolkit {

// The top-level widget of a window, or null once it has gone.
QWidget* window_widget(WindowHandle window);
// The drawing area, the client area less the status bar.
QWidget* drawing_area_widget(WindowHandle window);
// The font that texts are drawn in until a context selects one.
QFont default_text_font();
// The font a recorded font selection draws in.
QFont font_of(const SelectFont& select);
// What the toolkit draws over a window's own paint list: the keyboard focus
// frame, where it shows.
PaintList overlay_paint_list(WindowHandle window);
// Saves the window's picture as SAVE_PICTURE does, without asking where;
// false with a reason when the file cannot be written.
bool save_picture_to(WindowHandle window, std::string_view path, std::string* why = nullptr);
enum class PictureKind { svg, png };
// The file SAVE_PICTURE writes for a chosen path: the path itself when the
// file's name has an ending, else the name with the chosen kind's ending.
QString picture_path(const QString& path, PictureKind kind);
// The height in pixels of a main window's status bar, on this display.
int status_bar_height();
// Fires the status bar's pending clock timer at once, as when the minute
// turns: the bar rereads the clock and sets the timer again. False when the
// window has no bar or its timer is not set.
bool turn_status_clock(WindowHandle window);

} // namespace toolkit
