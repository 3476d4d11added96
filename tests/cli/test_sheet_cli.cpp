/*
 * Exercises the element-sheet command line along two paths: run_tabula_sheet called in this
 * process with string streams, and the built binary started through the shell by run_command. The
 * expected text comes from printed_sheet, which renders records of the element store, so the
 * fixture has to fill that store before a test runs. Since sheets are compared with the program's
 * own rendering, these tests mainly pin down order, separators, encoding, exit status and which
 * stream gets the text. A further test parses the help and the man page into sets of options,
 * compares them, then tries each option on the binary.
 */
#include "base/ansi_text.h"
#include "cli/sheet_cli.h"
#include "data/fill_units.h"
#include "sheet/sheet_text.h"

#include "run_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The arguments are views, so the text behind them must outlive the call; string literals do.
Outcome run(std::initializer_list<std::string_view> args)
{
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> list(args);
    const int status = run_tabula_sheet(list, out, err);
    return {status, out.str(), err.str()};
}

// What tabula-sheet prints for one element: the sheet's lines without their
// trailing blanks, in UTF-8.
std::string printed_sheet(int z)
{
    std::string text;
    // Each line gets its own newline, the last one too, so a sheet adds as many newlines as it has
    // lines. The line counts below rely on this.
    for (const AnsiText& line : element_sheet_lines(element_record(z)))
        text += to_utf8(line.view().trimmed()) + '\n';
    return text;
}

// Checks structure: the lead byte's high bits give the length of the sequence, and each following
// byte must have the form 10xxxxxx. For the degree sign C2 B0, 0xC2 >> 5 is 6, so the length is 2,
// and 0xB0 & 0xC0 is 0x80, which passes.
bool is_utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6               ? 2
            : (lead >> 4) == 0xE               ? 3
            : (lead >> 3) == 0x1E              ? 4
                                               : 0;
        // Length 0 marks a byte that cannot start a character. Returning here also keeps the loop
        // from standing still on it, and the size test keeps text[i + k] below within the text.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::size_t count_of(std::string_view text, std::string_view part)
{
    std::size_t n = 0;
    // The search resumes one character after the last match, so overlapping matches count: "\n\n"
    // is found twice in three newlines.
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class SheetCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

} // namespace

