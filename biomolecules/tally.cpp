/*
 * Counts how often each byte occurs in a sequence, then works out from the counts which kind of
 * sequence it is and what the chain is made of. add() takes the text piece by piece and keeps, per
 * byte, a count and the place of first sight; guess(), guess_is_doubtful() and finish() are const
 * and work from those. begin_line() has to come before a line's pieces, or the places in error
 * messages are off. A '*' stops the counting until reset().
 */
#include "tally.h"

#include "base/escape.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

namespace biomolecules::detail {
namespace {

// finish() passes over these bytes, but add() still counts them and gives them a column, so a
// reported column includes blanks, digits and dashes.
bool ignored(unsigned char b)
{
    return b == ' ' || b == '\t' || b == '\r' || b == '\n' || b == '\v' || b == '\f' || b == '-'
        || (b >= '0' && b <= '9');
}

// Each byte's row in a kind's table, built once per kind.
struct Lookup {
    std::array<const Residue*, 256> row {};
};

const Lookup& lookup(SequenceKind kind)
{
    // The array is indexed by the enumerator's value, so the three kinds must stay 0, 1 and 2. A
    // byte that is no residue code of the kind leaves a null pointer in its row.
    static const auto tables = [] {
        std::array<Lookup, 3> t {};
        for (SequenceKind k : {SequenceKind::protein, SequenceKind::dna, SequenceKind::rna})
            for (int b = 0; b < 256; ++b)
                t[static_cast<int>(k)].row[b] = find_residue(k, static_cast<char>(b));
        return t;
    }();
    return tables[static_cast<int>(kind)];
}

std::string_view accepted(SequenceKind kind)
{
    switch (kind) {
    case SequenceKind::protein:
        return "accepted: the amino acids ACDEFGHIKLMNPQRSTVWY and B, J, Z, X in either case; blanks, digits and "
               "'-' are ignored and '*' ends the sequence";
    case SequenceKind::dna:
        return "accepted: A, C, G, T (U read as T) and the ambiguity codes R, Y, K, M, S, W, B, D, H, V, N (X as N) "
               "in either case; blanks, digits and '-' are ignored and '*' ends the sequence";
    case SequenceKind::rna:
        return "accepted: A, C, G, U (T read as U) and the ambiguity codes R, Y, K, M, S, W, B, D, H, V, N (X as N) "
               "in either case; blanks, digits and '-' are ignored and '*' ends the sequence";
    }
    return {};
}

// The letter as a message shows it: printable ones quoted, control
// characters as their code point.
std::string shown(const std::string& text)
{
    // An empty text shows as U+0000. Bytes from 0x80 up pass the test below, so a whole UTF-8
    // character is quoted, while a byte such as 0x01 becomes U+0001.
    auto b = static_cast<unsigned char>(text.empty() ? 0 : text[0]);
    if (b >= 0x20 && b != 0x7f)
        return base::quoted(text);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", b);
    return code;
}

} // namespace

void Tally::reset()
{
    counts_.fill(0);
    first_.fill(FirstSight {});
    line_ = 1;
    column_ = 0;
    continuations_ = 0;
    stopped_ = false;
}

void Tally::add(std::string_view piece)
{
    if (stopped_)
        return;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        auto b = static_cast<unsigned char>(piece[i]);
        // The '*' itself is neither counted nor given a column, so finish() never meets it as an
        // unknown letter.
        if (b == '*') {
            stopped_ = true;
            return;
        }
        // A UTF-8 character is one column, its continuation bytes none; a
        // stray continuation byte, of broken UTF-8, is a column of its own.
        if (b < 0x80) {
            ++column_;
            continuations_ = 0;
        } else if ((b & 0xC0) == 0x80 && continuations_ > 0) {
            --continuations_;
        } else {
            ++column_;
            // The lead byte says how many continuation bytes follow: for C3 A9 the C3 takes a
            // column and sets 1, and the A9 uses it up without a column. The number outlives the
            // call, so a character split between two pieces still takes one column.
            continuations_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        }
        if (counts_[b]++ == 0) {
            FirstSight& f = first_[b];
            f.line = line_;
            f.column = column_;
            std::size_t length = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            // A piece can end inside a character; only the bytes at hand are copied then.
            length = std::min(length, piece.size() - i);
            std::copy_n(piece.data() + i, length, f.text.data());
            f.length = static_cast<unsigned char>(length);
        }
    }
}

