/*
 * Reads the text of a solution, its parts separated by "//" with the solvent last, and turns the
 * amounts into mole percentages of a formula. pieces_of cuts the text and has amount_of take the
 * amount off each part; the checks and the parser all work on those pieces. parse_solution gives
 * each part a molar volume, gets its moles from its amount and adds the volumes up. By
 * concentration, the solvent fills what the solutes leave of a litre, so its moles are known only
 * after the loop.
 */
#include "input/solution.h"

#include "base/escape.h"
#include "base/trim.h"
#include "input/element_values.h"
#include "input/numbers.h"

#include <cmath>
#include <optional>

namespace material {

namespace {

enum class Amount { none, concentration, mass, volume };

struct Unit {
    std::string_view word;
    Amount amount;
    double scale; // to mol/L, g or cm3
};
// amount_of wants a space right after the word, so "M" cannot match the start of another word and
// the order of the rows does not matter. 50 uL is 50 · 1e-3 = 0.05 cm3.
constexpr Unit units[] = {{"mM", Amount::concentration, 1e-3},
    {"uM", Amount::concentration, 1e-6},
    {"µM", Amount::concentration, 1e-6},
    {"M", Amount::concentration, 1},
    {"mg", Amount::mass, 1e-3},
    {"g", Amount::mass, 1},
    {"mL", Amount::volume, 1},
    {"uL", Amount::volume, 1e-3},
    {"µL", Amount::volume, 1e-3},
    {"L", Amount::volume, 1000}};

// Apparent molar volumes in water at 25 °C at infinite dilution, cm3/mol
// (Millero, Chem. Rev. 71, 147 (1971) for the salts; Høiland, in Thermodynamic
// Data for Biochemistry and Biotechnology (1986), for the others).
struct MolarVolume {
    // Compared with the part's text as typed, so another spelling of a compound needs its own row,
    // as CO(NH2)2 and CH4N2O have.
    std::string_view formula;
    double cm3_per_mol;
};
constexpr MolarVolume molar_volumes[]
    = {{"NaCl", 16.6}, {"KCl", 26.8}, {"CO(NH2)2", 44.2}, {"CH4N2O", 44.2}, {"C6H12O6", 112.0}, {"C12H22O11", 211.3}};

struct Piece {
    std::string_view text; // the part after its amount
    std::size_t column = 1; // where the part starts, 1-based, in characters
    // Where the compound starts. amount_of leaves here only the number of characters before it,
    // and pieces_of makes that a column of the whole text.
    std::size_t compound_column = 1;
    Amount amount = Amount::none;
    double value = 0; // mol/L, g or cm3
};

// The amount at the start of a part ("150mM ", "5 g "), if one is there.
std::optional<Piece> amount_of(std::string_view part)
{
    std::size_t i = 0;
    while (i < part.size() && ((part[i] >= '0' && part[i] <= '9') || part[i] == '.'))
        ++i;
    if (i == 0)
        return std::nullopt;
    const NumberReading number = read_number(part.substr(0, i), NumberSyntax::decimal);
    std::size_t j = i;
    while (j < part.size() && part[j] == ' ')
        ++j;
    for (const Unit& u : units) {
        const std::string_view rest = part.substr(j);
        if (!rest.starts_with(u.word) || rest.size() <= u.word.size() || rest[u.word.size()] != ' ')
            continue;
        Piece p;
        p.amount = u.amount;
        // The -1 keeps the piece an amount, so is_solution still sees a solution and
        // parse_solution refuses the number at its column. The characters scanned above hold no
        // sign, so the text itself cannot give a negative value.
        p.value = number ? *number * u.scale : -1;
        std::size_t k = j + u.word.size();
        while (k < part.size() && part[k] == ' ')
            ++k;
        p.text = part.substr(k);
        p.compound_column = characters(part.substr(0, k));
        return p;
    }
    return std::nullopt;
}

// Empty parts are kept, so there is at least one piece even for empty text; parse_solution relies
// on that for pieces[0].
std::vector<Piece> pieces_of(std::string_view text)
{
    std::vector<Piece> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("//", start);
        const std::string_view whole
            = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::string_view part = base::trim(whole, base::SPACE);
        const std::size_t skipped = whole.size() - base::trim_start(whole, base::SPACE).size();
        Piece p;
        if (auto a = amount_of(part))
            p = *a;
        else
            p.text = part;
        // Counted in the text as typed, blanks included: in "5g NaCl // 50mL D2O" the second part
        // starts at column 12 and its compound at 12 + 5 = 17.
        p.column = characters(text.substr(0, start + skipped)) + 1;
        // The compound's column: after the amount, within the part.
        p.compound_column = p.amount == Amount::none ? p.column : p.column + p.compound_column;
        pieces.push_back(p);
        if (end == std::string_view::npos)
            break;
        start = end + 2;
    }
    return pieces;
}

} // namespace

// A "//" alone is not enough: "H2O // D2O" has no amount and is left to parse_formula.
bool is_solution(std::string_view text)
{
    if (text.find("//") == std::string_view::npos)
        return false;
    for (const Piece& p : pieces_of(text))
        if (p.amount != Amount::none)
            return true;
    return false;
}

