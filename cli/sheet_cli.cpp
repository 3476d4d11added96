#include "cli/sheet_cli.h"

#include "cli/table_export.h"
#include "data/tabula_mod.h"
#include "toolkit/ansi_text.h"
#include "ui/sheet_text.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int FIRST_Z = 1;
constexpr int LAST_Z = 103;

constexpr std::string_view usage_text = "Usage: tabula-sheet ELEMENT...\n"
                                        "       tabula-sheet --all\n"
                                        "       tabula-sheet --table [--csv]\n"
                                        "Prints the element sheet of each ELEMENT, in the order given, as UTF-8 text;\n"
                                        "sheets are separated by one empty line.\n"
                                        "\n"
                                        "ELEMENT is a chemical symbol (Fe) or a name as the sheet shows it (Fer), in\n"
                                        "any letter case, or an atomic number from 1 to 103 written as plain digits.\n"
                                        "\n"
                                        "  --all      print the sheets of all 103 elements in order of atomic number\n"
                                        "  --table    print every element's values as one tab-separated table, a\n"
                                        "             header row naming each column and its unit, then one row\n"
                                        "             per element; empty cells where no value is known\n"
                                        "  --csv      with --table: the same table as CSV (RFC 4180)\n"
                                        "  --help     show this help and exit\n"
                                        "  --version  show the version and exit\n"
                                        "  --         treat every later argument as an ELEMENT\n"
                                        "\n"
                                        "Exit status: 0 on success, 1 if the output cannot be written, 2 for bad\n"
                                        "arguments (nothing is printed then).\n";

constexpr std::string_view accepted = "give a symbol (Fe), a name (Fer) or an atomic number from 1 to 103";

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Whether an argument names the element stored at index z by symbol or name.
// A name in parentheses, "(Lawrencium)", also matches without them.
bool names_slot(std::string_view argument, int z)
{
    const std::string_view name = tabula_mod::name(z).trimmed();
    if (equal_ignoring_case(argument, tabula_mod::symbol(z).trimmed()) || equal_ignoring_case(argument, name))
        return true;
    return name.size() > 2 && name.front() == '(' && name.back() == ')'
        && equal_ignoring_case(argument, name.substr(1, name.size() - 2));
}

// An argument is shown back inside quotes on one line: control bytes become '?'.
std::string quoted(std::string_view argument)
{
    std::string text = "'";
    for (char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        text += (byte < 0x20 || byte == 0x7F) ? '?' : c;
    }
    text += '\'';
    return text;
}

// The Z an argument names, or the one-line reason why it names none.
std::variant<int, std::string> resolve(std::string_view argument)
{
    if (argument.empty())
        return std::string("an empty argument is not an element: ") + std::string(accepted);

    const bool signed_number = argument.size() > 1 && (argument[0] == '-' || argument[0] == '+')
        && std::all_of(argument.begin() + 1, argument.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (signed_number)
        return quoted(argument) + " is not an element: atomic numbers are written without a sign, from 1 to 103";

    if (std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int z = 0;
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), z);
        if (error == std::errc() && end == argument.data() + argument.size() && z >= FIRST_Z && z <= LAST_Z)
            return z;
        return quoted(argument) + " is not an atomic number from 1 to 103";
    }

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
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

void print_sheet(std::ostream& out, int z)
{
    for (const std::string& line : element_sheet_lines(z)) {
        std::string_view text = line;
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        out << toolkit::ansi_to_utf8(text) << '\n';
    }
}

} // namespace

std::optional<int> element_from_argument(std::string_view argument)
{
    const auto result = resolve(argument);
    if (const int* z = std::get_if<int>(&result))
        return *z;
    return std::nullopt;
}

int run_tabula_sheet(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << usage_text;
        return SHEET_CLI_BAD_USAGE;
    }

    bool all = false;
    bool table = false;
    bool csv = false;
    bool help = false;
    bool version = false;
    std::vector<std::string_view> elements;
    bool options_ended = false;
    for (std::string_view argument : args) {
        if (options_ended || !is_option(argument)) {
            elements.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--all") {
            all = true;
        } else if (argument == "--table") {
            table = true;
        } else if (argument == "--csv") {
            csv = true;
        } else if (argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else {
            err << "tabula-sheet: unknown option " << quoted(argument)
                << " (the options are --all, --table, --csv, --help and --version)\n";
            return SHEET_CLI_BAD_USAGE;
        }
    }

    if (help) {
        out << usage_text;
        return SHEET_CLI_OK;
    }
    if (version) {
        out << "tabula-sheet " << TABULA_VERSION << '\n';
        return SHEET_CLI_OK;
    }

    if (csv && !table) {
        err << "tabula-sheet: --csv is a form of --table; give both\n";
        return SHEET_CLI_BAD_USAGE;
    }
    if (table) {
        if (all || !elements.empty()) {
            err << "tabula-sheet: --table prints every element and takes no "
                << (all ? std::string("--all") : quoted(elements.front())) << '\n';
            return SHEET_CLI_BAD_USAGE;
        }
        print_element_table(out, csv ? TableFormat::csv : TableFormat::tab_separated);
        out.flush();
        if (!out) {
            err << "tabula-sheet: cannot write the table to standard output\n";
            return SHEET_CLI_WRITE_FAILED;
        }
        return SHEET_CLI_OK;
    }

    std::vector<int> sheets;
    if (all) {
        if (!elements.empty()) {
            err << "tabula-sheet: --all prints every sheet and takes no ELEMENT, but " << quoted(elements.front())
                << " was given\n";
            return SHEET_CLI_BAD_USAGE;
        }
        for (int z = FIRST_Z; z <= LAST_Z; ++z)
            sheets.push_back(z);
    } else {
        if (elements.empty()) {
            err << usage_text;
            return SHEET_CLI_BAD_USAGE;
        }
        for (std::string_view argument : elements) {
            auto result = resolve(argument);
            if (const auto* reason = std::get_if<std::string>(&result)) {
                err << "tabula-sheet: " << *reason << '\n';
                return SHEET_CLI_BAD_USAGE;
            }
            sheets.push_back(std::get<int>(result));
        }
    }

    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            out << '\n';
        print_sheet(out, sheets[i]);
    }
    out.flush();
    if (!out) {
        err << "tabula-sheet: cannot write the sheets to standard output\n";
        return SHEET_CLI_WRITE_FAILED;
    }
    return SHEET_CLI_OK;
}
