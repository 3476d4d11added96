#pragma once

// The whole element store as one table, for spreadsheets and scripts.

#include <iosfwd>

enum class TableFormat { tab_separated, csv };

// Prints a header row naming each column (and its unit), then one row per
// element in order of Z. Reals are the shortest text that reads back as the
// stored value. A cell is empty where the store holds no real value: an X-ray
// value not greater than zero, a density of 0, and the neutron values of an
// element whose three are all 0. Tab-separated rows end in "\n"; CSV follows
// RFC 4180 (fields quoted where needed, rows ending in "\r\n"). Expects the
// element store to be filled.
void print_element_table(std::ostream& out, TableFormat format);
