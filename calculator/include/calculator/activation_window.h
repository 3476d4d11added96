#pragma once

// The neutron activation of one element in a window of its own: 1 g of the
// natural element at the default beam, the table `tabula-sheet --activation`
// prints, with every field there to edit (the formula too). One window per
// element; it goes with the program.

// Opens the window of element z (1 to 103) beside the window it is opened
// from, or raises the one already open. Needs the filled element store and
// the toolkit's application.
void open_activation_window(int z);
