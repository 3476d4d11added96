/*
 * Parses the command line for element sheets and the element table, and prints what it asks for.
 * run_tabula_sheet passes the arguments to parse_sheet_options, which returns either a complete
 * SheetOptions or the finished error text, and run_sheet_options then prints from those options
 * alone. Parsing first gathers flags and element arguments, then checks how they combine, and only
 * then turns names into atomic numbers through resolve. Nothing reaches the output stream before
 * all arguments have been accepted, so bad usage prints no partial result.
 */
#include "cli/sheet_cli.h"

#include "arguments.h"

#include "cli/option_table.h"
#include "data/element_names.h"
#include "data/element_record.h"
#include "data/tabula_mod.h"
#include "sheet/sheet_text.h"
#include "table_export.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The range of atomic numbers that have a sheet; resolve never returns a number outside it, and
// --all walks it from end to end.
constexpr int FIRST_Z = 1;
constexpr int LAST_Z = 103;

// Every option of the program, the calculator's too, each on its line as
// the man page lists them.
constexpr std::string_view usage_text
    = "Usage: tabula-sheet ELEMENT...\n"
      "       tabula-sheet --all\n"
      "       tabula-sheet --table [--csv]\n"
      "       tabula-sheet --svg VIEW [--width PX] [--height PX] [--energy E]\n"
      "       tabula-sheet --material FORMULA|- [OPTION...]\n"
      "       tabula-sheet --isotopes ELEMENT [--csv|--json]\n"
      "       tabula-sheet --protein|--dna|--rna SEQ | --fasta FILE|- [OPTION...]\n"
      "       tabula-sheet --activation FORMULA [OPTION...]\n"
      "Prints the element sheet of each ELEMENT, in the order given, as UTF-8 text;\n"
      "sheets are separated by one empty line.\n"
      "\n"
      "ELEMENT is a chemical symbol (Fe), a name as the sheet shows it (Fer) or in\n"
      "English (iron), in any letter case and with or without accents (hélium),\n"
      "or an atomic number from 1 to 103 written as plain digits.\n"
      "\n"
      "  --all          print the sheets of all 103 elements in order of atomic number\n"
      "  --table        print every element's values as one tab-separated table,\n"
      "                 a header row naming each column and its unit, then one\n"
      "                 row per element; empty cells where no value is known\n"
      "  --csv          with --table, --isotopes or a batch (--material -): the same\n"
      "                 table as CSV (RFC 4180)\n"
      "  --svg VIEW     write the periodic table as an SVG picture, as the viewer\n"
      "                 shows it; VIEW is plain, b_coh, sigma_coh, sigma_inc,\n"
      "                 sigma_abs, mu_cu, mu_mo, density, weight or mu, μ/ρ from\n"
      "                 xraylib at --energy E (keV, eV or a line; Cu Kα1 without)\n"
      "  --width PX, --height PX\n"
      "                 with --svg: the picture's size in pixels, 1 to 16384 each\n"
      "                 (614 by 320)\n"
      "  --isotopes ELEMENT\n"
      "                 print the element's isotopes with their mass, abundance,\n"
      "                 scattering lengths and cross-sections as a tab-separated\n"
      "                 table (CSV with --csv, one JSON object with --json)\n"
      "  --material FORMULA, --material -\n"
      "                 what a sample of that formula, or of each line of standard\n"
      "                 input, does to a neutron or X-ray beam; with these options\n"
      "                 (tabula-sheet --material --help tells more):\n"
      "  --density G_CM3      the sample's density in g/cm3\n"
      "  --thickness CM       slab thickness for the transmissions (0.1)\n"
      "  --wavelength A       neutron wavelength in Å (1.798)\n"
      "  --match-sld SLD      the SLD to match with H2O/D2O (10^-6 Å^-2)\n"
      "  --h2o-density G_CM3  density of the contrast match's H2O (0.99705)\n"
      "  --d2o-density G_CM3  density of the contrast match's D2O (1.1044)\n"
      "  --energy E           an X-ray energy in keV, eV or as a line (Cu-Ka1),\n"
      "                       repeatable (Cu and Mo K-alpha without it)\n"
      "  --exchange F         the share of the exchangeable H (Hx) exchanged (1)\n"
      "  --deuteration F      the share of the fixed H replaced by D (0)\n"
      "  --d2o-steps PERCENT  the step of the contrast table in % D2O (10)\n"
      "  --model MODEL        free-atom (default) or ncrystal: adds NCrystal's numbers\n"
      "                       for the formula's card; ncmat:CARD names a card\n"
      "  --temperature K      the card's temperature for NCrystal, in K\n"
      "  --protein SEQ, --dna SEQ, --rna SEQ, --fasta FILE\n"
      "                       a sequence, or each record of a FASTA file, instead\n"
      "                       of a FORMULA\n"
      "  --kind KIND          with --fasta: protein, dna or rna for every record\n"
      "  --buffer SOLUTES     the solutes of the contrast's H2O/D2O, '150mM NaCl'\n"
      "  --layer 'FORMULA T'  a further slab in the beam, T with its unit (1mm)\n"
      "  --container 'NAME T' the sample's container, 'quartz cell 1.25mm': two walls\n"
      "  --plot KIND          a curve: neutron, xray or contrast, as --csv or --svg\n"
      "  --range A..B         the neutron or X-ray curve's range in Å or keV\n"
      "  --columns PATHS      with --material -: the batch's columns, the JSON's key\n"
      "                       paths separated by commas (formula,neutron.sld_1e-6_per_A2)\n"
      "  --json               one JSON object instead of the sheet\n"
      "  --activation FORMULA\n"
      "                 how radioactive a sample is after its time in a neutron\n"
      "                 beam, and when it falls below a limit; with these options\n"
      "                 (tabula-sheet --activation Co --help tells more), --json\n"
      "                 and --csv:\n"
      "  --mass MASS          the sample's mass: g, mg, kg or µg (1 g)\n"
      "  --flux FLUX          the thermal flux in n/cm²/s, 1 to 1e16 (1e8)\n"
      "  --time TIME          the time in the beam: s, min, h, d or y (1 h)\n"
      "  --rest TIMES         the times after it, ascending (0,1h,1d,15d)\n"
      "  --cd-ratio R         the cadmium ratio, for the epithermal part (0: none)\n"
      "  --fast-ratio R       thermal over fast flux, for fast reactions (0: none)\n"
      "  --limit ACTIVITY     Bq, kBq, MBq, GBq, Ci, mCi, µCi, nCi, pCi (1 nCi)\n"
      "  -h, --help     show this help and exit\n"
      "  -V, --version  show the version and exit\n"
      "  --             treat every later argument as an ELEMENT\n"
      "\n"
      "Exit status: 0 on success, 1 if the output cannot be written, 2 for bad\n"
      "arguments (nothing is printed then).\n";

