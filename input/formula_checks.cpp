#include "formula_parser.h"

#include "base/escape.h"

#include "data/element_names.h"
#include "input/element_values.h"
#include "input/numbers.h"
#include "input/quantity_text.h"

#include <array>
#include <string>

// The parser's rules that keep a formula from being misread: each spots an
// input that the grammar would otherwise read as something else (6LiF as six
// LiF, CuSO4.5H2O as O4.5) and refuses it, or reads it with a warning, with
// what to write instead.

namespace material::detail {

std::string Parser::original(std::size_t from, std::size_t to) const
{
    std::string text;
    for (std::size_t k = from; k < to && k < s_.size(); ++k)
        append_utf8(text, s_[k].code);
    return text;
}

std::string Parser::replaced(std::size_t from, std::size_t to, std::string_view with) const
{
    // A fix is shown in a message: the formula around it may hold controls,
    // and may be far too long for one line.
    return base::escaped(original(0, from) + std::string(with) + original(to, s_.size()));
}

std::string Parser::isotope_list(int z) const
{
    const std::vector<int> known = known_mass_numbers(z);
    if (known.empty())
        return "the isotope table has none of " + std::string(symbol_of({z, 0}));
    std::string list = "the isotope table knows ";
    const std::string symbol(symbol_of({z, 0}));
    for (std::size_t k = 0; k < known.size(); ++k)
        list += (k == 0 ? "" : ", ") + symbol + "[" + std::to_string(known[k]) + "]";
    return list;
}

// A number in front of a part's first symbol: 6LiF is most often lithium-6
// fluoride, never six formula units of natural LiF.
Parser::Fault Parser::leading_number()
{
    if (!number_ahead())
        return std::nullopt;
    const std::size_t from = i_;
    double value = 0;
    if (auto e = read_count(value))
        return e;
    const std::size_t after = i_;
    skip_blanks();
    if (!group_start(peek())) {
        i_ = after;
        return Error {from + 1, "the count " + typed(from) + " counts nothing"};
    }
    std::string symbol;
    std::size_t end = i_;
    if (upper(peek())) {
        symbol += peek();
        if (lower(peek(1)))
            symbol += peek(1);
        end = i_ + symbol.size();
    }
    const std::string number = typed(from).substr(0, after - from);
    const bool integer = number.find('.') == std::string::npos;
    const std::optional<Nuclide> element = nuclide_of_symbol(symbol);
    if (integer && element && element->a == 0) {
        const int a = static_cast<int>(value);
        if (known_isotope(element->z, a)) {
            const std::string bracket = replaced(from, end, symbol + "[" + number + "]");
            const std::string raised = replaced(from, end, material::superscript(a) + symbol);
            return Error {from + 1,
                "a number in front of the first symbol: for the isotope write " + bracket + " or " + raised
                    + "; a count goes after its symbol",
                Field::formula,
                DiagnosticKind::error,
                bracket};
        }
    }
    const std::string fix = replaced(from, i_, "");
    return Error {from + 1,
        "a count in front of the whole formula multiplies nothing: write " + fix
            + ", or give a mixture's part its share (50%mol)",
        Field::formula,
        DiagnosticKind::error,
        fix};
}

// (6Li)F and [6Li]F: a mass number written as a count inside brackets.
Parser::Fault Parser::isotope_in_brackets(std::size_t open)
{
    const char close = s_[open].c == '(' ? ')' : ']';
    std::size_t k = open + 1;
    auto at = [&](std::size_t j) { return j < s_.size() ? s_[j].c : '\0'; };
    while (at(k) == ' ')
        ++k;
    const std::size_t digits = k;
    while (digit(at(k)) && !subscript_digit(s_[k].code))
        ++k;
    if (k == digits || k - digits > 3 || !upper(at(k)))
        return std::nullopt;
    const std::size_t symbol_at = k;
    std::string symbol(1, at(k++));
    if (lower(at(k)))
        symbol += at(k++);
    while (at(k) == ' ')
        ++k;
    const std::optional<Nuclide> element = nuclide_of_symbol(symbol);
    if (at(k) != close || !element || element->a != 0)
        return std::nullopt;
    const int a = std::stoi(original(digits, symbol_at));
    const std::string spelt = symbol + "[" + std::to_string(a) + "]";
    if (!known_isotope(element->z, a))
        return Error {digits + 1,
            "a mass number inside brackets: " + spelt + " is not in the isotope table (" + isotope_list(element->z)
                + "); a count goes after its symbol",
            Field::formula,
            DiagnosticKind::error,
            replaced(open, k + 1, symbol + original(digits, symbol_at))};
    const std::string fix = replaced(open, k + 1, spelt);
    return Error {digits + 1,
        "a mass number inside brackets: for the isotope write " + fix + " or "
            + replaced(open, k + 1, material::superscript(a) + symbol),
        Field::formula,
        DiagnosticKind::error,
        fix};
}

// Li[6] after a symbol: digits alone in square brackets are a mass number.
Parser::Fault Parser::mass_number(Nuclide& nuclide, std::size_t symbol_at)
{
    if (peek() != '[' || !digit(peek(1)))
        return std::nullopt;
    std::size_t k = i_ + 1;
    while (k < s_.size() && digit(s_[k].c))
        ++k;
    if (k >= s_.size() || s_[k].c != ']')
        return std::nullopt;
    const std::string symbol(symbol_of(nuclide));
    const std::string digits = original(i_ + 1, k);
    if (nuclide.a != 0)
        return Error {symbol_at + 1,
            symbol + " is already an isotope, H[" + std::to_string(nuclide.a) + "]: write " + symbol + " or H["
                + std::to_string(nuclide.a) + "]",
            Field::formula,
            DiagnosticKind::error,
            symbol};
    const std::optional<Nuclide> isotope
        = digits.size() <= 3 ? known_isotope(nuclide.z, std::stoi(digits)) : std::nullopt;
    if (!isotope) {
        const std::vector<int> known = known_mass_numbers(nuclide.z);
        return Error {i_ + 1,
            "unknown isotope " + symbol + "[" + digits + "]: " + isotope_list(nuclide.z),
            Field::formula,
            DiagnosticKind::error,
            known.empty() ? symbol : symbol + "[" + std::to_string(known.front()) + "]"};
    }
    nuclide = *isotope;
    i_ = k + 1;
    lowercase_seen_ = true; // Li[6] cannot be read as two capitals
    return std::nullopt;
}

// ⁶Li: a mass number in superscript digits, then its symbol.
Parser::Fault Parser::superscript_isotope()
{
    const std::size_t from = i_;
    int a = 0;
    while (peek() == '^') {
        a = a * 10 + *superscript_digit(s_[i_].code);
        ++i_;
        if (a > 999)
            return Error {from + 1, "a mass number of more than three digits"};
    }
    if (!upper(peek()))
        return Error {from + 1,
            "a superscript mass number stands right before its symbol: ⁶Li",
            Field::formula,
            DiagnosticKind::error,
            "⁶Li"};
    const std::size_t at = i_;
    std::string symbol(1, peek());
    ++i_;
    if (lower(peek()))
        symbol += peek(), ++i_;
    const std::optional<Nuclide> element = nuclide_of_symbol(symbol);
    if (!element)
        return Error {at + 1, "unknown symbol '" + symbol + "'"};
    lowercase_seen_ = true;
    if (element->a != 0)
        return Error {from + 1,
            symbol + " is already an isotope: write " + symbol + " alone",
            Field::formula,
            DiagnosticKind::error,
            symbol};
    const std::optional<Nuclide> isotope = known_isotope(element->z, a);
    if (!isotope)
        return Error {from + 1,
            "unknown isotope " + material::superscript(a) + symbol + ": " + isotope_list(element->z),
            Field::formula,
            DiagnosticKind::error,
            symbol};
    if (peek() == '[' && digit(peek(1)))
        return Error {column(),
            "the mass number is given twice: write " + material::superscript(a) + symbol + " or " + symbol + "["
                + std::to_string(a) + "]"};
    atoms_.push_back({*isotope, 1});
    return std::nullopt;
}

// At a count: whether it is digits, '.', a count and then H2O or D2O, as in
// CuSO4.5H2O or CaSO4.0.5H2O, which mean a hydrate, not O4.5.
bool Parser::hydrate_after_count() const
{
    auto at = [&](std::size_t j) { return j < s_.size() ? s_[j].c : '\0'; };
    std::size_t k = i_;
    bool nonzero = false;
    while (digit(at(k)) && !subscript_digit(s_[k].code))
        nonzero = nonzero || at(k) != '0', ++k;
    if (k == i_ || !nonzero || at(k) != '.' || !digit(at(k + 1)))
        return false;
    k += 1;
    while (digit(at(k)))
        ++k;
    if (at(k) == '.' && digit(at(k + 1))) {
        ++k;
        while (digit(at(k)))
            ++k;
    }
    return (at(k) == 'H' || at(k) == 'D') && at(k + 1) == '2' && at(k + 2) == 'O' && !lower(at(k + 3));
}

// vol, wt or mol and then '%', as a share is written.
bool Parser::share_word_ahead() const
{
    for (std::string_view word : {"vol", "wt", "mol"}) {
        bool match = true;
        for (std::size_t k = 0; k < word.size(); ++k)
            match = match && peek(k) == word[k];
        if (!match)
            continue;
        std::size_t k = word.size();
        while (peek(k) == ' ')
            ++k;
        if (peek(k) == '%')
            return true;
    }
    return false;
}

// SI is sulfur and iodine, and HF hydrogen fluoride, but either may have been
// meant as Si or Hf: in a formula without a small letter, two adjacent
// capitals that also spell an element are named. Only an element a sample
// can be made of is named: no one writes nobelium or polonium in a formula,
// while NO and PO stand in nitrates, phosphates and Tris.
bool Parser::has_stable_or_primordial_isotope(int z)
{
    return (z >= 1 && z <= 83 && z != 43 && z != 61) || z == 90 || z == 92;
}

// The isotopes most often enriched for neutron and nuclear work: a count
// right after their symbol that equals one of these mass numbers (He3,
// B10H14, U235O2) is more likely the isotope than that many atoms. H, C and
// O are not among them, as their counts are in every formula.
constexpr struct {
    int z;
    int a;
} often_enriched[] = {{2, 3},
    {3, 6},
    {3, 7},
    {5, 10},
    {5, 11},
    {7, 15},
    {26, 54},
    {26, 57},
    {28, 58},
    {28, 60},
    {28, 62},
    {48, 113},
    {62, 149},
    {64, 155},
    {64, 157},
    {64, 160},
    {66, 162},
    {66, 164},
    {92, 233},
    {92, 235},
    {92, 238},
    {94, 239},
    {94, 240},
    {94, 242}};

// The elements among often_enriched, by Z: most counts follow none of them,
// and a batch reads millions.
constexpr auto enriched_elements = [] {
    std::array<bool, 128> z {};
    for (const auto& e : often_enriched)
        z[static_cast<std::size_t>(e.z)] = true;
    return z;
}();

void Parser::warn_count_like_mass_number(Nuclide element, std::size_t symbol_at, std::size_t count_from)
{
    if (element.z < 0 || element.z >= 128 || !enriched_elements[static_cast<std::size_t>(element.z)])
        return;
    std::size_t k = count_from;
    int a = 0;
    while (k < s_.size() && digit(s_[k].c) && !subscript_digit(s_[k].code) && a < 1000)
        a = a * 10 + (s_[k].c - '0'), ++k;
    if (k == count_from || s_[count_from].c == '0'
        || (k < s_.size() && s_[k].c == '.' && k + 1 < s_.size() && digit(s_[k + 1].c)))
        return;
    bool enriched = false;
    for (const auto& e : often_enriched)
        enriched = enriched || (e.z == element.z && e.a == a);
    if (!enriched || !known_isotope(element.z, a))
        return;
    const std::string symbol(symbol_of(element));
    std::string name(english_name(element.z));
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z')
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    const std::string bracket = replaced(symbol_at, k, symbol + "[" + std::to_string(a) + "]");
    const std::string raised = replaced(symbol_at, k, material::superscript(a) + symbol);
    warnings_.emplace_back(symbol_at + 1,
        original(symbol_at, k) + " is read as " + std::to_string(a) + " " + symbol + " atoms; for " + name + "-"
            + std::to_string(a) + " write " + bracket + " or " + raised,
        Field::formula,
        DiagnosticKind::warning,
        bracket);
}

// H20 and D20 as a term of their own: the digit 0 typed for the letter O.
// Read as written (C9H20 is nonane), but said, with or without a density.
void Parser::warn_zero_for_oxygen(std::size_t from)
{
    // Looked at character by character: a batch reads millions of terms.
    if (i_ != from + 3 || (s_[from].c != 'H' && s_[from].c != 'D') || s_[from + 1].code != '2'
        || s_[from + 2].code != '0')
        return;
    const std::string term = original(from, i_);
    const std::string water = term == "H20" ? "H2O" : "D2O";
    const std::string fix = replaced(from, i_, water);
    warnings_.emplace_back(from + 1,
        term + " is read as 20 " + term.substr(0, 1) + " atoms; for water write " + fix
            + " (the letter O, not the digit 0)",
        Field::formula,
        DiagnosticKind::warning,
        fix);
}
void Parser::warn_adjacent_capitals(std::vector<Diagnostic>& warnings) const
{
    if (lowercase_seen_)
        return;
    for (std::size_t k = 0; k + 1 < s_.size(); ++k) {
        if (!upper(s_[k].c) || !upper(s_[k + 1].c))
            continue;
        const std::string other {s_[k].c, static_cast<char>(s_[k + 1].c - 'A' + 'a')};
        const std::optional<Nuclide> element = nuclide_of_symbol(other);
        if (!element || !has_stable_or_primordial_isotope(element->z))
            continue;
        const std::string fix = replaced(k, k + 2, other);
        std::string name(english_name(nuclide_of_symbol(other)->z));
        if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z')
            name[0] = static_cast<char>(name[0] - 'A' + 'a');
        warnings.emplace_back(k + 1,
            original(k, k + 2) + " is read as " + std::string(1, s_[k].c) + " and " + std::string(1, s_[k + 1].c)
                + "; for " + name + " write " + fix,
            Field::formula,
            DiagnosticKind::warning,
            fix);
    }
}

} // namespace material::detail
