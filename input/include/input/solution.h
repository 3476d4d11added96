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
// waters' densities given. What was assumed comes back as a
// warning. The result is an ordinary mixture by moles (formula.h), each part
// at the density that gives its volume, so the engine works it as any other.

#include "input/formula.h"
#include "input/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace material {

// The densities (g/cm3) that H2O and D2O take where none is written, those of
// the contrast match's waters.
struct WaterDensities {
    double h2o;
    double d2o;
};

struct Solution {
    Formula formula; // the parts by mole fraction, each with its density
    std::vector<std::string> assumed; // one line per part whose volume was not given
    double volume_cm3 = 0; // of the solution the amounts make (1000 by concentration)
    std::vector<double> moles; // of each part in that volume
};

// Whether the text is written as a solution: a part begins with a number and
// one of the units above.
bool is_solution(std::string_view text);

// The solution's formula. Errors name the column in the whole text.
Result<Solution> parse_solution(std::string_view text, const WaterDensities& waters);

// A text as the engine's entry reads it: a solution as its formula by moles,
// with one line per part whose volume was assumed, else a formula (plain,
// a mixture, isotopes, Hx) with nothing assumed. The one reading of a
// formula's text, which calculate() and the activation share.
struct FormulaReading {
    Formula formula;
    std::vector<std::string> assumed;
};
Result<FormulaReading> read_formula_text(std::string_view text, const WaterDensities& waters);

// The solutes of a buffer by concentration, "150mM NaCl // 20mM C4H11NO3@1.35",
// in a litre made up with water: the solution whose last part is that
// water, H2O. Errors name the column in the text.
Result<Solution> parse_buffer_solutes(std::string_view text, const WaterDensities& waters);

} // namespace material
