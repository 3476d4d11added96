#include "input/formula.h"

#include "formula_parser.h"

#include "input/numbers.h"
#include "input/option_ranges.h"
#include "input/units.h"

#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <string>

namespace material {

namespace detail {

namespace {

struct ShareWord {
    std::string_view word;
    Share share;
};
// Matched character by character, so only these small-letter spellings count.
constexpr ShareWord share_words[] = {{"vol", Share::volume}, {"wt", Share::mass}, {"mol", Share::mole}};

// The '%' is part of the name; read_percentage cuts it off with substr(1), which would throw on
// the empty name of Share::none.
std::string_view share_name(Share share)
{
    switch (share) {
    case Share::volume:
        return "%vol";
    case Share::mass:
        return "%wt";
    case Share::mole:
        return "%mol";
    case Share::none:
        break;
    }
    return "";
}

} // namespace

Result<Formula> Parser::input()
{
    Formula formula;
    // The caller's buffer may still hold the last formula's columns, and check_shares indexes it
    // in step with formula.parts.
    percent_columns_.clear();
    skip_blanks();
    if (at_end())
        return Error {s_.empty() ? 1 : column(), "the formula is empty"};
    for (;;) {
        Part part;
        std::size_t percent_column = 0;
        if (auto e = read_part(part, formula.share, percent_column))
            return *e;
        formula.parts.push_back(std::move(part));
        percent_columns_.push_back(percent_column);
        skip_blanks();
        if (at_end())
            break;
        if (peek() == '/' && peek(1) == '/') {
            i_ += 2;
            // Blanks go first, so that "H2O // " is reported here as a missing part and not by
            // read_part as an empty formula.
            skip_blanks();
            if (at_end())
                return Error {column(), "nothing follows '//': a part of the mixture is missing"};
            continue;
        }
        if (peek() == '/')
            return Error {column(), "a single '/': the parts of a mixture are joined by //"};
        return unexpected();
    }
    // Only now is it known which part is the last, the one that may go without a percentage.
    if (auto e = check_shares(formula, percent_columns_))
        return *e;
    formula.warnings = std::move(warnings_);
    warn_adjacent_capitals(formula.warnings);
    return formula;
}

Error Parser::unexpected() const
{
    // Must come first: the last line reads s_[i_], which does not exist at the end.
    if (at_end())
        return Error {column(), "the formula ends too early"};
    const char c = peek();
    if (c == ')' || c == ']')
        return Error {column(), std::string("unbalanced bracket: '") + c + "' closes no bracket"};
    if (c == '-' && (digit(peek(1)) || peek(1) == '.'))
        return Error {column(), "a '-' sign: counts, percentages and densities are greater than 0"};
    if (c == '%')
        return Error {column(), "a percentage stands at the start of a part: 30%vol H2O // D2O"};
    return Error {column(), "unexpected " + shown(s_[i_].code)};
}

// After '@': a density, in g/cm3 unless its unit follows.
Parser::Fault Parser::read_density(double& density, bool& plain)
{
    skip_blanks();
    const std::size_t at = column();
    if (peek() == '-')
        return Error {at, "a negative density: a density is greater than 0"};
    if (lower(peek()) || upper(peek())) {
        std::string word;
        // Setting bit 0x20 turns a capital into its small letter, so NaN and INF are recognised
        // too.
        while (lower(peek()) || upper(peek()))
            word += static_cast<char>(peek() | 0x20), ++i_;
        if (word == "inf" || word == "infinity" || word == "nan")
            return Error {at, "a density that is not a finite number"};
        return Error {at, "'@' needs a density in g/cm3, such as @2.65"};
    }
    if (!number_ahead())
        return Error {at, "'@' needs a density in g/cm3, such as @2.65"};
    std::string text;
    if (auto e = read_number(density, text))
        return e;
    plain = true;
    // Its unit, as --density takes them: "@2200kg/m3", "@0.1786 g/L".
    const std::size_t number_end = i_;
    skip_blanks();
    const std::size_t unit_at = i_;
    // A unit starts with a letter: "@1//D2O" is a density and a mixture.
    if (lower(peek()) || upper(peek()))
        while (lower(peek()) || upper(peek()) || digit(peek()) || peek() == '/' || (!at_end() && s_[i_].code == 0xB3))
            ++i_;
    if (i_ != unit_at) {
        const std::string unit = original(unit_at, i_);
        const Unit* known = nullptr;
        for (const Unit& u : units_of(Dimension::density))
            if (u.name == unit)
                known = &u;
        if (known) {
            // Converted before the checks below, so zero and the range limits are tested on the
            // converted value.
            density = known->divide ? density / known->scale : density * known->scale;
            text += " " + unit;
            plain = false;
        } else if (unit_at == number_end) {
            // An unknown word touching the number can only be meant as a unit. After a blank it is
            // handed back instead: "@1 xyz" keeps density 1, and input() then reports the x as
            // unexpected.
            return Error {unit_at + 1,
                "unknown density unit '" + unit + "': write " + std::string(unit_list(Dimension::density))
                    + ", or a plain number in g/cm3",
                Field::formula,
                DiagnosticKind::error,
                replaced(unit_at, i_, "g/cm3")};
        } else {
            i_ = number_end;
        }
    } else {
        i_ = number_end;
    }
    if (density == 0)
        return Error {at, "a density of " + text + ": a density is greater than 0"};
    if (density < MIN_DENSITY || density > MAX_DENSITY)
        return Error {at,
            "the density " + text + " is out of range: densities go from "
                + std::string(option_range(Field::density).range),
            Field::formula,
            DiagnosticKind::error,
            std::string(option_range(Field::density).range)};
    return std::nullopt;
}

// A percentage at the start of a part, if one is there; the position is
// left unchanged when the number turns out to be a term's count.
Parser::Fault Parser::read_percentage(Part& part, Share& share, std::size_t& percent_column)
{
    if (!number_ahead())
        return std::nullopt;
    // The place to return to when the number proves to be a count: in 6LiF the index goes back to
    // the 6, and leading_number deals with it.
    const std::size_t from = i_;
    double value = 0;
    std::string text;
    if (auto e = read_number(value, text))
        return e;
    skip_blanks();
    Share kind = Share::none;
    std::size_t kind_column = column();
    auto read_word = [&]() {
        for (const ShareWord& w : share_words) {
            bool match = true;
            for (std::size_t k = 0; k < w.word.size(); ++k)
                match = match && peek(k) == w.word[k];
            // A small letter right after the word means it is a longer one, so "mole" does not
            // pass for "mol".
            if (match && !lower(peek(w.word.size()))) {
                i_ += w.word.size();
                return w.share;
            }
        }
        return Share::none;
    };
    // Both orders are taken: 30%vol here, 30vol% in the next branch.
    if (peek() == '%') {
        ++i_;
        skip_blanks();
        kind = read_word();
        if (kind == Share::none)
            return Error {kind_column, "a percentage without its kind: write %vol, %wt or %mol"};
    } else if (lower(peek())) {
        kind = read_word();
        if (kind == Share::none) {
            // A small letter after a count: let the term report the symbol.
            i_ = from;
            return std::nullopt;
        }
        skip_blanks();
        if (peek() != '%')
            return Error {column(), "'" + std::string(share_name(kind).substr(1)) + "' needs its '%'"};
        ++i_;
    } else {
        i_ = from;
        return std::nullopt;
    }
    if (value == 0)
        return Error {from + 1, "a percentage of " + text + ": a share is greater than 0"};
    if (value > 100)
        return Error {from + 1, "a percentage of " + text + " is more than 100"};
    // The first percentage sets the kind for the whole mixture, as share is the formula's own
    // field: 30%vol followed by 20%wt stops here.
    if (share != Share::none && kind != share)
        return Error {kind_column,
            "all percentages of a mixture are of one kind: " + std::string(share_name(kind)) + " here, "
                + std::string(share_name(share)) + " before"};
    share = kind;
    part.percent = value;
    percent_column = from + 1;
    return std::nullopt;
}

Parser::Fault Parser::read_part(Part& part, Share& share, std::size_t& percent_column)
{
    part.column = column();
    // Atoms are gathered for one part at a time; without this, the second part would also contain
    // the first one's.
    atoms_.clear();
    if (auto e = read_percentage(part, share, percent_column))
        return e;
    skip_blanks();
    if (at_end() || peek() == '/' || peek() == '@')
        return Error {
            column(), part.percent ? "a percentage of nothing: the formula is missing" : "the formula is empty"};
    // Returns an error for any number still standing here, so read_compound never starts at one.
    if (auto e = leading_number())
        return e;
    if (auto e = read_compound(0))
        return e;
    const std::size_t after_compound = i_;
    skip_blanks();
    if (peek() == '@') {
        ++i_;
        double density = 0;
        part.density_column = column();
        if (auto e = read_density(density, part.density_plain))
            return e;
        part.density = density;
    } else {
        // Gives the blanks back; input() skips them again before looking for "//".
        i_ = after_compound;
    }
    merge(part.elements);
    return std::nullopt;
}

void Parser::merge(std::vector<ElementCount>& elements) const
{
    // An upper bound, as repeated nuclides share an entry: the atoms C, H3, O, H of CH3OH end as C
    // 1, H 4, O 1.
    elements.reserve(atoms_.size());
    for (const Atom& atom : atoms_)
        add_count(elements, atom.nuclide, atom.count);
}

Parser::Fault Parser::check_shares(const Formula& formula, const std::vector<std::size_t>& percent_columns)
{
    const std::size_t n = formula.parts.size();
    double total = 0;
    std::size_t last_column = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Part& part = formula.parts[k];
        if (!part.percent) {
            // A lone part without a percentage is also the last one, so a plain formula passes.
            if (k + 1 < n)
                return Error {part.column,
                    "part " + std::to_string(k + 1)
                        + " has no percentage: every part of a mixture but the last needs one (30%vol H2O@1 // "
                          "D2O@1.1)"};
            continue;
        }
        total += *part.percent;
        last_column = percent_columns[k];
    }
    if (formula.share == Share::volume)
        for (const Part& part : formula.parts)
            if (!part.density && !is_water(part.elements))
                return Error {part.column, "a %vol part needs its density: write @G_CM3 after it (H2O@0.99705)"};
    // Columns start at 1, so 0 means that no part had a percentage and there is no sum to check.
    if (last_column == 0)
        return std::nullopt;
    auto sum = [&] { return shortest(total); };
    if (formula.parts.back().percent) {
        // The slack of 1e-7 absorbs the rounding of sums such as 33.3 + 33.3 + 33.4, while 99.9 is
        // still refused.
        if (std::fabs(total - 100) > 1e-9 * 100)
            return Error {last_column, "the percentages add up to " + sum() + ", not 100"};
    } else if (!(total < 100)) {
        // Reached at exactly 100 as well: after 60 and 40, a third part without a percentage has
        // nothing left.
        return Error {
            last_column, "the percentages add up to " + sum() + " before the last part, which would get nothing"};
    }
    return std::nullopt;
}

} // namespace detail

