#pragma once

// Chemical formulas and mixtures as a scattering scientist types them:
//
//   input    := part ( '//' part )*
//   part     := [ NUMBER ( '%vol' | '%wt' | '%mol' | 'vol%' | 'wt%' | 'mol%' ) ] compound [ '@' NUMBER [ UNIT ] ]
//   compound := term ( ( '·' | '*' | '•' | '⋅' | '+' | whitespace ) term )*
//   term     := [ NUMBER [ whitespace ] ] group+          (the 5 in CuSO4·5H2O)
//   group    := ( nuclide | '(' compound ')' | '[' compound ']' ) [ NUMBER ]
//   nuclide  := SUPERSCRIPT SYMBOL | SYMBOL [ '[' digits ']' ]    (⁶Li, Li[6]: the mass number)
//   NUMBER   := digits [ '.' digits ] | '.' digits
//   UNIT     := a density's unit, blanks before it allowed: g/cm3, kg/m3, g/L, g/mL (units.h); none is g/cm3
//   SYMBOL   := a symbol of the element store, case-sensitive, "Lr" for 103, "D" and "T" for H[2] and H[3],
//               "Hx" for an exchangeable hydrogen (element_values.h)
//
// Input is UTF-8. Whitespace (blanks, tabs, no-break spaces) may stand around
// separators, '//', '@' and '%', and inside brackets. Subscript digits read as
// digits, so H₂O is H2O. The dot of a hydrate may be any of · ∙ ⋅ • ・ * +
// or a blank. A '.' is a decimal point, except right before H2O or D2O after
// a count, where CuSO4.5H2O is read as CuSO4·5H2O with a warning.
//
// Nothing is misread in silence. These are refused, each with what to write
// instead: a number in front of a part's first symbol (6LiF: Li[6]F or ⁶LiF),
// a mass number inside brackets ((6Li)F), an isotope the table lacks, a count
// standing alone between blanks (H 2 O), a plain digit after subscripts (H₂0),
// a share after a hydrate's '+' (mixture parts are joined by //). A formula
// without a small letter whose adjacent capitals also spell an element (SI,
// CO) is read letter by letter with a warning naming the other reading, when
// that element has a stable or primordial isotope (so KNO3 passes in
// silence: nobelium is no one's reading). These are read as written with a
// warning that says how: a count right after a symbol that is the mass number
// of an isotope often enriched (He3, B10H14, U235O2: He[3] is helium-3), and a
// term H20 or D20 (the digit 0 for the letter O).
//
// In a mixture every part but the last carries a percentage, all of one kind,
// and the last takes the rest (it may also carry its share, when all of them
// add up to 100). A %vol part needs its density after '@', except H2O and D2O
// (make_sample gives them the contrast match's waters).

#include "data/nuclide.h"
#include "input/result.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace material {

// Limits, so that no input can exhaust the stack or make a number overflow.
inline constexpr std::size_t MAX_INPUT_CHARACTERS = 1000;
inline constexpr int MAX_NESTING = 16; // brackets inside brackets
inline constexpr double MIN_COUNT = 1e-6; // a count as written
inline constexpr double MAX_COUNT = 1e6;
inline constexpr double MAX_PRODUCT = 1e9; // a count times the counts of its brackets and term
inline constexpr double MIN_PRODUCT = 1e-9;
inline constexpr double MIN_DENSITY = 1e-6; // g/cm3, for '@' and every density given
inline constexpr double MAX_DENSITY = 1000;

enum class Share { none, volume, mass, mole };

struct ElementCount {
    Nuclide nuclide;
    double count; // atoms per formula unit
};

// Adds count atoms of a nuclide: to its entry if it has one, else as a new
// entry at the end, so that each nuclide stands once, in the order of its
// first appearance. The parser and the mixing of parts both count this way.
void add_count(std::vector<ElementCount>& elements, Nuclide nuclide, double count);

struct Part {
    // Each element once, in the order of its first appearance.
    std::vector<ElementCount> elements;
    std::optional<double> percent; // 0 < percent <= 100, as written
    std::optional<double> density; // g/cm3, after '@'
    // Where the density after '@' starts, and whether it was a plain number
    // (g/cm3) rather than one with its unit: a gas's g/L typed plain is
    // warned about.
    std::size_t density_column = 0;
    bool density_plain = false;
    std::size_t column = 1; // where the part starts
};

struct Formula {
    std::vector<Part> parts;
    Share share = Share::none; // the kind of the percentages; none without any
    // How an input that could be misread was read, each with its column and
    // what to write to say so plainly (a hydrate written with '.', capitals
    // that also spell another element).
    std::vector<Diagnostic> warnings;
};

// Whether atoms are water: two hydrogens, H or D, per oxygen and nothing
// else (H2O, D2O, HDO).
bool is_water(const std::vector<ElementCount>& elements);

// Reads a formula or mixture. Errors name the column, in characters. Reads
// the filled element store for the symbols.
Result<Formula> parse_formula(std::string_view text);

} // namespace material
