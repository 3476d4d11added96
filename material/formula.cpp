/*
 * Reads a chemical formula, or a mixture of several joined by //, into parts that hold element
 * counts and an optional percentage and density. The text is first decoded into characters with a
 * grammar meaning; the parser walks these with one index, stepping back where a number or blank
 * proves to belong to something else. Atoms of the current part collect in a flat list: a count
 * multiplies the tail of that list, and the end of the part sums it by element. Percentages are
 * checked against each other only once the last part is known. Error columns count characters from
 * 1.
 */
#include "material/formula.h"

#include "material/element_values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>

namespace material {

namespace {

// One character of the input: its code point, and the ASCII character it
// stands for in the grammar (subscript digits are digits, every multiplication
// dot and '+' is '*', a tab is a blank), or 0 when it has no place there.
struct Char {
    char c;
    // Kept beside c so that an error can show what was typed: a raised dot is '*' to the grammar
    // but is still shown as the dot, with U+00B7.
    std::uint32_t code;
};

// A code point as an error message shows it: quoted where it prints, with its
// number where it may not show or may be mistaken.
std::string shown(std::uint32_t code)
{
    // Four digits up to U+FFFF and six above: 0xB7 gives U+00B7, 0x1F600 gives U+01F600.
    auto hex = [](std::uint32_t v) {
        const char* digits = "0123456789ABCDEF";
        std::string text = "U+";
        for (int shift = v > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
            text += digits[(v >> shift) & 0xF];
        return text;
    };
    if (code == ' ')
        return "a blank";
    // A control character would show nothing useful between quotes, so its number stands alone.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
        return hex(code);
    std::string text = "'";
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        // Puts the code point back into UTF-8, six bits to each following byte: 0xB7 splits into 2
        // and 0x37 and becomes C2 B7.
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    text += '\'';
    if (code >= 0x80)
        text += " (" + hex(code) + ")";
    return text;
}

// Printable ASCII passes unchanged even where no rule uses it, such as '#'; the parser then
// refuses it at its own column. Subscript digits go by their offset, so U+2082 becomes '2' and the
// rules need to know ASCII digits only.
char grammar_char(std::uint32_t code)
{
    if (code == '\t')
        return ' ';
    if (code == '+')
        return '*';
    if (code >= 0x20 && code < 0x7F)
        return static_cast<char>(code);
    if (code >= 0x2080 && code <= 0x2089)
        return static_cast<char>('0' + (code - 0x2080));
    if (code == 0x00B7 || code == 0x2022 || code == 0x22C5)
        return '*';
    return 0;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// Fills chars, which the caller reuses from formula to formula.
std::optional<Error> decode(std::string_view text, std::vector<Char>& chars)
{
    chars.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        // Columns count characters and not bytes, so they stay right after a multi-byte character.
        const std::size_t column = chars.size() + 1;
        // Tested before the next character is read: an input of exactly MAX_INPUT_CHARACTERS
        // passes, one more fails.
        if (chars.size() == MAX_INPUT_CHARACTERS)
            return Error {column,
                "the input is longer than " + std::to_string(MAX_INPUT_CHARACTERS) + " characters"};
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t code = lead;
        std::size_t length = 1;
        // The smallest code point that needs this length. A lower result is an overlong form, as
        // C0 80 would be for 0.
        std::uint32_t least = 0;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                length = 2, code = lead & 0x1F, least = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                length = 3, code = lead & 0x0F, least = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                length = 4, code = lead & 0x07, least = 0x10000;
            } else {
                // A following byte (80 to BF) stands in the lead's place, or the byte is F8 or
                // above.
                return Error {column, "the input is not UTF-8 text"};
            }
            // Must come before the loop, which reads up to length - 1 bytes beyond i.
            if (i + length > text.size())
                return Error {column, "the input is not UTF-8 text"};
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80)
                    return Error {column, "the input is not UTF-8 text"};
                // Each following byte adds six bits: E2 82 82 goes 2, 0x82, 0x2082, which is the
                // subscript 2.
                code = (code << 6) | (next & 0x3F);
            }
            if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return Error {column, "the input is not UTF-8 text"};
        }
        chars.push_back({grammar_char(code), code});
        i += length;
    }
    return std::nullopt;
}

