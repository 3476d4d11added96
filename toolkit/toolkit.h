#pragma once

// The window operations that TABULA needs, in the names the program uses.
// Nothing here mentions Qt: the program and its tests see plain C++ only.
// Where an operation takes optional parts, a part left out keeps the toolkit's
// default, as a call with that argument left out would.

#include "toolkit/paint_list.h"

#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

enum class WindowHandle : int { none = 0 };
enum class CursorHandle : int { none = 0 };

// Status field kinds.
inline constexpr int STATUS_TIME = 4;
inline constexpr int STATUS_DATE = 7;
inline constexpr int STATUS_TEXT = 12;
inline constexpr int MAX_STATUS_FIELDS = 10;
inline constexpr std::size_t STATUS_TEXT_LENGTH = 128;

// Mouse event codes, combined by sum when asking for events.
inline constexpr int LEFT_CLICK_EVENT = 512;
inline constexpr int POINTER_MOVED_EVENT = 4096;

// Standard cursor identifiers.
inline constexpr int ARROW_CURSOR = 32512;

// Message box styles (buttons plus icon) and answers.
inline constexpr int MB_OK = 0;
inline constexpr int MB_OKCANCEL = 1;
inline constexpr int MB_YESNOCANCEL = 3;
inline constexpr int MB_YESNO = 4;
inline constexpr int MB_ICONSTOP = 16;
inline constexpr int MB_ICONQUESTION = 32;
inline constexpr int MB_ICONEXCLAMATION = 48;
inline constexpr int MB_ICONINFORMATION = 64;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// One field of a window's status bar. The date and time fields show the local
// clock; a text field shows its text trimmed of trailing blanks.
struct StatusField {
    int kind = STATUS_TEXT;
    float width = 0; // fraction of the bar's width
    std::string text; // at most STATUS_TEXT_LENGTH characters
};

struct StatusFieldParts {
    std::optional<int> kind {};
    std::optional<float> width {};
    std::optional<std::string_view> text {};
};

// Returns 1 to let the window close, 0 to keep it open.
using CloseHandler = int (*)(WindowHandle window);
// Gets the event code, the pointer position in pixels of the window's drawing
// area, and the window.
using MouseHandler = void (*)(int event, int x, int y, WindowHandle window);

// Window geometry in fractions of the screen. The position places the window's
// frame (its outer top-left corner), the size is the client area; both are
// truncated to pixels and capped so that the window stays on the screen.
struct MainWindowOptions {
    std::string_view title {};
    std::span<StatusField> status_fields {};
    float x = 0, y = 0, width = 0, height = 0;
    CursorHandle cursor = CursorHandle::none;
    CloseHandler close_handler = nullptr;
};

// Drawing on a context between START_AUTOPAINT and END_AUTOPAINT is recorded
// into its list with the argument values of that moment.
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

// Sets the parts given of one status field; the text is cut at 128 characters.
void SET_STATUS_FIELD(StatusField& field, const StatusFieldParts& parts);

CursorHandle LOAD_CURSOR(int cursor_id);

// Opens the main window at once: drawing area over a status bar, no menu bar.
WindowHandle CREATE_MAIN_WINDOW(const MainWindowOptions& options);

// A plain top-level window without status bar or close handler, shown at once.
WindowHandle CREATE_SECONDARY_WINDOW(std::string_view title, float x, float y, float width, float height);

void START_AUTOPAINT(WindowHandle window, DrawingContext& context);
void NEW_FONT(DrawingContext& context, std::string_view face, int points, bool bold);
void WRITE_TEXT(DrawingContext& context, std::string_view text, TextPoint at);
void WRITE_TEXT(DrawingContext& context, std::string_view text);
void WRITE_TEXT(DrawingContext& context, std::string_view text, int colour);
void DRAW_LINE(DrawingContext& context, const LineSpec& line);
void NEW_PEN(DrawingContext& context, int colour);
// Ends the recording and hands the list to the window, which repaints at once.
void END_AUTOPAINT(DrawingContext& context);

void CAPTURE_MOUSE_EVENTS(WindowHandle window, MouseHandler handler, int event_codes);

// Converts a pixel position of the window's drawing area to portion units.
void POINT_TO_PORTION(WindowHandle window, int x, int y, float& px, float& py);

// Rebuilds and repaints the status bar that was created from these fields.
void UPDATE_STATUS_BAR(std::span<const StatusField> fields);

bool WINDOW_EXISTS(WindowHandle window);
void DESTROY_WINDOW(WindowHandle window);

// Modal, in front of every window of the program. Escape or closing the box
// answers no (or cancel).
int MESSAGE_BOX(std::string_view text, std::string_view caption, int style);

// Dispatches events until the main window is gone, then closes every other window.
void RUN_EVENT_LOOP();

// Something a window shows that assistive technology can name, locate and
// press: a rectangle in portion units of the drawing area.
struct AccessibleItem {
    std::string name;
    std::string description;
    float x = 0, y = 0, width = 0, height = 0;
};
// Called when a screen reader, or the keyboard (Return or Space on the item
// with the focus), presses item `index`.
using PressHandler = void (*)(int index, WindowHandle window);

// Exposes the items to screen readers as the drawing area's children, in
// order; the arrow keys move the keyboard focus between them. What the
// window draws does not change.
void DESCRIBE_ITEMS(WindowHandle window, std::vector<AccessibleItem> items, PressHandler on_press);

// The program's name and its desktop id (reverse DNS, as its .desktop file is
// named). Windows take their icon from the icon theme under that id, or from
// the built-in resource ":/icons/<desktop id>.png" where the theme has none.
// Takes effect for windows created afterwards.
void SET_APPLICATION_IDENTITY(std::string_view name, std::string_view desktop_id);

// Reports a failure of the toolkit itself, such as drawing on a context that
// is not recording or a handle that names no window. With a display, a yes/no
// box asks whether to continue and no ends the program; without one the
// message goes to standard error.
void report_failure(std::string_view what);
using FailureReporter = void (*)(std::string_view message);
void set_failure_reporter(FailureReporter reporter);

// A window's lines of text, as Copy puts them on the clipboard: each text
// written at the text position, trailing blanks removed, ended by a newline,
// in UTF-8. Empty for a window that writes no such text.
std::string text_of(const PaintList& list);

// The status bar's date "MM-DD-YYYY" and time "H:MM" (hour right-aligned in two places).
std::string format_status_date(const std::tm& local);
std::string format_status_time(const std::tm& local);

// The local clock that the status bar reads; tests put their own in.
using Clock = std::function<std::tm()>;
void set_clock(Clock clock);
std::tm local_now();

// Where a window goes on a screen of this size and usable area: the
// fractions truncated to pixels, then the size capped at the usable area and
// the position moved so that the whole rectangle stays on it.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};
PixelRect place_on_screen(PixelRect screen, PixelRect usable, float x, float y, float width, float height);

// What tests read: a window's recorded paint list (null for no such window)
// and the texts its status bar shows, left to right.
const PaintList* recorded_paint_list(WindowHandle window);
std::vector<std::string> status_bar_texts(WindowHandle window);

} // namespace toolkit
