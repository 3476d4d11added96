#pragma once

// The elements' names in English beside the French names the sheets show,
// and the one way a name someone gives is compared with them: in any letter
// case, with or without accents.

#include <optional>
#include <string>
#include <string_view>

// Element z's English name, 1 to 103, as IUPAC spells it ("Tungsten",
// "Aluminium", "Caesium", "Sulfur"); empty outside that range.
std::string_view english_name(int z);

// How the bytes of a given name are to be read.
enum class NameText { latin1, utf8 };

// A name as it is compared: ASCII letters in lower case, the accented
// letters of Windows Latin-1 (é, ô, Œ, ß ...) as their plain letters, every
// other character left as it is (in UTF-8 its bytes unchanged).
std::string folded_name(std::string_view text, NameText encoding);

// Whether a name names element z (1 to 103, or the store's deuterium slot):
// its name as the store gives it (a name in parentheses also without them),
// or for 1 to 103 its English name or a spelling IUPAC also accepts
// ("Aluminum", "Cesium", "Sulphur"), compared folded. Symbols are not names.
// Needs the filled element store.
bool names_element(std::string_view name, int z, NameText encoding);

// Whether one of those names of element z starts with `typed`, compared
// folded; an empty `typed` starts none.
bool name_starts_with(int z, std::string_view typed, NameText encoding);