// An atom as written, with the product of every count that applies to it.
struct Atom {
    // The same slot may stand in the list several times until merge sums them.
    int slot;
    double count;
};

struct ShareWord {
    std::string_view word;
    Share share;
};
// None of these words begins another, so their order does not matter.
constexpr ShareWord share_words[] = {{"vol", Share::volume}, {"wt", Share::mass}, {"mol", Share::mole}};

// The name starts with '%'; read_percentage cuts that off with substr(1) to quote the bare word.
std::string_view share_name(Share share)
{
    switch (share) {
    case Share::volume: return "%vol";
    case Share::mass: return "%wt";
    case Share::mole: return "%mol";
    case Share::none: break;
    }
    return "";
}

// A recursive-descent reader over the decoded characters; index i is the
// column less one. Every rule that fails returns an Error at once, so the
// first fault is the one reported.
class Parser {
public:
    // Only references are kept, so both vectors must outlive the parser. The index starts at 0 and
    // input does not reset it: one parser serves one input.
    Parser(const std::vector<Char>& chars, std::vector<Atom>& atoms)
        : s_(chars)
        , atoms_(atoms)
    {
    }

    Result<Formula> input()
    {
        Formula formula;
        std::vector<std::size_t> percent_columns;
        skip_blanks();
        if (at_end())
            return Error {s_.empty() ? 1 : column(), "the formula is empty"};
        for (;;) {
            Part part;
            std::size_t percent_column = 0;
            // formula.share goes in by reference: the first percentage sets it and later ones must
            // agree. percent_column stays 0 for a part without a percentage.
            if (auto e = read_part(part, formula.share, percent_column))
                return *e;
            formula.parts.push_back(std::move(part));
            percent_columns.push_back(percent_column);
            skip_blanks();
            if (at_end())
                break;
            if (peek() == '/' && peek(1) == '/') {
                i_ += 2;
                skip_blanks();
                // Tested here so that "H2O //" is reported as a missing part, and not by read_part
                // as an empty formula.
                if (at_end())
                    return Error {column(), "nothing follows '//': a part of the mixture is missing"};
                continue;
            }
            if (peek() == '/')
                return Error {column(), "a single '/': the parts of a mixture are joined by //"};
            return unexpected();
        }
        if (auto e = check_shares(formula, percent_columns))
            return *e;
        return formula;
    }

private:
    using Fault = std::optional<Error>;

