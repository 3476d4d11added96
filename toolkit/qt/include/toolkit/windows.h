#pragma once

// The window operations that need a display: windows placed as fractions of
// the screen, their status bars and close handlers, mouse events, the
// message box and the event loop. Nothing here mentions Qt, but only what
// links the Qt layer (tabula_toolkit) can include it. Where an operation
// takes optional parts, a part left out keeps the toolkit's default.

#include "base/ansi_text.h"
#include "toolkit/recording.h"
#include "toolkit/status.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

enum class CursorHandle : int { none = 0 };

// Mouse event codes, combined by sum when asking for events.
inline constexpr int LEFT_CLICK_EVENT = 512;
inline constexpr int POINTER_MOVED_EVENT = 4096;

// The standard arrow cursor, the one cursor the program loads.
inline constexpr int ARROW_CURSOR = 32512;

// The one message box style the program asks for, a yes/no question, and
// its answers.
inline constexpr int MB_YESNO = 4;
inline constexpr int MB_ICONQUESTION = 32;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Returns 1 to let the window close, 0 to keep it open.
using CloseHandler = int (*)(WindowHandle window);
// Gets the event code, the pointer position in pixels of the window's drawing
// area, and the window.
using MouseHandler = void (*)(int event, int x, int y, WindowHandle window);

// Texts given to these operations are code page 1252 (base/ansi_text.h), as
// the viewer's windows show them.

// Window geometry in fractions of the screen. The position places the window's
// frame (its outer top-left corner), the size is the client area; both are
// truncated to pixels and capped so that the window stays on the screen.
struct MainWindowOptions {
    AnsiView title {};
    std::span<StatusField> status_fields {};
    float x = 0, y = 0, width = 0, height = 0;
    CursorHandle cursor = CursorHandle::none;
    CloseHandler close_handler = nullptr;
};

CursorHandle LOAD_CURSOR(int cursor_id);

// Opens the main window at once: drawing area over a status bar, no menu bar.
// Ctrl+Q and Ctrl+W close it as the window manager's close would, through
// the close handler; in any other window, Escape and Ctrl+W close it.
WindowHandle CREATE_MAIN_WINDOW(const MainWindowOptions& options);

// A plain top-level window without status bar or close handler, shown at once.
// The lines of text its list writes are, for screen readers, a read-only
// text: the arrow keys, Home, End and Ctrl+Home or Ctrl+End move a reading
// position through it that nothing draws, and each move is announced.
WindowHandle CREATE_SECONDARY_WINDOW(AnsiView title, float x, float y, float width, float height);

// Starts a new paint list for the window: drawing on the context is recorded.
void START_AUTOPAINT(WindowHandle window, DrawingContext& context);
// Ends the recording and hands the list to the window, which repaints at once.
void END_AUTOPAINT(DrawingContext& context);

void CAPTURE_MOUSE_EVENTS(WindowHandle window, MouseHandler handler, int event_codes);

// Converts a pixel position of the window's drawing area to portion units.
void POINT_TO_PORTION(WindowHandle window, int x, int y, float& px, float& py);

// Rebuilds and repaints the status bar that was created from these fields.
void UPDATE_STATUS_BAR(std::span<const StatusField> fields);

bool WINDOW_EXISTS(WindowHandle window);
void DESTROY_WINDOW(WindowHandle window);

// A yes/no question (MB_YESNO + MB_ICONQUESTION), modal, in front of every
// window of the program; IDYES or IDNO. Escape or closing the box answers no.
int MESSAGE_BOX(AnsiView text, AnsiView caption, int style);

// Dispatches events until the main window is gone, then closes every other window.
void RUN_EVENT_LOOP();

// Something a window shows that assistive technology can name, locate and
// press: a rectangle in portion units of the drawing area. Items laid out in
// rows and columns give their place, counted from 0, so that screen readers
// can offer them as a table; -1 where an item has no such place.
struct AccessibleItem {
    AnsiText name;
    AnsiText description;
    float x = 0, y = 0, width = 0, height = 0;
    int row = -1, column = -1;
};
// Called when a screen reader, or the keyboard (Return or Space on the item
// with the focus), presses item `index`.
using PressHandler = void (*)(int index, WindowHandle window);
// Called when the keyboard moves the focus to item `index`.
using FocusHandler = void (*)(int index, WindowHandle window);

