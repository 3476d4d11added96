/*
 * Turns the material calculator's arguments into one MaterialArguments, or into a line saying what
 * is wrong, and builds the help text. parse_material_arguments reads the arguments in a single
 * pass, handing each value to the small reader for its kind or to the plot and sequence parts, and
 * stops at the first fault. Rules that join several options are tested only after that pass, so
 * the order in which the options are written does not matter to them. Nothing is calculated or
 * printed here.
 */
#include "material_arguments.h"

#include "arguments.h"
#include "material_plot.h"
#include "sequence_cli.h"

#include "cli/option_table.h"
#include "input/numbers.h"
#include "input/options.h"
#include "input/units.h"
#include "input/xray_energies.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

// The adjacent literals join into one text, so each line carries its own line break. The empty
// line at the end sets the prose apart from the option list that material_usage appends.
constexpr std::string_view usage_head
    = "Usage: tabula-sheet --material FORMULA [OPTION]...\n"
      "       tabula-sheet --material - [OPTION]... < LINES\n"
      "       tabula-sheet --protein|--dna|--rna SEQ [OPTION]...\n"
      "       tabula-sheet --fasta FILE|- [OPTION]...\n"
      "Prints what a sample does to a neutron or X-ray beam, worked from its formula\n"
      "and the built-in element data: composition, molar mass, neutron scattering\n"
      "length density, cross-sections, 1/e lengths and transmissions, the D2O\n"
      "contrast match, and X-ray attenuation, SLD, refractive index and edges at Cu\n"
      "and Mo K-alpha or at the energies asked for, from xraylib.\n"
      "\n"
      "FORMULA is a chemical formula such as SiO2, Ca10(PO4)6(OH)2, H₂O, Fe0.95O or\n"
      "CuSO4·5H2O (also CuSO4*5H2O, CuSO4+5H2O or 'CuSO4 5H2O'); isotopes are\n"
      "Li[6] or ⁶Li, D and T for H[2] and H[3] (tabula-sheet --isotopes Li lists\n"
      "them), enriched by counts: Li[6]0.95Li[7]0.05F. A mixture joins its parts\n"
      "with //: every part but the last starts with its share (30%vol, 20%wt or\n"
      "5%mol, all of one kind), the last takes the rest, and @G_CM3 after a part\n"
      "gives its density (%vol parts need one, but H2O and D2O):\n"
      "  '30%vol H2O@0.99705 // D2O@1.1044'\n"
      "A solution gives its solutes' molar concentrations (M, mM, uM) before the\n"
      "solvent, '150mM NaCl // D2O', or their masses (g, mg) or volumes (mL, L, uL)\n"
      "and the solvent's volume, '5g NaCl // 50mL D2O'; each part fills the volume\n"
      "its @ density, its apparent molar volume (NaCl, KCl, urea, glucose, sucrose)\n"
      "or the waters' densities give, and a warning says which was assumed.\n"
      "Hx is an exchangeable hydrogen, one that takes the solvent's H/D ratio, as\n"
      "the H of OH and NH groups do: glucose is C6H7Hx5O6. On its own it is H (the\n"
      "molecule in H2O); the contrast variation gives it the solvent's deuterium.\n"
      "\n"
      "With - the formulas come from standard input, one a line, each optionally\n"
      "followed by its density in g/cm3 ('CuSO4·5H2O 2.286'); blank lines and lines\n"
      "that start with # are skipped. One tab-separated row is printed per other\n"
      "line, under a header row, starting with the line's number; a bad line's row\n"
      "has its error in the last column and the values empty.\n"
      "\n";

// After the numeric options, which come from their table.
constexpr std::string_view usage_tail
    = "  --energy E           an X-ray energy to report at instead of Cu and Mo K-alpha\n"
      "                       (whose JSON objects stay), repeatable: keV (12.4), eV\n"
      "                       (8048 eV) or an emission line (Cu-Ka1, Cu-Ka weighted,\n"
      "                       Mo-Ka1, Ag-Ka1, W-La1)\n"
      "  --model MODEL        free-atom (the default) or ncrystal: the latter adds\n"
      "                       NCrystal's numbers for the card the formula's\n"
      "                       composition matches (Bragg edges, the hydrogen of\n"
      "                       water and plastics); --material ncmat:CARD names a\n"
      "                       card itself, 'ncmat:Al_sg225.ncmat;temp=20K'\n"
      "  --json               print one JSON object instead of the sheet (with - or\n"
      "                       --fasta, one object a line)\n"
      "  --columns PATHS      with -: the table's columns, key paths of the JSON\n"
      "                       separated by commas, which head them as written:\n"
      "                       formula,neutron.sld_1e-6_per_A2,xray.energies.0.beta\n"
      "                       (an array's elements by index from 0; input's keys\n"
      "                       also without 'input.'); --csv writes the table as CSV\n"
      "  --help               show this help and exit\n"
      "An option's value is the next argument, or follows '=' (--density=2.2).\n"
      "\n"
      "The X-ray values come from xraylib, Cu and Mo K-alpha (at Kα1) included.\n"
      "Absorption is 1/v but for Sm, Eu, Gd, Er, Yb and Lu, taken from resonance\n"
      "tables: away from 1.798 Å a warning says how each tabulated nuclide's was had,\n"
      "and where 1/v is off by more than 5 % near a low resonance (Rh, Ag, Cd, In,\n"
      "Hf, Ir, Au); warnings also say where a result uses a value of the tables\n"
      "that looks like a slip or differs from another table, where an input could\n"
      "be misread, and where a density was chosen for you.\n"
      "\n"
      "Exit status: 0 on success, 1 if the output cannot be written, 2 for bad\n"
      "arguments or input (a message on standard error says what and where).\n";

