// tabula-sheet --table and --table --csv: every element's values in one table.

#include "cli/sheet_cli.h"
#include "data/element_record.h"
#include "data/fill_units.h"
#include "data/tabula_mod.h"
#include "sheet/cross_section.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result run(std::initializer_list<std::string_view> args)
{
    std::ostringstream out, err;
    std::vector<std::string_view> a(args);
    int status = run_tabula_sheet(a, out, err);
    return {status, out.str(), err.str()};
}

// Cuts at every separator and keeps empty parts, so n separators give n + 1 parts: "a,,b" cut at
// commas gives "a", "" and "b". A text that ends with the separator has an empty last part, which
// parse_tsv and the CRLF test count on. The separator must not be empty, or start would never move
// on.
std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Rows and fields of RFC 4180 text, quoted fields included.
std::vector<std::vector<std::string>> parse_csv(const std::string& text)
{
    // One row with one empty field to begin with, so that rows.back().back() exists for the first
    // character.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: ++i steps to the second and adds it.
            // This has to be tried before the closing quote, which looks the same at first.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                rows.back().back() += text[++i];
            else if (c == '"')
                quoted = false;
            else
                rows.back().back() += c;
        } else if (c == '"') {
            // The quote itself is not kept; commas and line ends after it are plain text until the
            // closing one.
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Steps over the LF, then opens a row with one empty field. A CR or LF on its own goes
            // to the last branch as text.
            ++i;
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    // The final line end has opened a row that holds nothing; a text lacking that line end would
    // lose a real row here.
    rows.pop_back(); // after the last row's line end
    return rows;
}

// Rows and fields of tab-separated text. There is no quoting, so a tab inside a value would show
// up as an extra field. The text must end with a line end, whose empty last part is dropped.
std::vector<std::vector<std::string>> parse_tsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> lines = split(text, "\n");
    EXPECT_EQ(lines.back(), "");
    lines.pop_back();
    for (const std::string& line : lines)
        rows.push_back(split(line, "\t"));
    return rows;
}

class TableExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

// A cell reads back to exactly the stored value, or is empty where none is known.
void expect_cell(const std::string& cell, std::optional<float> stored, const char* what)
{
    SCOPED_TRACE(what);
    if (!stored) {
        EXPECT_EQ(cell, "");
        return;
    }
    // ASSERT leaves only this function, so the caller goes on to the next cell.
    ASSERT_FALSE(cell.empty());
    char* end = nullptr;
    float back = std::strtof(cell.c_str(), &end);
    // The number must fill the whole cell, with nothing left after it.
    EXPECT_EQ(*end, '\0') << cell;
    // Compares bits, not values: the cell needs enough digits for the same float to come back, and
    // 0 and -0 count as different.
    EXPECT_EQ(std::memcmp(&back, &*stored, sizeof back), 0) << cell << " reads back as " << back << ", not " << *stored;
}

} // namespace

