// The table of options against what the program reads and says: each part
// reads the options the table gives it, every option a help lists is in the
// table, and an unknown or misplaced option gets a message that points to
// the right one. Runs the built tabula-sheet, as a user would.

#include "cli/option_table.h"

#include "run_command.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

CommandResult sheet(const std::vector<std::string>& args)
{
    std::string command = TABULA_SHEET_BINARY;
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    return run_command(command + " 2>&1 </dev/null");
}

bool in_table(const std::string& flag)
{
    for (const CliOption& option : cli_options())
        if (option.flag == flag)
            return true;
    return false;
}

std::set<std::string> help_flags(const std::vector<std::string>& args)
{
    const CommandResult r = sheet(args);
    EXPECT_EQ(r.status, 0);
    std::set<std::string> flags;
    const std::regex flag("--[a-z][a-z0-9-]*");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), flag); it != std::sregex_iterator(); ++it)
        flags.insert(it->str());
    return flags;
}

// The arguments that put a command line in the part, before the option.
std::vector<std::string> entry(CliPart part)
{
    switch (part) {
    case CliPart::sheet:
        return {};
    case CliPart::svg:
        return {"--svg", "plain"};
    case CliPart::isotopes:
        return {"--isotopes", "Li"};
    case CliPart::material:
        return {"--material", "H2O"};
    case CliPart::activation:
        return {"--activation", "Co"};
    }
    return {};
}

// A value the option's parser takes, or at least reads as its own.
std::string value_for(const CliOption& option)
{
    switch (option.value) {
    case CliValue::none:
        return {};
    case CliValue::choice:
        return option.choices.front();
    case CliValue::energy:
        return "Cu-Ka1";
    case CliValue::element:
        return "Li";
    case CliValue::file:
        return "/dev/null";
    case CliValue::formula:
        return "H2O";
    case CliValue::key_paths:
        return "formula";
    case CliValue::number:
    case CliValue::text:
        return "1";
    }
    return {};
}

} // namespace

TEST(OptionTable, EveryPartReadsItsOptions)
{
    for (const CliOption& option : cli_options())
        for (CliPart part : {CliPart::sheet, CliPart::svg, CliPart::isotopes, CliPart::material, CliPart::activation}) {
            if (!option.in(part))
                continue;
            std::vector<std::string> args = option.starts_part ? std::vector<std::string> {} : entry(part);
            args.emplace_back(option.flag);
            if (option.value != CliValue::none)
                args.push_back(value_for(option));
            SCOPED_TRACE(option.flag);
            const CommandResult r = sheet(args);
            EXPECT_EQ(r.out.find("unknown option"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("does not go with"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find(std::string(option.flag) + " needs --"), std::string::npos) << r.out;
        }
}

// tabula-sheet --help lists every option of the program; the calculator's
// help lists its own. Whatever they list, the table must have, or the
// messages and the completion would miss it; and an option of the table
// that no help lists is one a user cannot find.
TEST(OptionTable, HoldsEveryOptionTheHelpsList)
{
    const std::set<std::string> all = help_flags({"--help"});
    for (const std::vector<std::string>& help :
        {std::vector<std::string> {"--help"}, {"--material", "--help"}, {"--activation", "--help"}})
        for (const std::string& flag : help_flags(help)) {
            SCOPED_TRACE(help.front() + ": " + flag);
            EXPECT_TRUE(in_table(flag));
        }
    for (const CliOption& option : cli_options())
        if (option.flag.starts_with("--")) {
            SCOPED_TRACE(option.flag);
            EXPECT_TRUE(all.contains(std::string(option.flag)));
        }
}

TEST(OptionTable, UnknownAndMisplacedOptions)
{
    const std::string material_options = "--material, --protein, --dna, --rna or --fasta";
    struct Case {
        std::vector<std::string> args;
        std::string message; // the whole of standard error
    } cases[] = {
        {{"--materail", "H2O"},
            "unknown option '--materail': did you mean --material? (tabula-sheet --help lists the options)"},
        {{"--materail=H2O"},
            "unknown option '--materail': did you mean --material? (tabula-sheet --help lists the options)"},
        {{"--tabel"}, "unknown option '--tabel': did you mean --table? (tabula-sheet --help lists the options)"},
        {{"--zzzz"}, "unknown option '--zzzz' (tabula-sheet --help lists the options)"},
        {{"-x"}, "unknown option '-x' (tabula-sheet --help lists the options)"},
        {{"--layer", "Al 1mm"}, "--layer needs " + material_options},
        {{"--width", "30"}, "--width needs --svg"},
        {{"--energy", "10"}, "--energy needs --svg, " + material_options},
        {{"--material", "H2O", "--thicknes", "1"},
            "unknown option '--thicknes': did you mean --thickness? (tabula-sheet --material --help lists the "
            "options)"},
        {{"--material=H2O", "--wavelenght=2"},
            "unknown option '--wavelenght': did you mean --wavelength? (tabula-sheet --material --help lists the "
            "options)"},
        {{"--material", "H2O", "--dens", "1"},
            "unknown option '--dens': did you mean --density? (tabula-sheet --material --help lists the options)"},
        {{"--material", "H2O", "--width", "3"}, "--width does not go with --material: it needs --svg"},
        {{"--protein", "ACD", "--all"}, "--all does not go with --protein: it is for the element sheets alone"},
        {{"--svg", "plain", "--plot", "xray"},
            "argument 3: --plot does not go with --svg: it needs " + material_options},
        {{"--isotopes", "Li", "--jsno"},
            "unknown option '--jsno': did you mean --json? (tabula-sheet --help lists the options)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CommandResult r = sheet(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "tabula-sheet: " + c.message + "\n");
    }
}

TEST(OptionTable, SuggestsOnlyWhatIsClose)
{
    struct Case {
        std::string_view typed;
        CliPart part;
        std::string_view closest;
    } cases[] = {
        {"--materail", CliPart::sheet, "--material"},
        {"--enrgy", CliPart::material, "--energy"},
        {"--d2o-step", CliPart::material, "--d2o-steps"},
        {"--h2o-densty", CliPart::material, "--h2o-density"},
        {"--plto", CliPart::material, "--plot"},
        {"--colums", CliPart::material, "--columns"},
        {"--d2o", CliPart::material, ""}, // a prefix of two
        {"--xyz", CliPart::material, ""},
        {"--", CliPart::sheet, ""},
        {"-m", CliPart::sheet, ""},
        {"-material", CliPart::sheet, "--material"},
        {"-jsno", CliPart::isotopes, "--json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(closest_option(c.typed, c.part), c.closest);
    }
}