// Ends several of resolve's messages, so they all describe the accepted forms in the same words.
constexpr std::string_view accepted = "give a symbol (Fe), a name (Fer or iron) or an atomic number from 1 to 103";

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    // Folds only the ASCII letters. The bytes of an accented UTF-8 character are compared as they
    // are, and the result does not depend on the locale.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Whether an argument names the element stored at index z: by its symbol in
// any letter case, or by a name as names_element compares them (the sheet's,
// the English one, with or without accents). Arguments come in UTF-8.
bool names_slot(std::string_view argument, int z)
{
    return equal_ignoring_case(argument, symbol_utf8(z)) || names_element(argument, z);
}

// The Z an argument names, or the one-line reason why it names none.
Parsed<int> resolve(std::string_view argument)
{
    // This must come first: all_of is true for an empty range, so an empty argument would
    // otherwise pass for a number below.
    if (argument.empty())
        return std::string("an empty argument is not an element: ") + std::string(accepted);

    // Catches -26 and +26, which is_option leaves among the elements, so that the message can
    // explain the sign. A lone - or + has no digits and is tried as a name instead.
    const bool signed_number = argument.size() > 1 && (argument[0] == '-' || argument[0] == '+')
        && std::all_of(argument.begin() + 1, argument.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (signed_number)
        return quoted(argument) + " is not an element: atomic numbers are written without a sign, from 1 to 103";

    if (std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int z = 0;
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), z);
        // Zero, 104 and a number too large for an int, which from_chars reports as an error, share
        // one message. Leading zeros do no harm: 026 gives 26.
        if (error == std::errc() && end == argument.data() + argument.size() && z >= FIRST_Z && z <= LAST_Z)
            return z;
        return quoted(argument) + " is not an atomic number from 1 to 103";
    }

    // Tries the elements in order of atomic number and stops at the first match.
    for (int z = FIRST_Z; z <= LAST_Z; ++z)
        if (names_slot(argument, z))
            return z;
    // Deuterium has a slot in the store but no X-ray data, so no sheet.
    if (names_slot(argument, tabula_mod::DEUTERIUM_SLOT))
        return quoted(argument) + " is deuterium, which has no sheet (it has no X-ray data); " + std::string(accepted);
    return quoted(argument) + " is not an element: " + std::string(accepted);
}

// An option starts with '-' and is more than a sign in front of a number.
bool is_option(std::string_view argument)
{
    // A lone - and a negative number such as -5 are not options and go to resolve, which words a
    // better message for them; -h, --all and -- are.
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

} // namespace

std::optional<int> element_from_argument(std::string_view argument)
{
    // Takes the same spellings as the command line but drops the reason for a refusal, for callers
    // that only need to know whether an element is named.
    const Parsed<int> z = resolve(argument);
    if (z)
        return *z;
    return std::nullopt;
}

