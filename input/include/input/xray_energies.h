#pragma once

// The X-ray energies a user asks for, read as the command line's --energy and
// the window's energy field take them: a number in keV or eV, or an emission
// line by name (xray/energy.h says which forms), several separated by commas
// in the window.

#include "input/result.h"
#include "input/xray_energy.h"

#include <string_view>
#include <vector>

namespace material {

// One energy asked for (no key, no name), or an error of Field::energy whose
// column is within `text` and whose fix names the accepted forms.
Result<XrayEnergy> read_energy(std::string_view text);

// Energies separated by commas, "12.4, Cu-Ka1"; blanks around each are
// ignored and an empty text asks for none. The column of an error counts in
// the whole text.
Result<std::vector<XrayEnergy>> read_energies(std::string_view text);

// "an energy in keV (12.4, 12.4 keV), in eV (8048 eV) or an emission line
// (...)", for a message that has no text to read yet.
std::string_view accepted_energy_forms();

// The names of the emission lines an energy can be asked at after an
// element's symbol and a hyphen ("Ka1" for Cu-Ka1), Ka first.
std::vector<std::string_view> emission_line_names();

// Cu and Mo Kα, then `asked`: what the calculator reports at. An energy
// asked for twice is reported once, at its first place, so that no two
// results share a key in the unavailable list.
std::vector<XrayEnergy> with_standing_lines(const std::vector<XrayEnergy>& asked);

} // namespace material
