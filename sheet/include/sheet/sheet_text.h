#pragma once

// The text of the element sheet: 21 lines composed from fixed headings, units
// and one element's values. Both the sheet window and the tabula-sheet
// command print these lines.

#include "base/ansi_text.h"
#include "data/element_record.h"

#include <string>
#include <vector>

inline constexpr int SHEET_LINE_COUNT = 21;

// The sheet of one element in code page 1252: entry 0 is the
// one-character " ", entries 1 to 20 are composed lines of SHEET_LINE_WIDTH
// characters, trailing blanks included. Reads nothing but the record.
std::vector<AnsiText> element_sheet_lines(const ElementRecord& element);

// The sheet's lines as they leave the program: each trimmed of trailing
// blanks, in UTF-8, ended by a newline.
std::string sheet_text(const std::vector<AnsiText>& lines);
