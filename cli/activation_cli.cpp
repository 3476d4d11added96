/*
 * Reads the command line of the activation estimate, runs it and writes a sheet, JSON or CSV.
 * is_activation_invocation decides from the raw arguments whether this part is meant;
 * run_activation then checks them in order and fills one Settings object. The table
 * activation::SETTING_OPTIONS drives both the parsing and the help, so the two accept and describe
 * the same settings. The calculation starts once all arguments have passed, and bad input gives a
 * message on err and no result on out.
 */
#include "cli/activation_cli.h"

#include "arguments.h"

#include "activation/activation.h"
#include "activation/report.h"
#include "activation/settings.h"
#include "cli/option_table.h"
#include "cli/sheet_cli.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr std::string_view usage_head
    = "Usage: tabula-sheet --activation FORMULA [OPTION]...\n"
      "Estimates how radioactive a sample is after its time in a neutron beam: each\n"
      "product's activity at the end of the irradiation and after each rest time, in Bq\n"
      "and µCi, the total, and the time after which the total stays below a limit.\n"
      "FORMULA is any formula the material calculator reads (--material --help):\n"
      "Co, NaCl, Fe70Cr19Ni11, CuSO4·5H2O, an isotope Co[59], an enriched sample\n"
      "Li[6]0.95Li[7]0.05F, a mixture '50%wt Fe // Co'.\n"
      "\n";

constexpr std::string_view usage_tail
    = "  --json               print one JSON object instead of the sheet\n"
      "  --csv                print the table as CSV (activities in Bq)\n"
      "  --help               show this help and exit\n"
      "An option's value is the next argument, or follows '=' (--mass=10g).\n"
      "\n"
      "Reactions, cross-sections and half-lives are those of Shleien, Slaback and Birky\n"
      "(1998), cross-sections from IAEA TR-273 (1987). A gross estimate: no\n"
      "self-shielding, no activation of the decay products.\n"
      "\n"
      "Exit status: 0 on success, 1 if the output cannot be written, 2 for bad\n"
      "arguments or input (a message on standard error says what and where).\n";

std::string usage()
{
    std::string text(usage_head);
    // The table's rows go between the fixed head and tail, in table order.
    for (const activation::SettingOption& option : activation::SETTING_OPTIONS)
        append_option_help(text, option.flag, option.metavar, option.help);
    return text + std::string(usage_tail);
}

// The pointer leads into the table itself, not to a copy: run_activation subtracts the table's
// start from it to get the row's index. Null means no setting has this flag.
const activation::SettingOption* setting_named(std::string_view flag)
{
    for (const activation::SettingOption& option : activation::SETTING_OPTIONS)
        if (option.flag == flag)
            return &option;
    return nullptr;
}

} // namespace

bool is_activation_invocation(std::span<const std::string_view> args)
{
    for (std::string_view arg : args) {
        // What follows "--" is not an option, so "-- --activation=Co" does not choose this part.
        if (arg == "--")
            return false;
        if (arg == "--activation" || arg.starts_with("--activation="))
            return true;
    }
    return false;
}

int run_activation(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    // Returns the exit status as well as writing the message, so each failed check can leave with
    // a single return.
    const auto bad = [&](const std::string& reason) {
        err << "tabula-sheet: " << reason << '\n';
        return SHEET_CLI_BAD_USAGE;
    };
    std::optional<std::string_view> formula;
    bool json = false, csv = false, help = false;
    activation::Settings settings;
    std::array<bool, activation::SETTING_OPTIONS.size()> seen {};
    // --help wins wherever it stands, even where a value was expected.
    for (std::string_view arg : args)
        help = help || arg == "--help";
    // With help asked for, the loop is skipped whole, so a mistake elsewhere on the line cannot
    // hide the help.
    for (std::size_t i = 0; !help && i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--json" || arg == "--csv" || arg == "--help") {
            (arg == "--json" ? json : arg == "--csv" ? csv : help) = true;
            continue;
        }
        // A formula is taken only as the value of --activation. Bare words, single-hyphen options
        // and "--" itself, being two characters long, all stop here.
        if (arg.size() < 3 || !arg.starts_with("--"))
            return bad("unexpected argument " + quoted(arg) + ": give one FORMULA after --activation");
        // Only the first '=' divides: "--mass=10g" gives "--mass" and "10g", and a later '=' stays
        // in the value. Without one, find returns npos and substr keeps the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        if (name == "--json" || name == "--csv" || name == "--help")
            return bad(std::string(name) + " takes no value");
        const activation::SettingOption* option = setting_named(name);
        if (!option && name != "--activation")
            return bad(misplaced_option(name, CliPart::activation, "--activation"));
        // "--mass=" gives an empty value and leaves the next argument alone. "--mass 10g" takes
        // the next argument whatever it looks like, and moves i past it so that it is not read
        // again.
        std::string_view value;
        if (equals != std::string_view::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return bad(std::string(name)
                + (option ? " needs a value: " + std::string(option->metavar) : std::string(" needs a FORMULA")));
        // A null option can only be --activation here, as other unknown names have already
        // returned.
        if (!option) {
            if (formula)
                return bad("--activation is given twice");
            formula = value;
            continue;
        }
        // The row's place in the table is its place in seen, which has one entry for each setting.
        const std::size_t index = static_cast<std::size_t>(option - activation::SETTING_OPTIONS.data());
        if (seen[index])
            return bad(std::string(name) + " is given twice");
        seen[index] = true;
        if (const auto read = activation::read_setting(option->setting, value, settings); !read)
            return bad(read.error());
    }
    if (help) {
        out << usage();
        out.flush();
        return out ? SHEET_CLI_OK : SHEET_CLI_WRITE_FAILED;
    }
    if (json && csv)
        return bad("--csv and --json do not go together");
    // "--activation=" arrives here as an empty formula and gets the same message as none.
    if (!formula || formula->empty())
        return bad("--activation needs a FORMULA, such as Co or NaCl");
    const auto result = activation::activate(*formula, settings);
    if (!result)
        return bad(
            "--activation " + quoted(*formula) + ": " + result.error().text() + (result.error().fix.empty() ? "" : ""));
    out << (json  ? activation::activation_json(*result)
            : csv ? activation::activation_csv(*result)
                  : activation::activation_sheet(*result));
    // A buffered write may fail only when it is flushed, so the stream is tested after this;
    // testing earlier could report success for lost output.
    out.flush();
    if (!out) {
        err << "tabula-sheet: cannot write the result to standard output\n";
        return SHEET_CLI_WRITE_FAILED;
    }
    return SHEET_CLI_OK;
}
