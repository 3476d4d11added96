#pragma once

// Reading FASTA: records of a header line, starting with ">", and the lines of
// sequence below it, each record read into its chain as it streams past.

#include "biomolecules/residues.h"
#include "biomolecules/sequence.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace biomolecules {

struct FastaOptions {
    // Every record's kind; without it each record's kind is guessed from
    // its letters (guess_kind).
    std::optional<SequenceKind> kind;
    // A header is kept to this many bytes, so that an endless line costs no
    // memory; the rest of the line is skipped.
    std::size_t max_header_bytes = 4096;
};

enum class KindSource { given, guessed };

struct FastaRecord {
    std::int64_t line = 0; // the header's line
    std::string name; // the header after ">", trimmed
    std::string id; // the name's first word, the accession of most databases
    SequenceKind kind = SequenceKind::protein;
    KindSource kind_source = KindSource::given;
    ChainReading chain = Chain {}; // the chain, or what is wrong with this record
};

// Reads records one at a time from a stream or from text, holding no more
// than one record's header and a read buffer. Lines starting with ";" are
// comments and blank lines are skipped; a record's sequence lines follow
// read_sequence's rules, with lines and columns counted in the whole input.
// A record without a residue and a record with an unknown letter come back
// with their error, and reading goes on with the next record. Text before
// the first header is one record in error (text_before_header) with no name.
class FastaReader {
public:
    explicit FastaReader(std::istream& in, FastaOptions options = {});
    // The text must outlive the reader.
    explicit FastaReader(std::string_view text, FastaOptions options = {});
    ~FastaReader();
    FastaReader(const FastaReader&) = delete;
    FastaReader& operator=(const FastaReader&) = delete;

    // The next record, or nothing at the end of the input (a read error of
    // the stream ends it too; the stream's state says which).
    std::optional<FastaRecord> next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Every record of a FASTA text.
std::vector<FastaRecord> read_fasta(std::string_view text, FastaOptions options = {});

// The kind of a record from its letters (either case; blanks, digits, "-"
// and what follows "*" not counted): a nucleic acid when every letter is a
// nucleic acid code (A, C, G, T, U, the ambiguity codes and X), or when at
// least 90 % of them are A, C, G, T, U or N, so that a mistyped letter in a
// DNA is named rather than read as an amino acid; otherwise a protein. A
// nucleic acid is RNA when it has U but no T, otherwise DNA. Any protein of
// some length has E, F, I, L, P or Q, which no nucleic acid code is; a short
// peptide without them (GAG, ACT) is taken for a nucleic acid, so give the
// kind for peptides.
SequenceKind guess_kind(std::string_view sequence);

// The kind that a file name's extension says, by the usual FASTA extensions:
// .faa a protein, .fna and .ffn DNA, .frn RNA; nothing for any other name
// (.fasta, .fa), whose records are then guessed.
std::optional<SequenceKind> kind_from_file_name(std::string_view file_name);

} // namespace biomolecules
