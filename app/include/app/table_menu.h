#pragma once

// What the main window offers beyond the table as it first shows: colour
// views of the table, find by typing, pictures, the material calculator and
// an element's isotopes,
// reached by a right click, by keys and by typing.

#include "table/views.h"
#include "toolkit/windows.h"

#include <optional>
#include <string>

// The view the main window shows; plain until the user chooses another.
extern TableView shown_view;
// The energy of the mu view, in keV: the calculator window's first energy
// when the view was chosen, else Cu Kα1.
extern double shown_energy_keV;

// Records the view into the main window and marks it in the menu. The plain
// view records the table exactly as start-up does.
void choose_view(TableView view);

// What the status field shows for element z under the pointer or the
// keyboard's focus in the view shown: its name alone in the plain view.
AnsiText status_text_of(int z);

// Sets up the main window's context menu, with its keys (Ctrl+0 to Ctrl+8 for
// the views, Ctrl+9 for μ/ρ at the calculator's energy, Ctrl+M for the
// calculator), and find by typing.
void offer_table_menu();

// The element under the pointer, or none: the cell whose isotopes the
// menu's "Isotopes of this element" shows.
void point_at_element(std::optional<int> z);

// The main window's answers: the menu entry chosen, and the letters typed so
// far (the element found gets the focus, -1 for none).
void table_menu_chosen(int id, toolkit::WindowHandle window);
int element_typed(AnsiView typed, toolkit::WindowHandle window);
