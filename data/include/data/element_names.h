#pragma once

// The elements' names in English beside the French names the sheets show,
// and the one way a name someone gives is compared with them: in any letter
// case, with or without accents.

#include "base/ansi_text.h"

#include <optional>
#include <string>
#include <string_view>

// Element z's English name, 1 to 103, as IUPAC spells it ("Tungsten",
// "Aluminium", "Caesium", "Sulfur"); empty outside that range.
std::string_view english_name(int z);

// A name as it is compared: ASCII letters in lower case, the accented
// letters of Windows Latin-1 (é, ô, Œ, ß ...) as their plain letters, every
// other character left as it is (in UTF-8 its bytes unchanged). A name comes
// in UTF-8 from the command line and the calculator, in code page 1252 from
// the viewer's own windows.
std::string folded_name(std::string_view utf8);
std::string folded_name(AnsiView text);

// Whether a name names element z (1 to 103, or the store's deuterium slot):
// its name as the store gives it (a name in parentheses also without them),
// or for 1 to 103 its English name or a spelling IUPAC also accepts
// ("Aluminum", "Cesium", "Sulphur"), compared folded. Symbols are not names.
// Needs the filled element store.
bool names_element(std::string_view utf8, int z);
bool names_element(AnsiView name, int z);

// Whether one of those names of element z starts with `typed`, compared
// folded; an empty `typed` starts none. Typed letters come from the viewer's
// table, in code page 1252.
bool name_starts_with(int z, AnsiView typed);