    bool at_end() const { return i_ >= s_.size(); }
    // Gives '\0' past the end, so looking ahead needs no bounds test. A character without a
    // grammar meaning gives the same, which is why the end must be tested with at_end.
    char peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead].c : '\0'; }
    std::size_t column() const { return i_ + 1; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }
    static bool upper(char c) { return c >= 'A' && c <= 'Z'; }
    static bool lower(char c) { return c >= 'a' && c <= 'z'; }
    // ".5" starts a number, a lone '.' does not.
    bool number_ahead() const { return digit(peek()) || (peek() == '.' && digit(peek(1))); }

    // Tells whether it moved, because read_compound takes a blank as a joint between terms.
    bool skip_blanks()
    {
        const std::size_t from = i_;
        while (peek() == ' ')
            ++i_;
        return i_ != from;
    }

    // The input from column `from` to here, as typed.
    std::string typed(std::size_t from_index) const
    {
        // Built from the grammar characters, so subscript digits come out as ASCII digits that
        // from_chars can read. A character without a meaning becomes '?'.
        std::string text;
        for (std::size_t k = from_index; k < i_ && k < s_.size(); ++k)
            text += s_[k].c != 0 ? s_[k].c : '?';
        return text;
    }

    // Chooses the message for the character at the index and does not move. The end has to be
    // handled first, because the last line indexes s_ directly.
    Error unexpected() const
    {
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

    // NUMBER: digits [ '.' digits ] | '.' digits; the caller has seen it start.
    Fault read_number(double& value, std::string& text)
    {
        const std::size_t from = i_;
        while (digit(peek()))
            ++i_;
        // A digit must follow the point: "2." is refused, "2" and "2.0" pass.
        if (peek() == '.') {
            ++i_;
            if (!digit(peek()))
                return Error {column(), "a digit must follow the decimal point"};
            while (digit(peek()))
                ++i_;
        }
        text = typed(from);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Digits alone can still be too large for a double, such as a 1 with 400 zeros; from_chars
        // reports that as an error.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return Error {from + 1, "the number " + text + " is out of range"};
        return std::nullopt;
    }

    // A count after a symbol or bracket, or in front of a term.
    Fault read_count(double& count)
    {
        const std::size_t at = column();
        std::string text;
        if (auto e = read_number(count, text))
            return e;
        // Tested before the range so that a zero gets its own, plainer message.
        if (count == 0)
            return Error {at, "a count of " + text + ": counts are greater than 0"};
        if (count < MIN_COUNT || count > MAX_COUNT)
            return Error {at, "the count " + text + " is out of range: counts go from 0.000001 to 1000000"};
        return std::nullopt;
    }

    // After '@': a density in g/cm3.
    Fault read_density(double& density)
    {
        skip_blanks();
        const std::size_t at = column();
        if (peek() == '-')
            return Error {at, "a negative density: a density is greater than 0"};
        if (lower(peek()) || upper(peek())) {
            std::string word;
            // Setting bit 0x20 makes an ASCII letter small, so Inf, INF and inf compare alike.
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
        if (density == 0)
            return Error {at, "a density of " + text + ": a density is greater than 0"};
        if (density < MIN_DENSITY || density > MAX_DENSITY)
            return Error {at, "the density " + text + " is out of range: densities go from 0.000001 to 1000 g/cm3"};
        return std::nullopt;
    }

    // A percentage at the start of a part, if one is there; the position is
    // left unchanged when the number turns out to be a term's count.
    Fault read_percentage(Part& part, Share& share, std::size_t& percent_column)
    {
        if (!number_ahead())
            return std::nullopt;
        // The place to go back to. In "2H2O" the 2 is read as a number, the H shows that it is a
        // count, and read_term must find the 2 again.
        const std::size_t from = i_;
        double value = 0;
        std::string text;
        if (auto e = read_number(value, text))
            return e;
        skip_blanks();
        Share kind = Share::none;
        std::size_t kind_column = column();
        // Moves the index only on a match. A small letter right after the word spoils it, so
        // "mole" is not "mol", while in "volSiO2" the word ends at the S.
        auto read_word = [&]() {
            for (const ShareWord& w : share_words) {
                bool match = true;
                for (std::size_t k = 0; k < w.word.size(); ++k)
                    match = match && peek(k) == w.word[k];
                if (match && !lower(peek(w.word.size()))) {
                    i_ += w.word.size();
                    return w.share;
                }
            }
            return Share::none;
        };
        // Both orders are accepted, "30%vol" and "30 vol%"; this branch takes the first and the
        // next one the second.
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
        // The value is judged only now: until its kind was read it could have been a term's count,
        // where 150 is allowed.
        if (value == 0)
            return Error {from + 1, "a percentage of " + text + ": a share is greater than 0"};
        if (value > 100)
            return Error {from + 1, "a percentage of " + text + " is more than 100"};
        if (share != Share::none && kind != share)
            return Error {kind_column,
                "all percentages of a mixture are of one kind: " + std::string(share_name(kind)) + " here, "
                    + std::string(share_name(share)) + " before"};
        share = kind;
        part.percent = value;
        percent_column = from + 1;
        return std::nullopt;
    }

    // Reads an optional percentage, a compound and an optional '@' with a density. Clearing atoms_
    // first makes the list hold this part alone, as merge expects.
    Fault read_part(Part& part, Share& share, std::size_t& percent_column)
    {
        part.column = column();
        atoms_.clear();
        if (auto e = read_percentage(part, share, percent_column))
            return e;
        skip_blanks();
        if (at_end() || peek() == '/' || peek() == '@')
            return Error {column(), part.percent ? "a percentage of nothing: the formula is missing"
                                                 : "the formula is empty"};
        if (auto e = read_compound(0))
            return e;
        // Blanks behind the compound are used up only when '@' follows; otherwise the index
        // returns here and the caller skips them.
        const std::size_t after_compound = i_;
        skip_blanks();
        if (peek() == '@') {
            ++i_;
            double density = 0;
            if (auto e = read_density(density))
                return e;
            part.density = density;
        } else {
            i_ = after_compound;
        }
        merge(part.elements);
        return std::nullopt;
    }

    // Small letters count as a start though no symbol begins with one: read_group then quotes the
    // whole wrong word instead of a single unexpected character.
    bool term_ahead() const
    {
        const char c = peek();
        return number_ahead() || upper(c) || lower(c) || c == '(' || c == '[';
    }

    // Terms are joined by '*' or a blank, and each brings its own front count: CuSO4*5H2O adds Cu
    // 1, S 1, O 4, then H 10, O 5. A blank before a number also starts a term, so "Fe 2O3" is one
    // Fe and six O.
    Fault read_compound(int depth)
    {
        if (auto e = read_term(depth))
            return e;
        for (;;) {
            const std::size_t from = i_;
            const bool blank = skip_blanks();
            if (peek() == '*') {
                // The column leads back to the code typed, so the message can show '+' or a raised
                // dot and not the '*' it stands for.
                const std::size_t dot = column();
                ++i_;
                skip_blanks();
                if (!term_ahead())
                    return at_end() ? Error {dot, "nothing follows " + shown(s_[dot - 1].code)} : unexpected();
            } else if (!(blank && term_ahead())) {
                i_ = from;
                return std::nullopt;
            }
            if (auto e = read_term(depth))
                return e;
        }
    }

    // Multiplies the atoms from first_atom to the end of the list. Atoms are appended in reading
    // order, so this tail is exactly the group or term just read: in Ca(OH)2 first_atom is 1, O
    // and H go to 2, and Ca stays 1.
    Fault scale(std::size_t first_atom, double factor, std::size_t at)
    {
        for (std::size_t k = first_atom; k < atoms_.size(); ++k) {
            atoms_[k].count *= factor;
            // Tested at each multiplication, inner counts first. A product that leaves the range
            // is refused even if an outer count would bring it back.
            if (atoms_[k].count > MAX_PRODUCT || atoms_[k].count < MIN_PRODUCT)
                return Error {at, "the counts multiply to more than 1000000000 or less than 0.000000001 atoms"};
        }
        return std::nullopt;
    }

    // The front count covers the groups up to the next blank or joint: 2Ca(OH)2 gives Ca 2, O 4, H
    // 4. It is applied last, after read_group has applied the counts behind each group.
    Fault read_term(int depth)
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
                // typed quotes up to the index, so going back keeps the blanks out of the message.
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
        // Happens only without a front count, since after one the start of a group has already
        // been seen.
        if (!any)
            return unexpected();
        if (factor != 1)
            return scale(first_atom, factor, factor_column);
        return std::nullopt;
    }

    // Reads one symbol or one bracket and the count that touches it. A bracket's contents go
    // through read_compound, which comes back here one level deeper.
    Fault read_group(int depth)
    {
        const std::size_t first_atom = atoms_.size();
        const char c = peek();
        if (c == '(' || c == '[') {
            const std::size_t open = column();
            const char close = c == '(' ? ')' : ']';
            // Limits the recursion, which takes three calls for each bracket level.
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
                    std::string("unbalanced bracket: '") + c + "' at column " + std::to_string(open)
                        + " is closed by '" + peek() + "'"};
            } else if (at_end() || peek() == '/' || peek() == '@') {
                return Error {open, std::string("unbalanced bracket: '") + c + "' is never closed"};
            } else {
                return unexpected();
            }
        } else if (upper(c)) {
            const std::size_t at = column();
            std::string symbol(1, c);
            ++i_;
            // At most one small letter joins the capital: Co is one symbol, CO is two. In "Sio2"
            // the o is left over and reported as a word of its own.
            if (lower(peek()))
                symbol += peek(), ++i_;
            const int slot = slot_of_symbol(symbol);
            if (slot == 0)
                return Error {at, "unknown symbol '" + symbol + "'"};
            atoms_.push_back({slot, 1});
        } else {
            const std::size_t at = column();
            std::string word;
            while (lower(peek()))
                word += peek(), ++i_;
            return Error {at, "unknown symbol '" + word + "': symbols begin with a capital letter"};
        }
        if (number_ahead()) {
            const std::size_t at = column();
            double count = 1;
            if (auto e = read_count(count))
                return e;
            // Behind a symbol the tail is its single atom; behind a bracket it is everything the
            // bracket added.
            return scale(first_atom, count, at);
        }
        return std::nullopt;
    }

    // Sums by slot in order of first appearance: CH3COOH becomes C 2, H 4, O 2.
    void merge(std::vector<ElementCount>& elements) const
    {
        elements.reserve(atoms_.size());
        for (const Atom& atom : atoms_) {
            bool found = false;
            for (ElementCount& e : elements)
                if (e.slot == atom.slot) {
                    e.count += atom.count;
                    found = true;
                    break;
                }
            if (!found)
                elements.push_back({atom.slot, atom.count});
        }
    }

    // Each part but the last needs a percentage; the last may leave it out and take the rest. A
    // lone formula passes without one, but "50%wt H2O" alone fails because its total is not 100.
    static Fault check_shares(const Formula& formula, const std::vector<std::size_t>& percent_columns)
    {
        const std::size_t n = formula.parts.size();
        double total = 0;
        std::size_t last_column = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const Part& part = formula.parts[k];
            if (!part.percent) {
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
        // This binds a last part without a percentage too, since the kind belongs to the whole
        // mixture.
        if (formula.share == Share::volume)
            for (const Part& part : formula.parts)
                if (!part.density)
                    return Error {part.column, "a %vol part needs its density: write @G_CM3 after it (H2O@0.99705)"};
        // No percentage was given. The loop has already refused that for two or more parts, so
        // this is a single formula.
        if (last_column == 0)
            return std::nullopt;
        auto sum = [&] {
            std::array<char, 32> digits {};
            const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), total).ptr;
            return std::string(digits.data(), end);
        };
        if (formula.parts.back().percent) {
            // Decimal fractions added in binary can miss 100 by a rounding error, so 1e-7 either
            // way is allowed. Three times 33.3 gives 99.9 and is refused.
            if (std::fabs(total - 100) > 1e-9 * 100)
                return Error {last_column, "the percentages add up to " + sum() + ", not 100"};
        } else if (!(total < 100)) {
            // Something must remain for the last part: 60 and 40 before it leave nothing, 60 and
            // 39.5 leave 0.5.
            return Error {last_column,
                "the percentages add up to " + sum() + " before the last part, which would get nothing"};
        }
        return std::nullopt;
    }

    const std::vector<Char>& s_;
    std::size_t i_ = 0;
    // The caller's list. It only grows while a part is read, so a size noted earlier still marks
    // where a group began.
    std::vector<Atom>& atoms_;
};

} // namespace

// Nothing carries over from the formula before: decode clears chars, and read_part clears atoms at
// each part.
Result<Formula> parse_formula(std::string_view text)
{
    try {
        // The working buffers stay with the thread: a batch reads millions of
        // formulas, and most of a short one's time would go to allocating them.
        thread_local std::vector<Char> chars;
        thread_local std::vector<Atom> atoms;
        if (auto e = decode(text, chars))
            return *e;
        return Parser(chars, atoms).input();
    } catch (const std::bad_alloc&) {
        // Columns start at 1, so 0 says that no place in the input is to blame.
        return Error {0, "out of memory"};
    }
}

} // namespace material
