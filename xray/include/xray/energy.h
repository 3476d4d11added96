#pragma once

// Reading a photon energy the way a user writes it: a number in keV
// ("12.4", "12.4keV", "12.4 keV"), in eV ("8048 eV") or an emission line
// ("Cu-Ka1", "Cu-Ka"). A number is read without loading xraylib; a line name
// needs its line energies.

#include "base/result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace xray {

// The span of energies any xraylib table covers (its anomalous scattering
// factors'); an energy inside it may still lack a value that a narrower table
// does not cover, which the queries report as nothing.
inline constexpr double MIN_ENERGY_KEV = 0.001;
inline constexpr double MAX_ENERGY_KEV = 10000;

// What a caller writes after its own "what" and "where" to say what to write
// instead.
inline constexpr std::string_view ACCEPTED_ENERGY_FORMS
    = "an energy in keV (12.4, 12.4 keV), in eV (8048 eV) or an emission line (Cu-Ka1, Cu-Ka, Mo-Ka1, W-La1)";

struct Energy {
    double kev = 0;
    // For an emission line, its element's atomic number and the line's name
    // as emission_line.h spells it ("Ka1", living as long as the program),
    // so that no caller splits the text again; 0 and empty for a number.
    int z = 0;
    std::string_view line;
    // The line as written canonically ("Cu-Ka1"), empty for a number.
    std::string name;
};

enum class EnergyFault {
    Empty,
    NotFinite,
    NotPositive,
    OutOfRange,
    UnknownUnit,
    NotAnEnergy,
    UnknownElement,
    UnknownLine,
    NoSuchLine,
    NoXraylib,
};

// Why a text is not an energy: the kind, the column (1-based, in the text as
// given) where the fault starts, what is wrong, and what to write instead.
struct EnergyError {
    EnergyFault fault = EnergyFault::Empty;
    std::size_t column = 1;
    std::string what;
    std::string fix;
};

// One line: what, then the fix ("... ; write an energy in keV ...").
std::string describe(const EnergyError& error);

using EnergyParse = base::Result<Energy, EnergyError>;

// Reads `text`, blanks around it ignored. A number must be finite and within
// MIN_ENERGY_KEV .. MAX_ENERGY_KEV once in keV; the unit is "keV" or "eV" in
// any case, with or without a blank before it. A line is "<symbol>-<line>" with
// the symbol in any case and the line as emission_line.h names it.
EnergyParse parse_energy(std::string_view text);

} // namespace xray
