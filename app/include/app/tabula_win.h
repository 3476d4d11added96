#pragma once

// The main window's mouse handler, the hover name in the status bar, and the
// element sheet that a click opens.

#include "toolkit/windows.h"

#include <string_view>

extern toolkit::WindowHandle sheet_window;
extern toolkit::DrawingContext sheet_context;

// Shows the name of the element under a moving pointer, and opens the sheet
// of the element clicked. Other events, and positions over no cell, change
// nothing.
void mouse_handler(int event, int x, int y, toolkit::WindowHandle window);

// Puts the text, trimmed of trailing blanks, into the status bar's third
// field and repaints the bar.
void show_hover_name(AnsiView text, int length);

// The keyboard's focus on the table item `index` (element index + 1): its
// name goes into the status bar, as a hover would put it.
void focus_element(int index, toolkit::WindowHandle window);

// A screen reader's or the keyboard's press on the table item `index`, which
// stands for element index + 1: opens its sheet, as a click would.
void press_element(int index, toolkit::WindowHandle window);

// Opens the sheet of element z (1 to 103), closing the sheet that is still
// open; a sheet the user has closed is left alone.
void show_element_sheet(int z);