using material::OPTION_RANGES;
using material::OptionRange;

// Where an option's description starts in the help.

// The input option that chose the calculator, for the message of an option
// that belongs elsewhere.
std::string_view entry_flag(std::span<const std::string_view> args)
{
    // Looks at the whole command line and not only at what was parsed so far, so an option placed
    // before its input is still reported against that input. The returned view points into the
    // caller's arguments, not into the loop variable. With no input flag at all, --material stands
    // in.
    for (std::string_view arg : args) {
        const std::string_view name = arg.substr(0, arg.find('='));
        if (name == "--material" || is_sequence_flag(name))
            return name;
    }
    return "--material";
}

// The value of a number option, with its unit where it has one ("2 mm"),
// or the reason it is none.
Parsed<double> read_value(const OptionRange& option, std::string_view text)
{
    // The option's field decides the dimension, and with it which units the text may carry.
    const material::Dimension dimension = material::dimension_of(option.field);
    const material::QuantityReading reading
        = material::read_quantity(text, dimension, material::NumberSyntax::argument);
    if (!reading) {
        const material::QuantityError& fault = reading.error();
        const material::Diagnostic e = material::quantity_error(fault, text, dimension, option.flag, option.field);
        // Only these two faults are worded here, to name the option and what it accepts; the
        // others already have a full message from quantity_error.
        if (fault.fault == material::QuantityFault::not_a_number)
            return std::string(option.flag) + " needs a number, not " + quoted(text) + ": give " + e.fix;
        if (fault.fault == material::QuantityFault::underflow)
            return std::string(option.flag) + " " + quoted(text) + " is too small a number: it underflows to 0; give "
                + std::string(option.phrase);
        return e.message;
    }
    const double value = reading->value;
    // This has to come before the range test: a NaN compares false with both bounds and would pass
    // it.
    if (!std::isfinite(value))
        return std::string(option.flag) + " " + quoted(text) + " is not a finite number: give "
            + std::string(option.phrase);
    // Both bounds are themselves allowed.
    if (value < option.lo || value > option.hi)
        return std::string(option.flag) + " " + quoted(text) + " is out of range: give " + std::string(option.phrase);
    return value;
}

// An --energy value, or the line that says what is wrong and what to write.
Parsed<material::XrayEnergy> read_energy_option(std::string_view text)
{
    auto energy = material::read_energy(text);
    if (!energy)
        return "--energy " + quoted(text) + ": " + energy.error().message + "; " + energy.error().fix;
    return energy.value();
}

// A --columns value, or the line that names the key path that is wrong.
Parsed<material::BatchColumns> read_columns_option(std::string_view text)
{
    auto columns = material::read_batch_columns(text);
    if (!columns) {
        const material::Error& e = columns.error();
        // The error's column counts from 1. The min keeps a column past the end from making substr
        // throw; the quoted part is then empty.
        const std::string_view rest = text.substr(std::min(e.column - 1, text.size()));
        // Quotes just the path at fault, up to the next comma: in 'formula,foo,x' an error at
        // column 9 starts at offset 8, leaving 'foo,x', of which 'foo' is shown.
        return "--columns: " + quoted(rest.substr(0, rest.find(','))) + " (column " + std::to_string(e.column) + ") "
            + e.message + "; " + e.fix;
    }
    return std::move(columns).value();
}

// A --model value: the neutron model beside the free-atom numbers.
Parsed<material::NeutronModel> read_model_option(std::string_view text)
{
    // The names are matched exactly, letter case included.
    if (text == "ncrystal")
        return material::NeutronModel::ncrystal;
    if (text == "free-atom")
        return material::NeutronModel::free_atom;
    return "--model " + quoted(text) + " is no model: give free-atom or ncrystal";
}

} // namespace

