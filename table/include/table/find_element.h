#pragma once

// Finding an element by what the user types: a symbol, or the start of its
// name as the tables spell it or in English.

#include "base/ansi_text.h"

#include <optional>

// The element (1 to 103) that the letters (code page 1252) name, in any
// letter case: an exact symbol first ("fe" is Fe, "w" is W), else the first
// element in order of Z whose name, as the tables spell it or in English,
// starts with them, accents or none ("tung" is Tungtene, "tungs" Tungsten,
// "fer" Fe, "h\xE9l" He), else the first whose symbol starts with them.
// Nothing for an empty text or no match; a name in parentheses,
// "(Lawrencium)", is found without them. Needs the filled element store.
std::optional<int> find_element(AnsiView typed);