// Nuclides must match exactly, mass number included, so an isotope stays apart from its natural
// element. New ones go to the end, which keeps the order of first appearance.
void add_count(std::vector<ElementCount>& elements, Nuclide nuclide, double count)
{
    for (ElementCount& e : elements)
        if (e.nuclide == nuclide) {
            e.count += count;
            return;
        }
    elements.push_back({nuclide, count});
}

// Light, heavy and mixed water all pass, since both hydrogens are summed: HDO gives 1 + 1 = 2 for
// one O. H2O2 fails with 2 against 4, and an empty list fails for lack of oxygen. The tolerance
// grows with the oxygen count.
bool is_water(const std::vector<ElementCount>& elements)
{
    double hydrogen = 0, oxygen = 0;
    for (const ElementCount& e : elements) {
        if (e.nuclide == Nuclide {1, 0} || e.nuclide == DEUTERIUM)
            hydrogen += e.count;
        else if (e.nuclide == Nuclide {8, 0})
            oxygen += e.count;
        else
            return false;
    }
    return oxygen > 0 && std::fabs(hydrogen - 2 * oxygen) <= 1e-9 * oxygen;
}

Result<Formula> parse_formula(std::string_view text)
{
    try {
        // The working buffers stay with the thread: a batch reads millions of
        // formulas, and most of a short one's time would go to allocating them.
        thread_local std::vector<detail::Char> chars;
        thread_local std::vector<detail::Atom> atoms;
        thread_local std::vector<std::size_t> percent_columns;
        if (auto e = detail::decode(text, chars))
            return *e;
        // The parser only refers to the buffers, which outlive it, and overwrites them with each
        // formula.
        return detail::Parser(chars, atoms, percent_columns).input();
    } catch (const std::bad_alloc&) {
        // Column 0 points at no character, as running out of memory has no place in the text.
        return Error {0, "out of memory", Field::result};
    }
}

} // namespace material