TEST_F(SheetCli, PrintsSheetsInTheOrderGivenSeparatedByOneEmptyLine)
{
    const Outcome r = run({"fe", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The order is that of the arguments, not of Z: iron (26) comes before hydrogen (1).
    EXPECT_EQ(r.out, printed_sheet(26) + "\n" + printed_sheet(1));
    EXPECT_TRUE(r.out.starts_with("\n          => Fe Fer\n\n          Atomic number:  Z =  26\n"));
    // A sheet opens with an empty line of its own. With the newline that ends the iron sheet and
    // the separator, three newlines stand before this heading, and the pattern takes the last two.
    EXPECT_EQ(count_of(r.out, "\n\n          => H Hydrogene\n"), 1u);
    EXPECT_EQ(count_of(r.out, "\n"), 2u * SHEET_LINE_COUNT + 1);
    // Trailing blanks are gone, and the degree sign is UTF-8.
    EXPECT_EQ(count_of(r.out, " \n"), 0u);
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows;
    // the 3 would otherwise become part of it.
    EXPECT_EQ(count_of(r.out,
                  "n\xC2\xB0"
                  "3, 1992"),
        2u);
    EXPECT_TRUE(is_utf8(r.out));
}

TEST_F(SheetCli, AcceptsSymbolsNamesAndNumbersInAnyLetterCase)
{
    struct Case {
        std::string_view argument;
        int z;
    };
    constexpr Case cases[] = {
        {"fe", 26},
        {"Fe", 26},
        {"FE", 26},
        {"fer", 26},
        {"FeR", 26},
        {"26", 26},
        {"026", 26},
        {"h", 1},
        {"1", 1},
        {"103", 103},
        {"lw", 103},
        {"(lawrencium)", 103},
        {"Lawrencium", 103},
        {"or", 79}, // gold's name
        {"Os", 76},
        {"b", 5},
        {"bore", 5},
        {"tungsten", 74}, // English, as IUPAC writes it
        {"Hydrogen", 1},
        {"aluminum", 13},
        {"hydrog\xC3\xA8ne", 1}, // accents, where the sheet has none
        {"\xC3\x89tain", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(element_from_argument(c.argument), c.z);
    }
    // Three spellings of one element give three sheets: repeats are not merged.
    const Outcome r = run({"Hydrogene", "H", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, printed_sheet(1) + "\n" + printed_sheet(1) + "\n" + printed_sheet(1));
    // The sheet found by an English name keeps the name it shows.
    const Outcome w = run({"tungsten"});
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.out, printed_sheet(74));
    EXPECT_NE(w.out.find("Tungtene"), std::string::npos);
}

TEST_F(SheetCli, BadArgumentsGiveOneLineOnStderrStatusTwoAndNoOutput)
{
    struct Case {
        std::vector<std::string_view> args;
        std::string_view named; // what the message must show back
    };
    const Case cases[] = {
        {{"xx"}, "'xx'"},
        {{"0"}, "'0'"},
        {{"104"}, "'104'"},
        {{"99999999999999999999"}, "'99999999999999999999'"},
        {{"-5"}, "'-5'"},
        {{"+5"}, "'+5'"},
        {{"12abc"}, "'12abc'"},
        {{" fe"}, "' fe'"},
        {{""}, "empty argument"},
        {{"D"}, "deuterium"},
        {{"deuterium"}, "deuterium"},
        {{"--foo"}, "'--foo'"},
        {{"-x", "fe"}, "'-x'"},
        {{"fe", "--foo"}, "'--foo'"},
        // Every argument is checked before the first sheet is printed.
        {{"fe", "1", "xx"}, "'xx'"},
        {{"--all", "fe"}, "'fe'"},
        {{"--", "--all"}, "'--all'"},
        {{"a\nb"}, "'a\\x0Ab'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run_tabula_sheet(c.args, out, err), SHEET_CLI_BAD_USAGE);
        // This must hold even where a good element comes before the bad one, as in "fe", "1",
        // "xx".
        EXPECT_EQ(out.str(), "");
        const std::string message = err.str();
        // Searching backwards from position 0 can match only there, so this tests for a prefix.
        EXPECT_EQ(message.rfind("tabula-sheet: ", 0), 0u) << message;
        // One newline in all, and the next check puts it at the end. An argument that holds a
        // newline must therefore be shown escaped, as \x0A.
        EXPECT_EQ(count_of(message, "\n"), 1u) << message;
        EXPECT_EQ(message.back(), '\n');
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
    for (std::string_view bad : {"xx", "0", "104", "-5", "+5", "12abc", "", " fe", "fe ", "D", "Deuterium"})
        EXPECT_EQ(element_from_argument(bad), std::nullopt) << "'" << bad << "'";
    // The message says what is accepted.
    EXPECT_NE(run({"xx"}).err.find("a symbol (Fe), a name (Fer or iron) or an atomic number from 1 to 103"),
        std::string::npos);
}

TEST_F(SheetCli, NoArgumentsShowUsageOnStderr)
{
    const Outcome r = run({});
    EXPECT_EQ(r.status, SHEET_CLI_BAD_USAGE);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Usage: tabula-sheet ELEMENT...\n", 0), 0u);
    // "--" only ends the options, so alone it names no element and counts as bad usage.
    EXPECT_EQ(run({"--"}).status, SHEET_CLI_BAD_USAGE);
}

TEST_F(SheetCli, HelpAndVersion)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: tabula-sheet ELEMENT...\n", 0), 0u);
    EXPECT_NE(help.out.find("--all"), std::string::npos);
    // The help replaces the sheet, even when an element comes first.
    EXPECT_EQ(run({"fe", "--help"}).out, help.out);

    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tabula-sheet " TABULA_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

namespace {

// The options a text names, in the shape "-h" or "--match-sld".
std::set<std::string> options_in(std::string_view text)
{
    // Group 1 takes the character before the option, which may be neither a dash nor a word
    // character, so the hyphen in "one-line" starts no option. The lookahead refuses a match that
    // stops inside a longer word.
    static const std::regex option("(^|[^-\\w])(--[a-z0-9][a-z0-9-]*|-[A-Za-z]|--)(?![-\\w])");
    std::set<std::string> found;
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), option); it != std::sregex_iterator(); ++it)
        found.insert((*it)[2]);
    return found;
}

// The options the help lists: what each indented line starts with, up to
// the first gap of two blanks.
std::set<std::string> help_options(const std::string& help)
{
    std::set<std::string> found;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  -")) {
            // The search starts after the indent, which is itself two blanks. In "  -h, --help
            // Show" the gap is at 12, so the 10 characters "-h, --help" are kept and options
            // mentioned in the description are not counted.
            const std::size_t gap = line.find("  ", 2);
            found.merge(options_in(std::string_view(line).substr(2, gap == std::string::npos ? gap : gap - 2)));
        }
    return found;
}

// The options the man page lists: the tag line after each .TP, with its
// escaped dashes as dashes.
std::set<std::string> man_options(const std::string& page)
{
    std::set<std::string> found;
    std::istringstream lines(page);
    bool tag = false;
    for (std::string line; std::getline(lines, line);) {
        if (tag && line.find("\\-") != std::string::npos) {
            // Each pass removes one backslash, turning "\-\-svg" into "--svg", and the loop ends
            // when none is left before a dash.
            for (std::size_t at; (at = line.find("\\-")) != std::string::npos;)
                line.erase(at, 1);
            found.merge(options_in(line));
        }
        // Set after the line has been handled, so the flag covers just the line that follows .TP.
        tag = line == ".TP";
    }
    return found;
}

} // namespace

// The help and the man page list the same options, and the program takes
// each of them.
TEST_F(SheetCli, HelpListsEveryOptionTheManPageDoes)
{
    std::ifstream file(TABULA_SHEET_MAN);
    ASSERT_TRUE(file) << TABULA_SHEET_MAN;
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::set<std::string> help = help_options(run({"--help"}).out);
    EXPECT_EQ(help, man_options(page));
    // Two empty sets would compare equal above; these names show that the parsing found something.
    for (const char* expected : {"--svg", "--width", "--height", "--material", "--json", "-V", "--"})
        EXPECT_TRUE(help.contains(expected)) << expected;
    // Alone, or in the mode it belongs to.
    for (const std::string& option : help) {
        SCOPED_TRACE(option);
        bool taken = false;
        // One mode without "unknown option" in its output is enough. The status is not looked at,
        // so an option that complains of a missing value still counts as taken. Input from
        // /dev/null keeps a run from waiting on the terminal.
        for (const char* mode : {"", "--svg plain ", "--material H2O@1 ", "--activation Co "})
            taken = taken
                || run_command(std::string("'") + TABULA_SHEET_BINARY + "' " + mode + option + " 2>&1 </dev/null")
                        .out.find("unknown option")
                    == std::string::npos;
        EXPECT_TRUE(taken);
    }
}

TEST_F(SheetCli, AllPrintsEverySheetInOrderOfZ)
{
    const Outcome r = run({"--all"});
    EXPECT_EQ(r.status, 0);
    std::string want;
    for (int z = 1; z <= 103; ++z)
        want += (z > 1 ? "\n" : "") + printed_sheet(z);
    EXPECT_EQ(r.out, want);
    // 103 sheets have 102 separators between them, and none after the last.
    EXPECT_EQ(count_of(r.out, "\n"), 103u * SHEET_LINE_COUNT + 102u);
    EXPECT_EQ(count_of(r.out, "Atomic number:  Z = "), 103u);
}

TEST_F(SheetCli, OutputThatCannotBeWrittenGivesStatusOne)
{
    std::ostringstream out;
    std::ostringstream err;
    // The stream is already bad before the call, so every write to it fails.
    out.setstate(std::ios::badbit);
    const std::vector<std::string_view> args {"fe"};
    EXPECT_EQ(run_tabula_sheet(args, out, err), SHEET_CLI_WRITE_FAILED);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

namespace {

// Runs the built tabula-sheet with a shell-quoted argument list; standard
// error is discarded.
CommandResult run_binary(std::string_view arguments)
{
    return run_command(std::string("'") + TABULA_SHEET_BINARY + "' " + std::string(arguments) + " 2>/dev/null");
}

} // namespace

TEST_F(SheetCli, TheBuiltProgramPrintsUtf8)
{
    const CommandResult r = run_binary("Gd 1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, printed_sheet(64) + "\n" + printed_sheet(1));
    EXPECT_TRUE(is_utf8(r.out));
    EXPECT_EQ(count_of(r.out, "\xC2\xB0"), 2u);

    // The good element comes first, yet nothing may reach standard output: the check of all
    // arguments before printing holds for the real program too.
    const CommandResult bad = run_binary("fe deuterium");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
}
