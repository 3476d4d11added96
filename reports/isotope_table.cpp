/*
 * Lists an element and its isotopes as rows of text cells, and writes those rows as tab-separated
 * text or as one JSON object. Both writers take their rows from isotope_rows, so they show the
 * same nuclides with the same rounding; isotope_columns supplies the titles for the one and the
 * keys for the other. A row keeps its nuclide name apart from its cells, so the two lists run one
 * place out of step. element_named goes the other way, from typed text to the atomic number the
 * others take.
 */
#include "reports/isotope_table.h"

#include "data/element_names.h"
#include "data/element_record.h"
#include "input/element_values.h"
#include "input/numbers.h"
#include "isotopes/nuclides.h"

#include "report_format.h"

#include <charconv>

namespace material {

namespace {

// An absent value becomes an empty string, which isotope_tsv leaves as an empty field and
// isotope_json writes as null.
std::string cell(const std::optional<double>& v)
{
    return v ? shortest(*v) : std::string();
}

// Folds only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, must match
// exactly.
bool same_letters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[k]) != lower(b[k]))
            return false;
    }
    return true;
}

} // namespace

const std::vector<IsotopeColumn>& isotope_columns()
{
    // The order is a contract with isotope_rows: the first column is the row's nuclide, the other
    // ten are its cells in turn. A column added here needs its cell at the same place there.
    static const std::vector<IsotopeColumn> columns {
        {"nuclide", "nuclide"},
        {"a", "A"},
        {"mass_u", "mass (u)"},
        {"abundance_percent", "natural abundance (%)"},
        {"half_life_years", "half-life (years)"},
        {"b_coh_fm", "b′ coherent (fm)"},
        {"b_coh_imag_fm", "b″ coherent (fm)"},
        {"b_inc_fm", "b incoherent (fm)"},
        {"sigma_coh_barn", "σ coherent (barn)"},
        {"sigma_inc_barn", "σ incoherent (barn)"},
        {"sigma_abs_barn", "σ absorption at 2200 m/s (barn)"},
    };
    return columns;
}

std::vector<IsotopeRow> isotope_rows(int z)
{
    std::vector<IsotopeRow> rows;
    if (z < FIRST_ELEMENT || z > LAST_ELEMENT)
        return rows;
    std::vector<int> numbers = isotopes::isotopes_of(z);
    // Mass number 0 stands for the element itself and is put first, so its row leads the isotopes;
    // it is named by the bare symbol, where mass number 2 of H gives H[2].
    numbers.insert(numbers.begin(), 0);
    const std::string symbol(symbol_of({z, 0}));
    for (int a : numbers) {
        const isotopes::Nuclide* n = isotopes::find(z, a);
        if (!n)
            continue;
        IsotopeRow row;
        row.nuclide = a == 0 ? symbol : symbol + "[" + std::to_string(a) + "]";
        row.cells = {a == 0 ? std::string() : std::to_string(a),
            shortest(n->mass_u),
            cell(n->abundance_percent),
            cell(n->half_life_years),
            cell(n->b_coh_fm),
            cell(n->b_coh_imag_fm),
            // Worked from b+ and b−, so rounded as the table's own lengths are.
            isotopes::incoherent_length_fm(*n) ? detail::readable(*isotopes::incoherent_length_fm(*n)) : std::string(),
            cell(n->sigma_coh_b),
            cell(n->sigma_inc_b),
            cell(n->sigma_abs_b)};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string isotope_tsv(int z)
{
    std::string out;
    for (const IsotopeColumn& c : isotope_columns()) {
        if (!out.empty())
            out += '\t';
        out += c.title;
    }
    out += '\n';
    for (const IsotopeRow& row : isotope_rows(z)) {
        out += row.nuclide;
        for (const std::string& cell : row.cells)
            out += '\t' + cell;
        out += '\n';
    }
    return out;
}

std::string isotope_json(int z)
{
    const auto& columns = isotope_columns();
    std::string out = "{\"element\":";
    detail::append_json_string(out, symbol_of({z, 0}));
    out += ",\"z\":" + std::to_string(z) + ",\"isotopes\":[";
    bool first = true;
    for (const IsotopeRow& row : isotope_rows(z)) {
        out += first ? "{" : ",{";
        first = false;
        out += "\"nuclide\":";
        detail::append_json_string(out, row.nuclide);
        for (std::size_t k = 0; k < row.cells.size(); ++k) {
            out += ",\"";
            // The nuclide has column 0, so cells[0] goes under columns[1], whose key is "a".
            out += columns[k + 1].key;
            out += "\":";
            // The cell goes in without quotes, so a cell that isn't empty has to be a valid JSON
            // number.
            out += row.cells[k].empty() ? "null" : row.cells[k];
        }
        out += '}';
    }
    out += "]}\n";
    return out;
}

std::optional<int> element_named(std::string_view text)
{
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Only text that is a number to its last character counts as one. A number outside the table
    // ends the search here, while "26x" goes on to the symbols and names.
    if (ec == std::errc() && end == text.data() + text.size())
        return number >= FIRST_ELEMENT && number <= LAST_ELEMENT ? std::optional<int>(number) : std::nullopt;
    for (int z = FIRST_ELEMENT; z <= LAST_ELEMENT; ++z)
        if (same_letters(text, symbol_of({z, 0})) || names_element(text, z))
            return z;
    // Reached only when no symbol or name matched, so this adds a spelling for the last element
    // and takes none away.
    if (same_letters(text, "Lr"))
        return LAST_ELEMENT;
    return std::nullopt;
}

} // namespace material
