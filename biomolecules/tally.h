#pragma once

// The counting both readers share: how often each byte occurs in a sequence
// and where it was first seen. Summing the residues once per record, from
// the counts, keeps the inner loop to one increment per byte, and knowing
// where each byte was first seen lets the first unknown letter be named
// without keeping the text.

#include "biomolecules/residues.h"
#include "biomolecules/sequence.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace biomolecules::detail {

class Tally {
public:
    void reset();
    // Lines are counted from 1; a line's pieces are added one after another.
    void begin_line(std::int64_t line)
    {
        line_ = line;
        column_ = 0;
        continuations_ = 0;
    }
    void add(std::string_view piece);
    // Whether "*" ended the sequence; later pieces are not counted.
    bool stopped() const { return stopped_; }

    SequenceKind guess() const;
    // Whether guess() took nucleic acid only because every letter is one of
    // its codes, most of them ambiguity codes that are amino acids too
    // (GRGDS): a guess a user should hear of.
    bool guess_is_doubtful() const;
    // The chain of what was counted as `kind`, or the first unknown letter;
    // `empty` is the error for a sequence without a residue.
    ChainReading finish(SequenceKind kind, SequenceError empty) const;

private:
    struct FirstSight {
        std::int64_t line = 0;
        std::int64_t column = 0;
        std::array<char, 4> text {}; // the character's UTF-8 bytes
        unsigned char length = 0;
    };
    std::array<std::uint64_t, 256> counts_ {};
    std::array<FirstSight, 256> first_ {};
    std::int64_t line_ = 1;
    std::int64_t column_ = 0;
    int continuations_ = 0; // of the UTF-8 character begun
    bool stopped_ = false;
};

} // namespace biomolecules::detail
