/*
 * Prints one element's isotopes as tab-separated text, CSV or JSON. run_isotopes goes through all
 * the arguments, then looks up the element, and only then writes, so that a bad argument leaves
 * nothing on out. The CSV is put together here from the material library's columns and rows, while
 * the other two formats come from the library as finished text.
 */
#include "cli/isotopes_cli.h"

#include "arguments.h"

#include "base/csv.h"
#include "cli/option_table.h"
#include "cli/sheet_cli.h"
#include "reports/isotope_table.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The table as CSV (RFC 4180), as --table --csv writes its own.
std::string isotope_csv(int z)
{
    std::string out;
    // Commas go only between fields, so an empty cell still keeps its place in the row.
    auto row = [&out](const std::vector<std::string>& fields) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0)
                out += ',';
            out += csv_field(fields[k]);
        }
        out += "\r\n";
    };
    std::vector<std::string> header;
    for (const material::IsotopeColumn& c : material::isotope_columns())
        header.emplace_back(c.title);
    row(header);
    for (const material::IsotopeRow& r : material::isotope_rows(z)) {
        // The nuclide is held apart from the cells and goes first, so the first title of
        // isotope_columns has to be its own for the header to line up.
        std::vector<std::string> fields {r.nuclide};
        fields.insert(fields.end(), r.cells.begin(), r.cells.end());
        row(fields);
    }
    return out;
}

} // namespace

bool is_isotopes_invocation(std::span<const std::string_view> args)
{
    for (std::string_view arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--isotopes" || arg.starts_with("--isotopes="))
            return true;
    }
    return false;
}

// Needs arguments for which is_isotopes_invocation holds: the loop then either returns or sets
// element, which is dereferenced after it without a test.
int run_isotopes(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::optional<std::string_view> element;
    bool json = false;
    bool csv = false;
    auto bad = [&](const std::string& reason) {
        err << "tabula-sheet: " << reason << '\n';
        return SHEET_CLI_BAD_USAGE;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--csv") {
            csv = true;
        } else if (arg == "--isotopes" || arg.starts_with("--isotopes=")) {
            if (element)
                return bad("--isotopes is given twice");
            // The bare flag has 10 characters, so a longer match has its '=' at index 10 and its
            // value from 11: --isotopes=Gd gives Gd.
            if (arg.size() > 10)
                element = arg.substr(11);
            else if (i + 1 < args.size())
                element = args[++i];
            else
                return bad("--isotopes needs an ELEMENT: a symbol (Gd), a name or an atomic number");
        } else if (arg.starts_with("--")) {
            return bad(misplaced_option(arg.substr(0, arg.find('=')), CliPart::isotopes, "--isotopes"));
        } else {
            return bad("unexpected argument " + quoted(arg) + ": --isotopes takes one ELEMENT, and --csv or --json");
        }
    }
    if (json && csv)
        return bad("--csv and --json do not go together");
    const std::optional<int> z = material::element_named(*element);
    if (!z)
        return bad(
            quoted(*element) + " is not an element: give a symbol (Gd), a name or an atomic number from 1 to 103");
    out << (json ? material::isotope_json(*z) : csv ? isotope_csv(*z) : material::isotope_tsv(*z));
    // A failed write may show only when the buffered text goes out, so the stream is flushed
    // before its state is tested.
    out.flush();
    if (!out) {
        err << "tabula-sheet: cannot write the result to standard output\n";
        return SHEET_CLI_WRITE_FAILED;
    }
    return SHEET_CLI_OK;
}