TEST_F(TableExport, HeaderNamesEachColumnOnceAndEveryValueColumnItsUnit)
{
    Result r = run({"--table"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> header = parse_tsv(r.out).at(0);
    ASSERT_EQ(header.size(), 15u);
    // A set keeps one of each name, so equal sizes mean that no name is repeated.
    EXPECT_EQ(std::set<std::string>(header.begin(), header.end()).size(), header.size());
    // The identity and the configuration have no unit; every number column
    // says its unit in parentheses at its end.
    const std::set<std::string> without_unit {"Z", "symbol", "name", "electron configuration"};
    for (const std::string& column : header) {
        SCOPED_TRACE(column);
        if (without_unit.contains(column))
            continue;
        const std::size_t open = column.rfind(" (");
        ASSERT_NE(open, std::string::npos);
        // At least one character must stand between the parentheses: with a unit of one letter the
        // size is open + 4.
        EXPECT_GT(column.size(), open + 3);
        EXPECT_EQ(column.back(), ')');
    }
}

TEST_F(TableExport, OneFullRow)
{
    std::vector<std::vector<std::string>> rows = parse_tsv(run({"--table"}).out);
    // The header and 103 elements, which makes rows[z] the row of element z.
    ASSERT_EQ(rows.size(), 104u);
    // The empty field after 7.86 is the gas density, as iron's density is in the column before.
    // 11.222083 is worked out from the 0.945 ahead of it: 4π times 0.945 squared is about 11.222.
    EXPECT_EQ(rows[26],
        (std::vector<std::string> {"26",
            "Fe",
            "Fer",
            "55.847",
            "7.86",
            "",
            "Ar + 3d6 + 4s2",
            "0.945",
            "11.222083",
            "0.4",
            "2.56",
            "302",
            "37.6",
            "28000",
            "3490"}));
    // Astatine: no density, no neutron data; element 103: only its weight.
    EXPECT_EQ(rows[85],
        (std::vector<std::string> {"85",
            "At",
            "Astate",
            "210",
            "",
            "",
            "Xe + 4f14 + 5d10 + 6s2 + 6p5",
            "",
            "",
            "",
            "",
            "248",
            "117",
            "86500",
            "40700"}));
    EXPECT_EQ(rows[103],
        (std::vector<std::string> {"103", "Lw", "(Lawrencium)", "260", "", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(TableExport, EveryRowReadsBackToTheStoredValues)
{
    using namespace tabula_mod;
    std::vector<std::vector<std::string>> tsv = parse_tsv(run({"--table"}).out);
    std::vector<std::vector<std::string>> csv = parse_csv(run({"--table", "--csv"}).out);
    // Both formats must give the same fields once parsed, so the checks below, made on the
    // tab-separated rows, hold for the CSV too.
    EXPECT_EQ(csv, tsv);
    ASSERT_EQ(tsv.size(), 104u);
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        const std::vector<std::string>& row = tsv[static_cast<std::size_t>(z)];
        ASSERT_EQ(row.size(), 15u);
        EXPECT_EQ(row[0], std::to_string(z));
        EXPECT_EQ(row[1], to_utf8(symbol(z).trimmed()));
        EXPECT_EQ(row[2], to_utf8(name(z).trimmed()));
        expect_cell(row[3], weight(z), "weight");
        // The gases at ordinary conditions, whose densities the table gives
        // in g/L: the noble gases and the diatomic H, N, O, F and Cl.
        const std::string_view s = symbol(z).trimmed().bytes();
        const bool gas
            = (grid_col(z) == 18 && grid_row(z) <= 6) || s == "H" || s == "N" || s == "O" || s == "F" || s == "Cl";
        // A stored 0 means that no density is known. A known one belongs in just one of the two
        // density columns, and the other must be empty.
        std::optional<float> d = density(z) != 0 ? std::optional(density(z)) : std::nullopt;
        expect_cell(row[4], gas ? std::nullopt : d, "density");
        expect_cell(row[5], gas ? d : std::nullopt, "gas density");
        EXPECT_EQ(row[6], to_utf8(config(z).trimmed()));
        // Three zeros together mean no neutron data, and all four cells are empty. If one of them
        // is not zero, a 0 in another is a real value and must be printed.
        bool neutrons = b_coh(z) != 0 || sigma_inc(z) != 0 || sigma_abs(z) != 0;
        auto n = [&](float v) { return neutrons ? std::optional(v) : std::nullopt; };
        expect_cell(row[7], n(b_coh(z)), "b_coh");
        expect_cell(row[8], n(coherent_cross_section(b_coh(z))), "sigma_coh");
        expect_cell(row[9], n(sigma_inc(z)), "sigma_inc");
        expect_cell(row[10], n(sigma_abs(z)), "sigma_abs");
        // These four are judged one by one: a value that is not above 0 leaves its own cell empty,
        // whatever the others hold.
        auto x = [](float v) { return v > 0 ? std::optional(v) : std::nullopt; };
        expect_cell(row[11], x(mu_cu(z)), "mu_cu");
        expect_cell(row[12], x(mu_mo(z)), "mu_mo");
        expect_cell(row[13], x(sigma_cu(z)), "sigma_cu");
        expect_cell(row[14], x(sigma_mo(z)), "sigma_mo");
    }
}

TEST_F(TableExport, CsvEndsEveryRowWithCrLf)
{
    std::string csv = run({"--table", "--csv"}).out;
    EXPECT_EQ(split(csv, "\r\n").size(), 105u); // 104 rows, then nothing
    EXPECT_EQ(csv.find('\t'), std::string::npos);
    // Looks for an LF without its CR inside a row, which the count of parts above would miss.
    for (std::size_t at = csv.find('\n'); at != std::string::npos; at = csv.find('\n', at + 1))
        ASSERT_EQ(csv[at - 1], '\r');
}

TEST_F(TableExport, OptionsThatDoNotGoTogether)
{
    for (auto args : {std::vector<std::string_view> {"--csv"}, {"--table", "fe"}, {"--table", "--all"}}) {
        std::ostringstream out, err;
        // The index 1 % size picks the second argument, or the first where there is only one.
        EXPECT_EQ(run_tabula_sheet(args, out, err), SHEET_CLI_BAD_USAGE) << args[1 % args.size()];
        EXPECT_EQ(out.str(), "");
        std::string message = err.str();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
}