// GRGDS has 2 bases in 5 letters: 20 < 45, so the guess is doubtful. Without letters guess() says
// protein and this is false.
bool Tally::guess_is_doubtful() const
{
    std::uint64_t letters = 0, bases = 0;
    for (int b = 'A'; b <= 'Z'; ++b)
        letters += counts_[b] + counts_[b + ('a' - 'A')];
    for (char b : {'A', 'C', 'G', 'T', 'U', 'N'})
        bases += counts_[static_cast<unsigned char>(b)] + counts_[static_cast<unsigned char>(b + ('a' - 'A'))];
    return guess() != SequenceKind::protein && bases * 10 < letters * 9;
}

SequenceKind Tally::guess() const
{
    std::uint64_t letters = 0, nucleic_codes = 0;
    for (int b = 'A'; b <= 'Z'; ++b) {
        std::uint64_t n = counts_[b] + counts_[b + ('a' - 'A')];
        letters += n;
        if (lookup(SequenceKind::dna).row[b])
            nucleic_codes += n;
    }
    std::uint64_t bases = 0;
    for (char b : {'A', 'C', 'G', 'T', 'U', 'N'})
        bases += counts_[static_cast<unsigned char>(b)] + counts_[static_cast<unsigned char>(b + ('a' - 'A'))];
    // Either test is enough. An E is no DNA code and fails the first, but 18 bases in 20 letters
    // pass the second, as 180 >= 180; 17 do not. Integers keep the 90% limit exact.
    bool nucleic = letters > 0 && (nucleic_codes == letters || bases * 10 >= letters * 9);
    if (!nucleic)
        return SequenceKind::protein;
    // Only U without T means RNA; a sequence with both, or with neither, such as ACG, is taken as
    // DNA.
    bool has_u = counts_['U'] + counts_['u'] > 0;
    bool has_t = counts_['T'] + counts_['t'] > 0;
    return has_u && !has_t ? SequenceKind::rna : SequenceKind::dna;
}

// Goes through the 256 byte values, not the text, so the work does not grow with the sequence. An
// unknown letter is reported ahead of `empty`.
ChainReading Tally::finish(SequenceKind kind, SequenceError empty) const
{
    const Lookup& table = lookup(kind);
    Chain chain {kind, 0, {}, {}};
    const FirstSight* unknown = nullptr;
    int unknown_byte = 0;
    for (int b = 0; b < 256; ++b) {
        std::uint64_t n = counts_[b];
        if (n == 0 || ignored(static_cast<unsigned char>(b)))
            continue;
        if (const Residue* r = table.row[b]) {
            chain.composition.add(r->composition, static_cast<double>(n));
            chain.residues += static_cast<std::int64_t>(n);
            continue;
        }
        // A continuation byte shares its lead's column; the lead names the
        // letter, so at the same place the continuation comes last.
        const FirstSight& f = first_[b];
        auto place = [](const FirstSight& s, int byte) { return std::tuple(s.line, s.column, (byte & 0xC0) == 0x80); };
        // Bytes come in numeric order, not text order, so the earliest place has to be searched
        // for. For an unknown C3 A9, A9 is met first and C3 then replaces it, as false sorts
        // before true.
        if (!unknown || place(f, b) < place(*unknown, unknown_byte)) {
            unknown = &f;
            unknown_byte = b;
        }
    }
    if (unknown) {
        std::string letter(unknown->text.data(), unknown->length);
        std::string message = shown(letter) + " is not a " + std::string(kind_name(kind)) + " residue code";
        return SequenceError {SequenceErrorKind::unknown_letter,
            unknown->line,
            unknown->column,
            letter,
            message,
            std::string(accepted(kind))};
    }
    if (chain.residues == 0)
        return empty;
    // Added once per chain, and after the test for residues, so that a sequence without any is an
    // error and not bare water.
    chain.composition += terminal_water;
    const std::uint64_t u = counts_['U'] + counts_['u'], t = counts_['T'] + counts_['t'];
    if (kind == SequenceKind::dna && u > 0)
        chain.notes.push_back("U read as T, as DNA has no U: give --kind rna (or --rna) if it is RNA");
    if (kind == SequenceKind::rna && t > 0)
        chain.notes.push_back("T read as U, as RNA has no T: give --kind dna (or --dna) if it is DNA");
    return chain;
}

} // namespace biomolecules::detail
