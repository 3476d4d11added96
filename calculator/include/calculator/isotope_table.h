#pragma once

// The isotopes of one element in a window of their own, the table
// `tabula-sheet --isotopes` prints: a table a screen reader reads cell by
// cell with its column headers, and Ctrl+C or the Copy button puts it on the
// clipboard as tab-separated text. One window per element; it goes with the
// program.

// Opens the window of element z (1 to 103) beside the window it is opened
// from, or raises the one already open. Needs the filled element store and
// the toolkit's application.
void open_isotope_table(int z);
