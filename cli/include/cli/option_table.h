#pragma once

// Every option tabula-sheet reads, in one table: which part of the program
// reads it and what its value is. The messages for an unknown or misplaced
// option and the shells' completion scripts are made from it, so that an
// option added here is suggested, placed and completed without more work;
// tests/cli/test_option_table.cpp checks it against each part's parser and
// help. The numeric options come from material::OPTION_RANGES, the
// activation's from activation::SETTING_OPTIONS.

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The parts of tabula-sheet, each with its own options. The element sheets
// are the part without an option that starts it.
enum class CliPart : unsigned { sheet = 1, svg = 2, isotopes = 4, material = 8, activation = 16 };

// What follows an option, for the completion of its value.
enum class CliValue {
    none, // a flag
    number, // nothing to offer
    text, // free text, nothing to offer
    choice, // one of `choices`
    energy, // a number or an emission line, Cu-Ka1
    element, // an element's symbol
    file, // a file name, or - for standard input
    formula, // a formula, or - for lines of standard input
    key_paths, // the JSON's key paths (material::json_key_paths), separated by commas
};

struct CliOption {
    std::string_view flag;
    unsigned parts; // CliPart bits
    CliValue value;
    // Whether the option chooses its part: --svg VIEW, --isotopes, --material
    // and the sequence inputs, --activation.
    bool starts_part = false;
    std::vector<std::string> choices = {};

    bool in(CliPart part) const { return (parts & static_cast<unsigned>(part)) != 0; }
};

// The table, in the order the help lists the options.
std::span<const CliOption> cli_options();

// The options that start `part`, "--material, --protein, --dna, --rna or
// --fasta"; empty for the sheets.
std::string part_entries(CliPart part);

// The message for an option that `part` does not read, without the program's
// name: where the option belongs ("--layer needs --material, --protein,
// --dna, --rna or --fasta"; "--width does not go with --material: it needs
// --svg", `given` being the option that chose the part), or for an unknown
// one the closest option, if any is close, and where the options are listed
// ("unknown option '--materail': did you mean --material? tabula-sheet --help
// lists the options").
std::string misplaced_option(std::string_view name, CliPart part, std::string_view given = {});

// The option closest to `name` by edit distance (a long one also when
// written with one dash), those of `part` first on a tie, a unique option
// that `name` starts before any, or empty where none is close enough to be
// a slip.
std::string_view closest_option(std::string_view name, CliPart part);