Result<Solution> parse_solution(std::string_view text, const WaterDensities& waters)
{
    const std::vector<Piece> pieces = pieces_of(text);
    const std::size_t n = pieces.size();
    // The first part decides the kind of the solution, and the checks in the loop hold the others
    // to it.
    const bool by_concentration = pieces[0].amount == Amount::concentration;
    Solution solution;
    std::vector<double> moles(n), masses(n);
    double total_volume = 0; // cm3
    for (std::size_t k = 0; k < n; ++k) {
        const Piece& p = pieces[k];
        const bool solvent = k + 1 == n;
        if (p.value < 0 || (p.amount != Amount::none && p.value == 0))
            return Error {p.column, "an amount is a number greater than 0"};
        if (by_concentration && !solvent && p.amount != Amount::concentration)
            return Error {p.column, "every solute of a solution by concentration has one: 150mM NaCl // D2O"};
        if (by_concentration && solvent && p.amount != Amount::none)
            return Error {p.column, "the solvent, the last part, takes the rest of the litre: write D2O alone"};
        if (!by_concentration && p.amount == Amount::concentration)
            return Error {p.column, "a solution by amount gives masses or volumes: 5g NaCl // 50mL D2O"};
        if (!by_concentration && (p.amount == Amount::none || (solvent && p.amount != Amount::volume)))
            return Error {p.column,
                solvent ? "the solvent of a solution by amount needs its volume: 50mL D2O"
                        : "every part of a solution by amount needs its mass or volume: 5g NaCl"};
        auto parsed = parse_formula(p.text);
        if (!parsed) {
            Error e = parsed.error();
            // parse_formula saw only the compound, so its columns are moved to the whole text; a
            // column of 0 is not moved.
            if (e.column > 0)
                e.column += p.compound_column - 1;
            return e;
        }
        if (parsed->parts.size() != 1 || parsed->parts[0].percent)
            return Error {p.compound_column, "a part of a solution is one compound"};
        Part part = std::move(parsed->parts[0]);
        part.column = p.column;
        double mass = 0;
        for (const ElementCount& e : part.elements)
            mass += e.count * atomic_weight(e.nuclide);
        // The volume of one mole of the part in the solution.
        std::optional<double> molar_volume;
        // A density in the text goes first, then the table, then the caller's densities of water.
        // The last two are noted in assumed.
        if (part.density) {
            molar_volume = mass / *part.density;
        } else {
            for (const MolarVolume& v : molar_volumes)
                if (v.formula == p.text)
                    molar_volume = v.cm3_per_mol;
            if (molar_volume) {
                solution.assumed.push_back(std::string(p.text) + ": its apparent molar volume in water, "
                    + shortest(*molar_volume) + " cm³/mol, is assumed");
            } else if (p.text == "H2O" || p.text == "D2O") {
                const double rho = p.text == "H2O" ? waters.h2o : waters.d2o;
                molar_volume = mass / rho;
                solution.assumed.push_back(std::string(p.text) + " at " + shortest(rho) + " g/cm³ is assumed");
            } else {
                return Error {p.compound_column,
                    "the volume of " + base::escaped(p.text)
                        + " in the solution is not known: give its density after @",
                    Field::formula,
                    DiagnosticKind::error,
                    "@G_CM3 after " + base::escaped(p.text)};
            }
        }
        // Makes the density agree with the molar volume: NaCl at 16.6 cm3/mol gets about 58.44 /
        // 16.6 = 3.52 g/cm3, which is not the density of the crystal.
        part.density = mass / *molar_volume;
        switch (p.amount) {
        case Amount::concentration:
            moles[k] = p.value; // in the litre
            break;
        case Amount::mass:
            moles[k] = p.value / mass;
            break;
        case Amount::volume:
            moles[k] = p.value / *molar_volume;
            break;
        // The solvent of a solution by concentration: its moles are still 0, so it adds nothing to
        // total_volume below.
        case Amount::none:
            break;
        }
        masses[k] = mass;
        total_volume += moles[k] * *molar_volume;
        solution.formula.parts.push_back(std::move(part));
    }
    // With 150 mM NaCl the solute takes 0.15 · 16.6 = 2.49 cm3 and the solvent the other 997.51
    // cm3, which its density and molar mass turn into moles. The negated test refuses a NaN as
    // well.
    if (by_concentration) {
        const double rest = 1000 - total_volume;
        if (!(rest > 0))
            return Error {pieces[0].column, "the solutes fill more than the litre: no solvent is left"};
        moles[n - 1] = rest * *solution.formula.parts.back().density / masses[n - 1];
    }
    double total_moles = 0;
    for (double m : moles)
        total_moles += m;
    solution.volume_cm3 = by_concentration ? 1000 : total_volume;
    solution.moles = moles;
    solution.formula.share = Share::mole;
    // Each piece has pushed one part, so parts and moles share the index k.
    for (std::size_t k = 0; k < n; ++k)
        solution.formula.parts[k].percent = 100 * moles[k] / total_moles;
    return solution;
}

// The water goes on at the end, so the columns of errors still hold for the caller's text. Blank
// text is refused by the loop, as one piece without an amount.
Result<Solution> parse_buffer_solutes(std::string_view text, const WaterDensities& waters)
{
    for (const Piece& p : pieces_of(text))
        if (p.amount != Amount::concentration)
            return Error {p.column, "each solute of a buffer has its concentration: 150mM NaCl"};
    return parse_solution(std::string(text) + " // H2O", waters);
}

// Of a solution only the formula and its assumptions are passed on; the moles and the volume are
// dropped.
Result<FormulaReading> read_formula_text(std::string_view text, const WaterDensities& waters)
{
    if (is_solution(text)) {
        auto solution = parse_solution(text, waters);
        if (!solution)
            return solution.error();
        return FormulaReading {std::move(solution.value().formula), std::move(solution.value().assumed)};
    }
    auto parsed = parse_formula(text);
    if (!parsed)
        return parsed.error();
    return FormulaReading {std::move(parsed.value()), {}};
}

} // namespace material
