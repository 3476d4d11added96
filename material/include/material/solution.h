#pragma once

// Solutions as a bench scientist writes them: solutes by their molar
// concentration in the last part, the solvent,
//
//   150mM NaCl // D2O          50mM C4H11NO3 // 150mM NaCl // D2O
//
// (M, mM or uM, per litre of solution), or by amount, each solute's mass
// (g, mg) or volume (mL, L, uL) and the solvent's volume:
//
//   5g NaCl // 50mL D2O
//
// The solution's density follows ideal mixing: every part fills its own
// volume, from its density after '@', else from its apparent molar volume
// in water where the table below has one, else (H2O and D2O only) the
// waters' densities of the options. What was assumed comes back as a
// warning. The result is an ordinary mixture by moles (formula.h), each part
// at the density that gives its volume, so the engine works it as any other.

#include "input/formula.h"
#include "input/result.h"
#include "material/options.h"

#include <string>
#include <string_view>
#include <vector>

namespace material {

struct Solution {
    Formula formula; // the parts by mole fraction, each with its density
    std::vector<std::string> assumed; // one line per part whose volume was not given
    double volume_cm3 = 0; // of the solution the amounts make (1000 by concentration)
    std::vector<double> moles; // of each part in that volume
};

// The solutes of a buffer whose water is the H2O/D2O of the contrast
// variation, as the waters take them: the share of the volume the water
// fills and the SLD the solutes add.
struct Buffer {
    double water_share = 1;
    double solute_sld = 0; // 10^-6 Å^-2
    std::vector<std::string> assumed;
};

// Whether the text is written as a solution: a part begins with a number and
// one of the units above.
bool is_solution(std::string_view text);

// The solution's formula. Errors name the column in the whole text.
Result<Solution> parse_solution(std::string_view text, const Options& options);

// A text as the engine's entry reads it: a solution as its formula by moles,
// with one line per part whose volume was assumed, else a formula (plain,
// a mixture, isotopes, Hx) with nothing assumed. The one reading of a
// formula's text, which calculate() and the activation share.
struct FormulaReading {
    Formula formula;
    std::vector<std::string> assumed;
};
Result<FormulaReading> read_formula_text(std::string_view text, const Options& options);

// The buffer of solutes by concentration, "150mM NaCl // 20mM C4H11NO3@1.35",
// in a litre made up with water. Errors name the column in the text.
Result<Buffer> parse_buffer(std::string_view text, const Options& options);

} // namespace material
