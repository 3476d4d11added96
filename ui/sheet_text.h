#pragma once

// The text of the element sheet: 21 lines composed from fixed headings, units
// and one element's values in the element store. Both the sheet window and
// the tabula-sheet command print these lines.

#include <string>
#include <vector>

inline constexpr int SHEET_LINE_COUNT = 21;

// The sheet of element z (1 to 103) as Windows Latin-1 bytes: entry 0 is the
// one-character " ", entries 1 to 20 are composed lines of SHEET_LINE_WIDTH
// characters, trailing blanks included. Reads the store at index z; a z
// outside 1..103 is the store's fatal bounds error (the X-ray arrays end at 103).
std::vector<std::string> element_sheet_lines(int z);

// Whether element z's density is stored in grams per litre rather than
// g/cm3: so it is for the eleven elements that are gases at ordinary conditions.
bool density_in_grams_per_litre(int z);

// The coherent scattering cross-section 4π·b² in barns for a scattering length
// b_coh in 10^-12 cm: formed in double and rounded to float once, at the end.
float coherent_cross_section(float b_coh);
