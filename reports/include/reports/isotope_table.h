#pragma once

// An element's isotopes as a table of text cells, the one description that
// `tabula-sheet --isotopes`, its JSON and the viewer's isotope window show:
// the natural element's row of the isotope table first, then each isotope.
// Numbers are the table's decimals; a cell the table does not give is empty.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material {

struct IsotopeColumn {
    std::string_view key; // the JSON key
    std::string_view title; // the table's header, with the unit
};

// The columns in order: nuclide, A, mass, abundance, half-life, b′, b″,
// b_inc, σ_coh, σ_inc, σ_abs.
const std::vector<IsotopeColumn>& isotope_columns();

struct IsotopeRow {
    std::string nuclide; // "Gd" for the natural element, "Gd[157]"
    // One cell per column after the nuclide, empty where not given; a number
    // is the shortest decimal of the table's value.
    std::vector<std::string> cells;
};

// The rows of element z (1 to 103): its natural row, where the table has
// one, then its isotopes by mass number; empty for any other z.
std::vector<IsotopeRow> isotope_rows(int z);

// The rows as tab-separated text under a header row, or as one JSON object
// {"element": "Gd", "z": 64, "isotopes": [{...}, ...]} with null for the
// empty cells. Both end with a newline.
std::string isotope_tsv(int z);
std::string isotope_json(int z);

// The element of a name as tabula-sheet reads one: a symbol in any letter
// case, a name as the sheet shows it or in English, or an atomic number.
std::optional<int> element_named(std::string_view text);

} // namespace material
