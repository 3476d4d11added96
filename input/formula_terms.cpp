/*
 * Reads chemical formulas by recursive descent: a compound is a run of terms, a term a run of
 * groups, and a bracketed group goes back to read_compound one level deeper. The methods share the
 * cursor i_ and append to one flat list, atoms_; each remembers the list's size on entry, so that
 * a count read later multiplies just the atoms added since. An empty Fault means success, and the
 * first error is handed up unchanged. The separator fields carry what stood before a term from
 * read_compound to read_term, and hydrate_dot_ carries a reinterpreted '.' from read_group to
 * read_compound.
 */
#include "formula_parser.h"

#include "input/element_values.h"
#include "input/numbers.h"

#include <cmath>
#include <string>

namespace material::detail {

// The input from column `from` to here, as typed.
std::string Parser::typed(std::size_t from_index) const
{
    std::string text;
    // Takes the grammar characters, not the code points, so ₁₂ comes out as "12" and can be read
    // as a number; a character without a place in the grammar shows as '?'.
    for (std::size_t k = from_index; k < i_ && k < s_.size(); ++k)
        text += s_[k].c != 0 ? s_[k].c : '?';
    return text;
}

// NUMBER: digits [ '.' digits ] | '.' digits; the caller has seen it start.
Parser::Fault Parser::read_number(double& value, std::string& text)
{
    const std::size_t from = i_;
    while (digit(peek()))
        ++i_;
    const bool point = peek() == '.';
    if (point) {
        ++i_;
        if (!digit(peek()))
            return Error {column(), "a digit must follow the decimal point"};
        while (digit(peek()))
            ++i_;
    }
    // "SiO2@2,2": a decimal comma, said before the number it cuts short is
    // found wrong ("Fe0,95O" is no count of 0).
    if (!point && peek() == ',' && digit(peek(1))) {
        // For "2,2" the comma is at from + 1, so the text "2,2" becomes "2.2". The cursor then
        // goes back to the comma, because column() is taken from it and the error is to point
        // there.
        const std::size_t comma = i_;
        ++i_;
        while (digit(peek()))
            ++i_;
        std::string written = typed(from);
        written[comma - from] = '.';
        i_ = comma;
        return Error {
            column(), "a decimal comma: write a point, " + written, Field::formula, DiagnosticKind::error, written};
    }
    text = typed(from);
    // A plain digit after subscript digits is most often the zero typed for
    // the letter O (H₂0): never read it as a larger count.
    bool sub = false;
    // Both kinds of digit have the same grammar character, so this has to look at code to tell
    // them apart. The zero is tested before the other digits because it gets a fix of its own.
    for (std::size_t k = from; k < i_; ++k) {
        if (subscript_digit(s_[k].code)) {
            sub = true;
        } else if (sub && s_[k].code == '0') {
            const std::string fix = replaced(k, k + 1, "O");
            return Error {k + 1,
                "a plain 0 after subscript digits: oxygen is the letter O, write " + fix,
                Field::formula,
                DiagnosticKind::error,
                fix};
        } else if (sub && digit(s_[k].c)) {
            return Error {k + 1, "a number mixes subscript and plain digits: write " + text + " in one kind of digit"};
        }
    }
    // The scan above took only a plain number's characters.
    const NumberReading number = material::read_number(text, NumberSyntax::decimal);
    if (!number || !std::isfinite(*number))
        return Error {from + 1, "the number " + text + " is out of range"};
    value = *number;
    return std::nullopt;
}

// A count after a symbol or bracket, or in front of a term.
Parser::Fault Parser::read_count(double& count)
{
    // Taken before reading, as read_number moves the cursor past the number and the errors below
    // point to its start.
    const std::size_t at = column();
    std::string text;
    if (auto e = read_number(count, text))
        return e;
    // Zero also lies below MIN_COUNT; testing it first gives it the plainer message.
    if (count == 0)
        return Error {at, "a count of " + text + ": counts are greater than 0"};
    if (count < MIN_COUNT || count > MAX_COUNT)
        return Error {at, "the count " + text + " is out of range: counts go from 0.000001 to 1000000"};
    return std::nullopt;
}

bool Parser::term_ahead() const
{
    return number_ahead() || group_start(peek());
}

Parser::Fault Parser::read_compound(int depth)
{
    // The first term of a compound has no separator, also inside brackets. A nested compound
    // overwrites both fields, which does no harm: read_term looks at them before it reads its
    // groups, and the loop below sets them anew before each further term.
    separator_ = static_cast<std::size_t>(-1);
    blank_separator_ = false;
    if (auto e = read_term(depth))
        return e;
    for (;;) {
        const std::size_t from = i_;
        const bool blank = skip_blanks();
        // A hydrate's '.' keeps its own grammar character, so it is known by position: read_group
        // has left the cursor on it. No blank can lie between the count and that dot.
        if (peek() == '*' || (i_ == hydrate_dot_ && !blank)) {
            const std::size_t dot = column();
            separator_ = i_;
            blank_separator_ = false;
            ++i_;
            skip_blanks();
            if (!term_ahead())
                return at_end() ? Error {dot, "nothing follows " + shown(s_[dot - 1].code)} : unexpected();
        } else if (!(blank && term_ahead())) {
            // Blanks that lead to no further term are given back, so the caller finds the cursor
            // right behind the last term.
            i_ = from;
            return std::nullopt;
        } else {
            // The blank itself is the separator. Its index lets read_term build a fix that
            // replaces it, and the flag tells it from a written dot.
            separator_ = from;
            blank_separator_ = true;
        }
        if (auto e = read_term(depth))
            return e;
    }
}

// Multiplies the atoms from first_atom to the end of the list. In Ca(OH)2 the bracket starts at
// entry 1, so O and H become 2 and Ca stays 1. Nested counts apply from the inside out, and the
// limits are tested after every multiplication, so a product is refused before it can grow through
// further levels.
Parser::Fault Parser::scale(std::size_t first_atom, double factor, std::size_t at)
{
    for (std::size_t k = first_atom; k < atoms_.size(); ++k) {
        atoms_[k].count *= factor;
        if (atoms_[k].count > MAX_PRODUCT || atoms_[k].count < MIN_PRODUCT)
            return Error {at, "the counts multiply to more than 1000000000 or less than 0.000000001 atoms"};
    }
    return std::nullopt;
}

Parser::Fault Parser::read_term(int depth)
{
    const std::size_t first_atom = atoms_.size();
    double factor = 1;
    const std::size_t factor_column = column();
    if (number_ahead()) {
        if (auto e = read_count(factor))
            return e;
        const std::size_t after_number = i_;
        const bool blank_after = skip_blanks();
        const char c = peek();
        // A percentage after a separator, as in "SiO2 + 5% H2O", is meant as a mixture. Without a
        // separator this is the compound's first term, and this message would have nothing to
        // replace.
        if ((c == '%' || share_word_ahead()) && separator_ != static_cast<std::size_t>(-1)) {
            const std::string fix = replaced(separator_, separator_ + 1, "//");
            return Error {factor_column,
                "a share inside a part: the parts of a mixture are joined by //, not by " + shown(s_[separator_].code)
                    + "; write " + fix,
                Field::formula,
                DiagnosticKind::error,
                fix};
        }
        if (!group_start(c)) {
            // Back to the end of the number, so that typed() quotes the count without the blanks
            // after it.
            i_ = after_number;
            return Error {factor_column, "the count " + typed(factor_column - 1) + " counts nothing"};
        }
        // "H 2 O" must not pass for HO2: a count alone between blanks, with
        // no hydrate dot before it, counts nothing clearly.
        if (blank_after && blank_separator_) {
            const std::string count = original(factor_column - 1, after_number);
            // One symbol after the count (H 2 O) wants the count joined to
            // the symbol before it; a compound after it (CuSO4 5 H2O), a dot.
            std::size_t k = i_ + 1;
            if (k < s_.size() && lower(s_[k].c))
                ++k;
            // In "H 2 O" the separator is at index 1 and the O at 4, so " 2 " is replaced by "2",
            // giving H2O. In "CuSO4 5 H2O" a digit follows the H, so it is a compound and the fix
            // is CuSO4·5H2O.
            const bool one_symbol = upper(c) && (k >= s_.size() || !(group_start(s_[k].c) || digit(s_[k].c)));
            const std::string fix = replaced(separator_, i_, one_symbol ? count : "·" + count);
            return Error {factor_column,
                "the count " + count + " stands alone between blanks: write " + fix,
                Field::formula,
                DiagnosticKind::error,
                fix};
        }
    }
    bool any = false;
    const std::size_t groups_from = i_;
    for (;;) {
        if (!group_start(peek()))
            break;
        if (auto e = read_group(depth))
            return e;
        any = true;
    }
    if (!any)
        return unexpected();
    warn_zero_for_oxygen(groups_from);
    // Applied last, when all groups are in the list: 5H2O has H 2 and O 1 by now, and they become
    // 10 and 5.
    if (factor != 1)
        return scale(first_atom, factor, factor_column);
    return std::nullopt;
}

Parser::Fault Parser::read_group(int depth)
{
    const std::size_t first_atom = atoms_.size();
    const char c = peek();
    // Where a natural element's symbol stood, for a count that looks like
    // its mass number.
    std::size_t symbol_at = static_cast<std::size_t>(-1);
    if (c == '^') {
        if (auto e = superscript_isotope())
            return e;
    } else if (c == '(' || c == '[') {
        const std::size_t open = column();
        const char close = c == '(' ? ')' : ']';
        // Checked before going deeper, which is what bounds the recursion.
        if (depth + 1 > MAX_NESTING)
            return Error {open, "brackets nested deeper than " + std::to_string(MAX_NESTING)};
        // Asked while the cursor is still on the bracket: read as a compound, the 6 of (6Li) would
        // pass for a count of six lithium atoms.
        if (auto e = isotope_in_brackets(i_))
            return e;
        ++i_;
        skip_blanks();
        if (peek() == close)
            return Error {open, std::string("empty brackets ") + c + close};
        if (at_end())
            return Error {open, std::string("unbalanced bracket: '") + c + "' is never closed"};
        if (auto e = read_compound(depth + 1))
            return e;
        skip_blanks();
        if (peek() == close) {
            ++i_;
        } else if (peek() == ')' || peek() == ']') {
            return Error {column(),
                std::string("unbalanced bracket: '") + c + "' at column " + std::to_string(open) + " is closed by '"
                    + peek() + "'"};
        } else if (at_end() || peek() == '/' || peek() == '@') {
            // A '/' or '@' ends the compound as the end of the input does, so the error points to
            // the opening bracket and not to that character.
            return Error {open, std::string("unbalanced bracket: '") + c + "' is never closed"};
        } else {
            return unexpected();
        }
    } else if (upper(c)) {
        const std::size_t at = column();
        symbol_at = i_;
        std::string symbol(1, c);
        ++i_;
        // A small letter always joins the capital before it: Co is one symbol, CO is two. At most
        // one is taken.
        if (lower(peek()))
            symbol += peek(), ++i_, lowercase_seen_ = true;
        std::optional<Nuclide> nuclide = nuclide_of_symbol(symbol);
        if (!nuclide)
            return Error {at, "unknown symbol '" + symbol + "'"};
        // Comes before the atom is stored, since a mass number written after the symbol, as in
        // Li[6], can change the nuclide.
        if (auto e = mass_number(*nuclide, at - 1))
            return e;
        atoms_.push_back({*nuclide, 1});
    } else {
        const std::size_t at = column();
        std::string word;
        // Takes the whole run of small letters, so that the message names the word and not just
        // its first letter.
        while (lower(peek()))
            word += peek(), ++i_;
        return Error {at, "unknown symbol '" + word + "': symbols begin with a capital letter"};
    }
    if (number_ahead()) {
        const std::size_t at = column();
        double count = 1;
        if (hydrate_after_count()) {
            // CuSO4.5H2O: the count is the digits before the '.', which then
            // separates the hydrate's water, as the warning says.
            std::size_t dot = i_;
            // Has no bounds check of its own: it relies on hydrate_after_count having found a '.'
            // behind the digits.
            while (digit(s_[dot].c))
                ++dot;
            const std::string fix = replaced(dot, dot + 1, "·");
            warnings_.emplace_back(dot + 1,
                "read as the hydrate " + fix
                    + ": a '.' right before H2O or D2O after a count is taken for the "
                      "hydrate's dot; write "
                    + fix + " to say so",
                Field::formula,
                DiagnosticKind::warning,
                fix);
            hydrate_dot_ = dot;
            std::string text;
            for (; i_ < dot; ++i_)
                text += s_[i_].c;
            // A count of 0 has no message here; scale refuses it, because 0 atoms are below
            // MIN_PRODUCT.
            count = value_for_range(material::read_number(text, NumberSyntax::decimal)).value_or(0);
            if (count > MAX_COUNT)
                return Error {at, "the count " + text + " is out of range: counts go from 0.000001 to 1000000"};
        } else {
            // Warns just for a natural element whose symbol ends where the count starts. In He3
            // the symbol is at 0 and has a small letter, so 0 + 1 + 1 is the cursor's 2.
            if (symbol_at != static_cast<std::size_t>(-1) && atoms_.back().nuclide.a == 0
                && symbol_at + 1 + (lower(s_[symbol_at + 1].c) ? 1 : 0) == i_)
                warn_count_like_mass_number(atoms_.back().nuclide, symbol_at, i_);
            if (auto e = read_count(count))
                return e;
        }
        return scale(first_atom, count, at);
    }
    return std::nullopt;
}

} // namespace material::detail
