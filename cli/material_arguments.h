#pragma once

// tabula-sheet --material's arguments as they are read, and its help: what
// the one-shot run (material_cli.cpp) and the batch (material_batch.cpp)
// share.

#include "material_plot.h"

#include "cli/sheet_cli.h"
#include "input/options.h"
#include "material/xray_source.h"
#include "reports/report.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct MaterialArguments {
    std::string_view input_flag = "--material"; // or a sequence's flag
    std::string_view formula;
    bool json = false;
    bool help = false;
    std::string_view kind; // of a FASTA file's records
    material::Options options;
    // --columns: the batch's columns as the JSON's key paths, or none for
    // the default table.
    std::optional<material::BatchColumns> columns;
    PlotArguments plot;
    // Cu and Mo Kα and the --energy values, which options.xray_energies
    // points at once they are all read.
    std::vector<material::XrayEnergy> energies;
};

// Reads the arguments (program name left out), or says in one line why they
// are bad, naming the argument and what to give. The options' spans point
// into the arguments' own vectors, which a move keeps where they are: move
// the arguments, never copy them.
Parsed<MaterialArguments> parse_material_arguments(std::span<const std::string_view> args);

// What --help prints.
std::string material_usage();

// Standard output has failed: says so on err, and gives the exit status.
inline int write_failed(std::ostream& err)
{
    err << "tabula-sheet: cannot write the result to standard output\n";
    return SHEET_CLI_WRITE_FAILED;
}
