#pragma once

// The main program: start-up, the main window with its status bar, and the
// question before quitting.

#include "toolkit/windows.h"

#include <array>

inline constexpr AnsiView main_title = "Periodic table [Q.V. / BRELMONT nov.2000])";
// What screen readers call the table of the elements' cells.
inline constexpr AnsiView table_name = "Periodic table";
inline constexpr AnsiView quit_question = "Do you really want to quit TABULA?";
// The desktop id: the name of the .desktop file and of the icon in the theme.
inline constexpr AnsiView desktop_id = "org.tabula.Tabula";

extern toolkit::WindowHandle main_window;
extern toolkit::DrawingContext main_context;
extern std::array<toolkit::StatusField, 3> status_fields;
extern toolkit::CursorHandle main_cursor;

// Date, time, and a text field that starts as a single blank.
void define_status_fields();

// Sets the status fields, loads the arrow cursor and creates main_window.
void open_main_window();

// The main window's close handler: asks the user, and 1 lets the window close.
int confirm_quit(toolkit::WindowHandle window);

// Gives screen readers one item per element: its cell, its row and column
// in the table, its name, its symbol and atomic number (and its value in a
// coloured view, which the table's description explains as the legend
// does), and a press that opens its sheet.
void describe_table(toolkit::WindowHandle window);

// Everything before the event loop: the table origin, the element store, the
// main window, the recorded table and the mouse handler.
void start_tabula();

// The whole run: start-up, then the event loop until the user quits. Returns
// the exit status, 0.
int tabula_main();
