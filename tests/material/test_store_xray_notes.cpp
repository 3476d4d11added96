// docs/data.md's list of the built-in tables' μ/ρ that differ from xraylib's
// by more than 5 % at Cu or Mo Kα, worked out again from the store and
// xraylib: a value corrected in either, or a row left out or added by
// hand, shows here.

#include "data/fill_units.h"
#include "data/tabula_mod.h"
#include "input/element_values.h"
#include "material/xray_source.h"
#include "xray/element_xray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using Row = std::tuple<std::string, std::string, std::string>; // symbol, line, stored value

std::string decimal(float v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

std::set<Row> readme_rows()
{
    std::ifstream readme(TABULA_DATA_NOTES);
    std::set<Row> rows;
    std::string line;
    bool in_section = false;
    while (std::getline(readme, line)) {
        if (line.rfind("#### The tables' μ/ρ against xraylib", 0) == 0) {
            in_section = true;
            continue;
        }
        if (in_section && line.rfind("#", 0) == 0)
            break;
        if (!in_section || line.rfind("| ", 0) != 0 || line.rfind("| element", 0) == 0)
            continue;
        std::istringstream cells(line);
        std::string bar, symbol, line_name, stored;
        std::getline(cells, bar, '|');
        std::getline(cells, symbol, '|');
        std::getline(cells, line_name, '|');
        std::getline(cells, stored, '|');
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        rows.insert({trim(symbol), trim(line_name), trim(stored)});
    }
    return rows;
}

TEST(StoreXrayNotes, TheReadmeListsEveryMuOverRhoThatDiffersFromXraylibByOverFivePercent)
{
    fill_element_store();
    std::set<Row> computed;
    for (int z = 1; z <= xray::MAX_Z; ++z) {
        const std::string symbol(material::symbol_of({z, 0}));
        for (const auto& [line, stored] :
            {std::pair {material::CU_KA, tabula_mod::mu_cu(z)}, std::pair {material::MO_KA, tabula_mod::mu_mo(z)}}) {
            const auto xraylib = xray::mu_over_rho_cm2_per_g(z, line.keV);
            ASSERT_TRUE(xraylib.has_value()) << symbol;
            if (stored > 0 && std::fabs(stored / *xraylib - 1) > 0.05)
                computed.insert({symbol, std::string(line.name), decimal(stored)});
        }
    }
    const std::set<Row> listed = readme_rows();
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(listed, computed);
}

} // namespace