base::Result<SheetOptions, std::string> parse_sheet_options(std::span<const std::string_view> args)
{
    // Without arguments the help text is returned as the error, so it goes to the error stream
    // with the status for bad usage, unlike --help.
    if (args.empty())
        return std::string(usage_text);

    SheetOptions options;
    bool all = false;
    bool table = false;
    // Names are only collected here and resolved at the end, so a conflict between flags is
    // reported before a misspelt element.
    std::vector<std::string_view> elements;
    bool options_ended = false;
    for (std::string_view argument : args) {
        // options_ended is tested first, so everything after -- counts as an element, even --all
        // or a second --.
        if (options_ended || !is_option(argument)) {
            elements.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--all") {
            all = true;
        } else if (argument == "--table") {
            table = true;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--help" || argument == "-h") {
            // Help wins over --version in either order: it is set unconditionally here, while
            // --version below leaves it alone.
            options.mode = SheetMode::help;
        } else if (argument == "--version" || argument == "-V") {
            if (options.mode != SheetMode::help)
                options.mode = SheetMode::version;
        } else {
            // Ends the parse at once, even if --help came earlier. The name is cut at =, so
            // --width=300 is looked up as --width; without = the whole argument is used.
            return "tabula-sheet: " + misplaced_option(argument.substr(0, argument.find('=')), CliPart::sheet) + '\n';
        }
    }
    // Returns before the combinations are checked, so --table Fe --help still shows the help.
    if (options.mode == SheetMode::help || options.mode == SheetMode::version)
        return options;

    // Tested before the other modes, so --all --csv is refused here instead of ignoring --csv.
    if (options.csv && !table)
        return std::string("tabula-sheet: --csv is a form of --table; give both\n");
    if (table) {
        // If both --all and an element were given, the message names --all; otherwise it quotes
        // the first element.
        if (all || !elements.empty())
            return "tabula-sheet: --table prints every element and takes no "
                + (all ? std::string("--all") : quoted(elements.front())) + '\n';
        options.mode = SheetMode::table;
        return options;
    }
    if (all) {
        if (!elements.empty())
            return "tabula-sheet: --all prints every sheet and takes no ELEMENT, but " + quoted(elements.front())
                + " was given\n";
        // Fills the same list that named elements fill, so printing needs no separate case for
        // --all; the mode keeps its initial value.
        for (int z = FIRST_Z; z <= LAST_Z; ++z)
            options.elements.push_back(z);
        return options;
    }
    // Reached when the only argument is --, which ends the options but names nothing.
    if (elements.empty())
        return std::string(usage_text);
    // One bad argument refuses the whole command, though good ones came before it. Order and
    // repeats are kept: Fe 26 prints the sheet of iron twice.
    for (std::string_view argument : elements) {
        const Parsed<int> z = resolve(argument);
        if (!z)
            return "tabula-sheet: " + z.error() + '\n';
        options.elements.push_back(*z);
    }
    return options;
}

// Expects options as parse_sheet_options returns them: element numbers are looked up without
// another range check.
int run_sheet_options(const SheetOptions& options, std::ostream& out, std::ostream& err)
{
    switch (options.mode) {
    case SheetMode::help:
        out << usage_text;
        break;
    case SheetMode::version:
        out << "tabula-sheet " << TABULA_VERSION << '\n';
        break;
    case SheetMode::table:
        print_element_table(out, options.csv ? TableFormat::csv : TableFormat::tab_separated);
        break;
    case SheetMode::sheets:
        for (std::size_t i = 0; i < options.elements.size(); ++i) {
            // The separator goes before each sheet except the first, so the output neither starts
            // nor ends with an extra empty line from this loop.
            if (i > 0)
                out << '\n';
            out << sheet_text(element_sheet_lines(element_record(options.elements[i])));
        }
        break;
    }
    // Forces buffered text out so that a full disk or a closed output shows in the stream's state
    // now, while the exit status can still tell of it.
    out.flush();
    if (!out) {
        // Picks the word for the message by mode, with sheets as the remaining case.
        const char* what = options.mode == SheetMode::table ? "table"
            : options.mode == SheetMode::help               ? "help"
            : options.mode == SheetMode::version            ? "version"
                                                            : "sheets";
        err << "tabula-sheet: cannot write the " << what << " to standard output\n";
        return SHEET_CLI_WRITE_FAILED;
    }
    return SHEET_CLI_OK;
}

int run_tabula_sheet(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    const auto parsed = parse_sheet_options(args);
    if (!parsed) {
        // The error text already carries its program name, or is the usage text, and ends in a
        // newline, so it is written unchanged.
        err << parsed.error();
        return SHEET_CLI_BAD_USAGE;
    }
    return run_sheet_options(*parsed, out, err);
}
