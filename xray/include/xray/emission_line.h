#pragma once

// Emission-line energies by name, "Cu-Ka1", "Mo-Ka1", "W-La1", from xraylib's
// line energies, and "Cu-Ka", the weighted Kα a laboratory source gives.

#include <optional>
#include <string_view>
#include <vector>

namespace xray {

// The energy in keV of the line `line` ("Ka1", "Kb1", "La1", "Ma1" ..., in
// Siegbahn's notation as canonical_line_name spells it, or "Ka") of element z, or nothing where xraylib has no
// such line for that element. "Ka" is the mean of Kα1 (KL3) and Kα2 (KL2)
// weighted by xraylib's radiative rates of the two, which is close to the
// usual 2 : 1 and is what a source unresolved between the two gives.
std::optional<double> line_energy_kev(int z, std::string_view line);

// The name line_energy_kev knows for `written`, matched in any case ("KA1",
// "ka1" give "Ka1"; no two names differ only in case), or nothing.
std::optional<std::string_view> canonical_line_name(std::string_view written);

// The known names, for an error message: "Ka, Ka1, Ka2, ...".
std::string_view line_names();

// The same names one by one, Ka first, for a shell's completion.
std::vector<std::string_view> line_name_list();

} // namespace xray