// Exposes the items to screen readers as the drawing area's children, in
// order, under the name and description of the whole set: a table when
// every item has its row and column. No item has the keyboard focus until
// the user presses an arrow key, Tab, Home or End in the window; from then
// on the arrows move it along the rows and columns of the items, Tab to the
// next in order, and the focused item shows a frame that the toolkit draws
// over the window's own drawing (never into its paint list) until the
// pointer is used. Return or Space presses the focused item while its frame
// shows. Describing the items again, as many as before, keeps the focus
// where it is.
void DESCRIBE_ITEMS(WindowHandle window, AnsiView name, AnsiView description, std::vector<AccessibleItem> items,
    PressHandler on_press, FocusHandler on_focus = nullptr);

// The name screen readers give the window; the title it shows stays as it is.
void SET_ACCESSIBLE_NAME(WindowHandle window, AnsiView name);

// One size of a square icon: size × size pixels, 0xAARRGGBB, row by row.
struct IconImage {
    int size = 0;
    const std::uint32_t* pixels = nullptr;
};

// The program's name, its desktop id (reverse DNS, as its .desktop file is
// named) and its icon in the sizes given. Windows created afterwards carry
// that icon; the pixels must live as long as the program.
void SET_APPLICATION_IDENTITY(AnsiView name, AnsiView desktop_id, std::span<const IconImage> icon = {});

// An entry of a window's context menu. An entry with a submenu opens it;
// one with keys (in the portable form "Ctrl+M") shows them, and the keys
// choose it anywhere in the window, the menu closed. `checked` marks the
// chosen entry of a group.
struct MenuItem {
    AnsiText text;
    int id = 0;
    std::string keys {};
    bool checked = false;
    std::vector<MenuItem> submenu {};
};
// Called with the id of the entry the user chose.
using MenuHandler = void (*)(int id, WindowHandle window);

// Sets the menu a right click opens over the window, replacing an earlier
// one and its keys. The Menu key and Shift+F10 open it too: at the framed
// item while the keyboard's focus frame shows, at the pointer otherwise.
void SET_CONTEXT_MENU(WindowHandle window, std::vector<MenuItem> items, MenuHandler handler);

// Called with what the user has typed in the window so far: the letters of
// one run, accented ones too, in Windows Latin-1, which Escape, a second's
// pause or the press of an item ends, and which Backspace shortens; an empty text when the run ends. Returns the item
// to put the keyboard focus on (its frame shows), or -1 for none.
using TypeAheadHandler = int (*)(AnsiView typed, WindowHandle window);

// Lets the user find a described item by typing in the window.
void CAPTURE_TYPE_AHEAD(WindowHandle window, TypeAheadHandler handler);

// Asks the user where to save what the window's drawing area shows, its
// paint list at its present size, as an SVG or a PNG picture (by the name's
// ending), and saves it there; `suggested` is the name offered. Nothing is
// written if the user cancels; a file that cannot be written is reported in
// a box. The only file the toolkit ever writes.
void SAVE_PICTURE(WindowHandle window, AnsiView suggested);

// Gives the program's windows that are not the toolkit's own (such as the
// material calculator) the icon of SET_APPLICATION_IDENTITY, from the next
// one shown. Once is enough.
void share_application_icon();

// What a program says of itself on its command line.
struct ProgramAbout {
    AnsiView name;
    AnsiView version;
    AnsiView summary;
};

// Reads the program's command line before any window opens. --help (-h) and
// --version (-V) print to standard output and give 0; a bad option or any
// argument gives one line on standard error and 2; the toolkit's own options
// (-platform, -display, ...) are accepted and kept for it. -1: go on.
// argv must live as long as the program.
int read_command_line(int argc, char** argv, const ProgramAbout& about);

// What tests read: a window's recorded paint list (null for no such window)
// and the texts its status bar shows, left to right, in UTF-8.
const PaintList* recorded_paint_list(WindowHandle window);
std::vector<std::string> status_bar_texts(WindowHandle window);

} // namespace toolkit
