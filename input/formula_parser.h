#pragma once

// The formula parser's class, whose rules are defined in two files by level:
// formula.cpp reads the input, its parts, their shares and densities, and
// formula_terms.cpp the compounds, terms, groups, symbols and numbers.

#include "formula_text.h"

#include "input/formula.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace material::detail {

// An atom as written, with the product of every count that applies to it.
struct Atom {
    Nuclide nuclide;
    double count;
};

// A recursive-descent reader over the decoded characters; index i is the
// column less one. Every rule that fails returns an Error at once, so the
// first fault is the one reported.
class Parser {
public:
    // atoms and percent_columns are working buffers, which the caller may
    // keep from one formula to the next.
    Parser(const std::vector<Char>& chars, std::vector<Atom>& atoms, std::vector<std::size_t>& percent_columns)
        : s_(chars)
        , atoms_(atoms)
        , percent_columns_(percent_columns)
    {
    }

    Result<Formula> input();

private:
    using Fault = std::optional<Error>;

    bool at_end() const { return i_ >= s_.size(); }
    char peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead].c : '\0'; }
    std::size_t column() const { return i_ + 1; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }
    static bool group_start(char c) { return upper(c) || lower(c) || c == '(' || c == '[' || c == '^'; }
    static bool upper(char c) { return c >= 'A' && c <= 'Z'; }
    static bool lower(char c) { return c >= 'a' && c <= 'z'; }
    bool number_ahead() const { return digit(peek()) || (peek() == '.' && digit(peek(1))); }

    bool skip_blanks()
    {
        const std::size_t from = i_;
        while (peek() == ' ')
            ++i_;
        return i_ != from;
    }

    Error unexpected() const;

    // The input, its parts, their shares and densities (formula.cpp).
    Fault read_density(double& density, bool& plain);
    Fault read_percentage(Part& part, Share& share, std::size_t& percent_column);
    Fault read_part(Part& part, Share& share, std::size_t& percent_column);
    void merge(std::vector<ElementCount>& elements) const;
    static Fault check_shares(const Formula& formula, const std::vector<std::size_t>& percent_columns);

    // Compounds, terms, groups, symbols and numbers (formula_terms.cpp).
    std::string typed(std::size_t from_index) const;
    // The input as written, from index `from` to `to`, and the whole input
    // with that span replaced: what an error offers to write instead, as
    // base::escaped() shows it.
    std::string original(std::size_t from, std::size_t to) const;
    std::string replaced(std::size_t from, std::size_t to, std::string_view with) const;
    Fault leading_number();
    Fault isotope_in_brackets(std::size_t open);
    Fault mass_number(Nuclide& nuclide, std::size_t symbol_at);
    Fault superscript_isotope();
    bool hydrate_after_count() const;
    bool share_word_ahead() const;
    std::string isotope_list(int z) const;
    void warn_adjacent_capitals(std::vector<Diagnostic>& warnings) const;
    static bool has_stable_or_primordial_isotope(int z);
    void warn_count_like_mass_number(Nuclide element, std::size_t symbol_at, std::size_t count_from);
    void warn_zero_for_oxygen(std::size_t from);
    Fault read_number(double& value, std::string& text);
    Fault read_count(double& count);
    bool term_ahead() const;
    Fault read_compound(int depth);
    Fault scale(std::size_t first_atom, double factor, std::size_t at);
    Fault read_term(int depth);
    Fault read_group(int depth);

    const std::vector<Char>& s_;
    std::size_t i_ = 0;
    std::vector<Atom>& atoms_;
    // Each part's percentage's column, 0 for none.
    std::vector<std::size_t>& percent_columns_;
    std::vector<Diagnostic> warnings_;
    // The index of a '.' that is read as the hydrate's dot (CuSO4.5H2O).
    std::size_t hydrate_dot_ = static_cast<std::size_t>(-1);
    // The separator before the term being read: its index, and whether it
    // was a blank alone, without a dot.
    std::size_t separator_ = static_cast<std::size_t>(-1);
    bool blank_separator_ = false;
    bool lowercase_seen_ = false;
};

} // namespace material::detail
