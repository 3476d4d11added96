#pragma once

// Reading a sequence of one-letter codes into its chain's composition.

#include "biomolecules/composition.h"
#include "biomolecules/residues.h"

#include "base/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace biomolecules {

enum class SequenceErrorKind {
    unknown_letter, // a character that is neither a code of the kind nor ignored
    empty_sequence, // no residue at all
    record_without_sequence, // a FASTA header with no residue before the next header or the end
    text_before_header, // FASTA text before the first header line
};

// What is wrong, where, and what to write instead. Lines and columns count
// from 1; a column counts characters (UTF-8 code points), not bytes.
struct SequenceError {
    SequenceErrorKind kind = SequenceErrorKind::unknown_letter;
    std::int64_t line = 1;
    std::int64_t column = 1;
    std::string found; // the unknown letter as written; empty for the other kinds
    std::string message; // what is wrong, without the place
    std::string fix; // what is accepted or what to write
};

// "line L, column C: message (fix)", the one line a command prints.
std::string describe(const SequenceError& error);

struct Chain {
    SequenceKind kind = SequenceKind::protein;
    std::int64_t residues = 0;
    // The residues' sum and the terminal water: exchangeable H include the
    // water's two.
    Composition composition;
    // What the reading assumed, one line each: a U read as T in DNA, a T as
    // U in RNA, a kind guessed from letters that more than one kind has.
    std::vector<std::string> notes;
};

// The chain, or what is wrong with the text.
using ChainReading = base::Result<Chain, SequenceError>;

// The chain of a sequence text: one-letter codes in either case; blanks
// (space, tab, line breaks), digits and the gap "-" of pasted or aligned
// sequences are ignored, and "*" ends the sequence, whatever follows it.
// An unknown letter is an error at its line and column; a text without a
// residue is an empty_sequence error at line 1, column 1.
ChainReading read_sequence(std::string_view text, SequenceKind kind);

} // namespace biomolecules
