#pragma once

// tabula-sheet --protein, --dna, --rna SEQ and --fasta FILE: a chain of
// residues, or every record of a FASTA file, worked as a material.

#include "arguments.h"

#include "input/options.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// How a result is written: the sheet, JSON, or a plot as CSV or SVG.
struct ResultOutput {
    bool json = false;
    std::string_view plot; // the --plot KIND, empty for none
    bool svg = false; // the plot as SVG rather than CSV
};

// Whether an option names a sequence input: --protein, --dna, --rna, --fasta.
bool is_sequence_flag(std::string_view flag);

// The options that go with the sequences and the contrast's solvent and take
// a value: --kind (every FASTA record's kind) and --buffer (the solutes).
bool is_sequence_option(std::string_view name);

// Reads one of them: --kind into `kind`, --buffer into the options, or says
// in one line naming the option why the value is bad.
Checked read_sequence_option(
    std::string_view name, std::string_view value, std::string_view& kind, material::Options& options);

// The help's lines for the sequence inputs, --kind and --buffer.
std::string_view sequence_usage();

// Runs one sequence (the flag's kind) or a FASTA file ("-" for standard
// input), with tabula-sheet's exit status. `kind` is --kind's value, every
// FASTA record's kind; empty for the file's extension or each record's guess. A bad sequence gives one line on
// err naming the flag, line and column; in a FASTA file each bad record gives
// one line naming the record, the others are still written, and the status
// is 2.
int run_sequence(std::string_view flag, std::string_view value, std::string_view kind, const material::Options& options,
    const ResultOutput& output, std::istream& in, std::ostream& out, std::ostream& err);
