/*
 * Carries out the number and term rules of the formula grammar. A compound is terms joined by '*'
 * or a blank, a term is groups with an optional front count, and a group is a symbol or bracket
 * with an optional count behind it. The three rules call each other down through the brackets and
 * append atoms to one shared list, whose tail the counts multiply. An Error from an inner rule is
 * passed straight up; on success the index stands behind what was read.
 */
#include "formula_parser.h"

#include "material/element_values.h"
#include "material/numbers.h"

#include <cmath>
#include <string>

namespace material::detail {

// The input from column `from` to here, as typed.
std::string Parser::typed(std::size_t from_index) const
{
    // Gives exactly one character for each position, which read_number relies on to find the comma
    // in the text by its offset.
    std::string text;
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
    // A number that already has its point is not tested for a decimal comma: "1.5,2" is read as
    // 1.5 and stops at the comma.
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
        const std::size_t comma = i_;
        ++i_;
        while (digit(peek()))
            ++i_;
        // In "SiO2@2,2" the scan has passed both digits, so the text is "2,2" and the character at
        // offset 1 becomes the point: "2.2". The index then returns to the comma so that column()
        // names its place.
        std::string written = typed(from);
        written[comma - from] = '.';
        i_ = comma;
        return Error {
            column(), "a decimal comma: write a point, " + written, Field::formula, DiagnosticKind::error, written};
    }
    text = typed(from);
    // The scan above took only a plain number's characters.
    const NumberReading number = material::read_number(text, NumberSyntax::decimal);
    if (number.status != NumberStatus::ok || !std::isfinite(number.value))
        return Error {from + 1, "the number " + text + " is out of range"};
    value = number.value;
    return std::nullopt;
}

// A count after a symbol or bracket, or in front of a term.
Parser::Fault Parser::read_count(double& count)
{
    const std::size_t at = column();
    std::string text;
    if (auto e = read_number(count, text))
        return e;
    if (count == 0)
        return Error {at, "a count of " + text + ": counts are greater than 0"};
    if (count < MIN_COUNT || count > MAX_COUNT)
        return Error {at, "the count " + text + " is out of range: counts go from 0.000001 to 1000000"};
    return std::nullopt;
}

bool Parser::term_ahead() const
{
    const char c = peek();
    return number_ahead() || upper(c) || lower(c) || c == '(' || c == '[';
}

Parser::Fault Parser::read_compound(int depth)
{
    if (auto e = read_term(depth))
        return e;
    for (;;) {
        const std::size_t from = i_;
        const bool blank = skip_blanks();
        if (peek() == '*') {
            const std::size_t dot = column();
            ++i_;
            skip_blanks();
            if (!term_ahead())
                return at_end() ? Error {dot, "nothing follows " + shown(s_[dot - 1].code)} : unexpected();
        } else if (!(blank && term_ahead())) {
            // Gives the blanks back, so that the caller sees the input as it stood right behind
            // the last term.
            i_ = from;
            return std::nullopt;
        }
        if (auto e = read_term(depth))
            return e;
    }
}

// Nested counts reach an atom one after the other, from the inside out: in 2(CH2)3 the H goes from
// 1 to 2, then 6, then 12, and the C from 1 to 3, then 6.
Parser::Fault Parser::scale(std::size_t first_atom, double factor, std::size_t at)
{
    for (std::size_t k = first_atom; k < atoms_.size(); ++k) {
        atoms_[k].count *= factor;
        if (atoms_[k].count > MAX_PRODUCT || atoms_[k].count < MIN_PRODUCT)
            return Error {at, "the counts multiply to more than 1000000000 or less than 0.000000001 atoms"};
    }
    return std::nullopt;
}

// first_atom is noted before any group is read, so the front count reaches this term and leaves
// earlier ones alone.
Parser::Fault Parser::read_term(int depth)
{
    const std::size_t first_atom = atoms_.size();
    double factor = 1;
    const std::size_t factor_column = column();
    if (number_ahead()) {
        if (auto e = read_count(factor))
            return e;
        const std::size_t after_number = i_;
        skip_blanks();
        const char c = peek();
        if (!(upper(c) || lower(c) || c == '(' || c == '[')) {
            i_ = after_number;
            return Error {factor_column, "the count " + typed(factor_column - 1) + " counts nothing"};
        }
    }
    bool any = false;
    for (;;) {
        const char c = peek();
        if (!(upper(c) || lower(c) || c == '(' || c == '['))
            break;
        if (auto e = read_group(depth))
            return e;
        any = true;
    }
    if (!any)
        return unexpected();
    if (factor != 1)
        return scale(first_atom, factor, factor_column);
    return std::nullopt;
}

Parser::Fault Parser::read_group(int depth)
{
    const std::size_t first_atom = atoms_.size();
    const char c = peek();
    if (c == '(' || c == '[') {
        const std::size_t open = column();
        const char close = c == '(' ? ')' : ']';
        // Refused before the bracket is entered, so depth stays at or below MAX_NESTING and the
        // recursion is bounded.
        if (depth + 1 > MAX_NESTING)
            return Error {open, "brackets nested deeper than " + std::to_string(MAX_NESTING)};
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
            return Error {open, std::string("unbalanced bracket: '") + c + "' is never closed"};
        } else {
            return unexpected();
        }
    } else if (upper(c)) {
        const std::size_t at = column();
        std::string symbol(1, c);
        ++i_;
        if (lower(peek()))
            symbol += peek(), ++i_;
        // "Hx" arrives here as an ordinary capital and small letter and comes back as
        // EXCHANGEABLE_HYDROGEN.
        const std::optional<Nuclide> nuclide = nuclide_of_symbol(symbol);
        if (!nuclide)
            return Error {at, "unknown symbol '" + symbol + "'"};
        atoms_.push_back({*nuclide, 1});
    } else {
        const std::size_t at = column();
        std::string word;
        while (lower(peek()))
            word += peek(), ++i_;
        return Error {at, "unknown symbol '" + word + "': symbols begin with a capital letter"};
    }
    // The count must touch its symbol or bracket: "H 2O" leaves H at 1, and the 2 becomes the
    // front count of the next term.
    if (number_ahead()) {
        const std::size_t at = column();
        double count = 1;
        if (auto e = read_count(count))
            return e;
        return scale(first_atom, count, at);
    }
    return std::nullopt;
}

} // namespace material::detail