// The help: the numeric options each with their value's name and their
// description from the options' table.
std::string material_usage()
{
    std::string text(usage_head);
    // The numeric options are listed in the order of OPTION_RANGES, so a new entry there appears
    // in the help, and is parsed below, without a change here.
    for (const OptionRange& option : OPTION_RANGES)
        append_option_help(text, option.flag, option.metavar, option.help);
    text += plot_usage();
    text += sequence_usage();
    text += usage_tail;
    return text;
}

// Gives the arguments of one run, or the first fault met. --help only sets a flag, so a bad
// argument beside it is still reported; it lifts just the need for a formula.
Parsed<MaterialArguments> parse_material_arguments(std::span<const std::string_view> args)
{
    MaterialArguments a;
    // Kept apart from a.formula because an empty value, as in --material=, also counts as given.
    bool have_formula = false;
    // One mark for each entry of OPTION_RANGES, at the same index, to refuse a numeric option
    // given twice.
    std::array<bool, OPTION_RANGES.size()> seen {};
    // The energies as the command line gives them, apart from a.energies, because the check of
    // --columns needs to know how many were asked for.
    std::vector<material::XrayEnergy> asked;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--json") {
            a.json = true;
            continue;
        }
        if (arg == "--help") {
            a.help = true;
            continue;
        }
        // Only the bare flag matches here; the same flag with '=' and a value falls through to the
        // message below.
        if (is_plot_flag(arg)) {
            TRY(read_plot_flag(arg, a.plot));
            continue;
        }
        // Turns away bare words, options with a single dash and a lone '--', which has only two
        // characters.
        if (arg.size() < 3 || arg.substr(0, 2) != "--")
            return "unexpected argument " + quoted(arg) + ": give one FORMULA after --material";
        // The split is at the first '=', so a value may hold more of them:
        // --material=ncmat:Al_sg225.ncmat;temp=20K has the name --material and the value
        // ncmat:Al_sg225.ncmat;temp=20K. Without '=' the name is the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        // The bare forms were handled above, so a match here must carry a value: --json=1 ends up
        // in this message.
        if (name == "--json" || name == "--help" || is_plot_flag(name))
            return std::string(name) + " takes no value";
        const bool input = name == "--material" || is_sequence_flag(name);
        if (name == "--energy") {
            if (equals == std::string_view::npos && i + 1 >= args.size())
                return "--energy needs an energy: " + std::string(material::accepted_energy_forms());
            // May be repeated, so each value is appended in the order given. The index moves on
            // only in the form without '=', where the test above has made sure that a next
            // argument exists.
            asked.push_back(
                TRY(read_energy_option(equals != std::string_view::npos ? arg.substr(equals + 1) : args[++i])));
            continue;
        }
        if (name == "--columns") {
            if (a.columns)
                return std::string("--columns is given twice");
            if (equals == std::string_view::npos && i + 1 >= args.size())
                return "--columns needs key paths of the JSON separated by commas: formula,neutron.sld_1e-6_per_A2";
            a.columns = TRY(read_columns_option(equals != std::string_view::npos ? arg.substr(equals + 1) : args[++i]));
            continue;
        }
        if (name == "--model") {
            if (equals == std::string_view::npos && i + 1 >= args.size())
                return std::string("--model needs a model: free-atom or ncrystal");
            a.options.neutron_model
                = TRY(read_model_option(equals != std::string_view::npos ? arg.substr(equals + 1) : args[++i]));
            continue;
        }
        // Stays null for an option that is not numeric. The index is then OPTION_RANGES.size(),
        // one past the end, so seen may be used only where option is set.
        const OptionRange* option = nullptr;
        std::size_t index = 0;
        for (; index < OPTION_RANGES.size(); ++index)
            if (OPTION_RANGES[index].flag == name) {
                option = &OPTION_RANGES[index];
                break;
            }
        const bool plot_option = is_plot_option(name);
        const bool sequence_option = is_sequence_option(name);
        // Tested before a value is looked for, so that a misspelled option at the end of the line
        // is reported as unknown and not as lacking its value.
        if (!option && !input && !sequence_option && !plot_option)
            return misplaced_option(name, CliPart::material, entry_flag(args));
        // An input flag followed by something that starts with '--' is passed over without a
        // value. After '--material --help' have_formula is still false, which the help allows;
        // after '--material --json' the test behind the loop asks for a FORMULA.
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (input && i + 1 < args.size() && args[i + 1].starts_with("--")) {
            // No formula starts with "--": "--material --help" asks for help.
            continue;
        } else if (i + 1 < args.size()) {
            // Options other than the inputs take the next argument whatever it starts with:
            // '--density --json' tries to read --json as a number.
            value = args[++i];
        } else {
            // Unknown names have already returned, so the last case can only be a sequence input
            // other than --fasta.
            return std::string(name)
                + (option                      ? " needs a number"
                        : sequence_option      ? " needs a value"
                        : plot_option          ? " needs a value"
                        : name == "--fasta"    ? " needs a FILE, or - to read standard input"
                        : name == "--material" ? " needs a FORMULA, or - to read lines"
                                               : " needs a SEQUENCE of one-letter codes");
        }
        if (plot_option) {
            TRY(read_plot_option(name, value, a.plot));
            continue;
        }
        if (sequence_option) {
            TRY(read_sequence_option(name, value, a.kind, a.options));
            continue;
        }
        // The plot and sequence options have left the loop's body by now, so without a numeric
        // option this is an input flag with its value.
        if (!option) {
            // One input to a run. '--material SiO2 --dna ACGT' gives '--dna and --material are
            // both given', while the same flag repeated gets the shorter message.
            if (have_formula)
                return a.input_flag == name
                    ? std::string(name) + " is given twice"
                    : std::string(name) + " and " + std::string(a.input_flag) + " are both given: give one input";
            have_formula = true;
            a.input_flag = name;
            a.formula = value;
            continue;
        }
        if (seen[index])
            return std::string(name) + " is given twice";
        seen[index] = true;
        const double number = TRY(read_value(*option, value));
        material::set_option(a.options, option->field, number);
        // read_value returns the number alone, so the text is read once more to learn whether a
        // unit was written. The result is dereferenced without a test because the same text has
        // just been read successfully.
        if (option->field == material::Field::density)
            a.options.density_unit_given
                = material::read_quantity(value, material::Dimension::density, material::NumberSyntax::argument)
                      ->unit_given;
    }
    if (!have_formula && !a.help)
        return std::string("--material needs a FORMULA, or - to read lines");
    // A formula of '-' is let through because the batch's lines have not been read yet, so whether
    // they name cards cannot be known here.
    if (a.options.temperature_k && a.options.neutron_model != material::NeutronModel::ncrystal
        && !material::names_card(a.formula) && a.formula != "-")
        return std::string("--temperature is a card's: give --model ncrystal or name a card, --material ncmat:CARD");
    // a.kind is filled only by the sequence options' reader, so a text in it means that a kind was
    // asked for.
    if (!a.kind.empty() && a.input_flag != "--fasta")
        return std::string("--kind goes with --fasta FILE");
    // Without --energy both fields keep their defaults. Otherwise the asked energies are joined
    // with the standing lines, and the calculation's options get the same list as the arguments.
    if (!asked.empty()) {
        a.energies = material::with_standing_lines(asked);
        a.options.xray_energies = a.energies;
    }
    // The plot's readers are given a.plot and not the options, so the layers they gathered are
    // copied over once the last argument is read.
    a.options.layers = a.plot.layers;
    // Only '--material -' counts as a batch: '--fasta -' also reads standard input but does not,
    // so --columns is refused with it.
    const bool batch = a.input_flag == "--material" && a.formula == "-";
    if (a.columns) {
        if (!batch)
            return std::string("--columns chooses the columns of a batch's table: give --material - with it");
        if (a.json || a.plot.kind != PlotKind::none)
            return std::string("--columns chooses the columns of a batch's table, not of ")
                + (a.json ? "--json" : "--plot");
        // The asked energies' values stand in the JSON only where --energy
        // gave them; a column past them would be empty on every row.
        for (const std::string& path : a.columns->paths) {
            constexpr std::string_view energies = "xray.energies.";
            if (!path.starts_with(energies))
                continue;
            const std::string_view rest = std::string_view(path).substr(energies.size());
            // from_chars stops at the first character that is no digit, so '1.beta' gives 1. If no
            // digit comes first the index stays 0, and the path then needs at least one --energy.
            std::size_t index = 0;
            std::from_chars(rest.data(), rest.data() + rest.size(), index);
            // The index counts from 0 and the message from 1: with a single --energy,
            // xray.energies.1.beta has index 1, which is not below 1, and is said to need energy 2
            // of --energy, which gives 1.
            if (index >= asked.size())
                return "--columns: " + quoted(path) + " needs "
                    + (asked.empty() ? std::string("an --energy: give --energy with it")
                                     : "energy " + std::to_string(index + 1) + " of --energy, which gives "
                                + std::to_string(asked.size()));
        }
    }
    // Comes last because it needs the final plot settings together with the JSON and batch
    // choices.
    TRY(check_plot_arguments(a.plot, a.json, batch));
    return a;
}
