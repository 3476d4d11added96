// The data notes against the isotope table: wherever the store's neutron
// value of a natural element and the table's differ by more than 5 %, a note
// says so, so that no difference goes unmentioned in a result.

#include "data/fill_units.h"
#include "input/element_values.h"
#include "isotopes/nuclides.h"
#include "material/data_notes.h"
#include "material/material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

class DataNotes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

bool noted(int z, material::StoreField field)
{
    const auto notes = material::data_notes();
    return std::any_of(notes.begin(), notes.end(), [&](const material::DataNote& n) {
        return n.nuclide == Nuclide {z, 0} && n.field == field;
    });
}

bool differs(double stored, std::optional<double> table)
{
    if (!table)
        return false;
    const double scale = std::max(std::fabs(stored), std::fabs(*table));
    return scale > 0 && std::fabs(stored - *table) > 0.05 * scale;
}

} // namespace

TEST_F(DataNotes, EveryDifferenceFromTheIsotopeTableOfMoreThanFivePercentIsNoted)
{
    int compared = 0;
    for (int z = material::FIRST_ELEMENT; z <= material::LAST_ELEMENT; ++z) {
        const auto stored = material::neutron_values({z, 0});
        const isotopes::Nuclide* row = isotopes::find(z, 0);
        if (!stored || !row)
            continue;
        SCOPED_TRACE(std::string(material::symbol_of({z, 0})));
        ++compared;
        const std::optional<double> b = row->b_coh_fm ? std::optional<double>(*row->b_coh_fm / 10) : std::nullopt;
        EXPECT_EQ(differs(stored->b_coh, b), noted(z, material::StoreField::b_coh))
            << "b_coh " << stored->b_coh << " against " << b.value_or(NAN);
        EXPECT_EQ(differs(stored->sigma_inc, row->sigma_inc_b), noted(z, material::StoreField::sigma_inc))
            << "σ_inc " << stored->sigma_inc << " against " << row->sigma_inc_b.value_or(NAN);
        EXPECT_EQ(differs(stored->sigma_abs, row->sigma_abs_b), noted(z, material::StoreField::sigma_abs))
            << "σ_abs " << stored->sigma_abs << " against " << row->sigma_abs_b.value_or(NAN);
    }
    EXPECT_GT(compared, 80);
}

// A note on b_coh reaches the result of a sample that holds the element.
TEST_F(DataNotes, ANoteOnTheScatteringLengthWarnsInTheResult)
{
    const auto m = material::calculate("V2O5@3.36");
    ASSERT_TRUE(m.ok());
    EXPECT_TRUE(std::any_of(m->warnings.begin(), m->warnings.end(), [](const material::Diagnostic& w) {
        return w.message.find("V: the stored coherent scattering length") == 0;
    }));
}

namespace {

bool warned(const material::Material& m, const std::string& start, const std::string& holds)
{
    return std::any_of(m.warnings.begin(), m.warnings.end(), [&](const material::Diagnostic& w) {
        return w.message.rfind(start, 0) == 0 && w.message.find(holds) != std::string::npos;
    });
}

bool slip_noted(int z, material::StoreField field)
{
    const auto notes = material::data_notes();
    return std::any_of(notes.begin(), notes.end(), [&](const material::DataNote& n) {
        return n.nuclide == Nuclide {z, 0} && n.field == field && material::still_stored(n);
    });
}

bool apart(double a, std::optional<double> b)
{
    return b && std::fabs(a - *b) > material::DIFFERENCE_NOTED * std::max(std::fabs(a), std::fabs(*b));
}

} // namespace

// The values a one-atom result uses, against both the store (the element's
// sheet) and the isotope compilation's natural row: wherever one differs by
// more than 2 % from either, the result says so, unless a slip note on that
// value does already. Yb's 71.9 barn from its resonance table against the
// 34.8 of its sheet, Er's σ_abs, Au's b are among them.
TEST_F(DataNotes, EveryDifferenceOfMoreThanTwoPercentInAUsedValueIsSaid)
{
    int said = 0;
    for (int z = material::FIRST_ELEMENT; z <= material::LAST_ELEMENT; ++z) {
        const auto stored = material::neutron_values({z, 0});
        if (!stored)
            continue;
        const std::string symbol(material::symbol_of({z, 0}));
        SCOPED_TRACE(symbol);
        material::Options o;
        o.density = 1;
        const auto result = material::calculate(symbol, o);
        ASSERT_TRUE(result.ok());
        const material::Material& m = result.value();
        const isotopes::Nuclide* row = isotopes::find(z, 0);
        const std::optional<double> row_b = row && row->b_coh_fm ? std::optional<double>(*row->b_coh_fm) : std::nullopt;
        struct Value {
            const char* name;
            material::StoreField field;
            double used;
            double store;
            std::optional<double> table;
        } values[] = {
            {"b", material::StoreField::b_coh, *m.neutron.b_coh_sum * 10, stored->b_coh * 10, row_b},
            {"σ_inc",
                material::StoreField::sigma_inc,
                *m.neutron.sigma_inc,
                stored->sigma_inc,
                row ? row->sigma_inc_b : std::nullopt},
            {"σ_abs",
                material::StoreField::sigma_abs,
                *m.neutron.sigma_abs,
                stored->sigma_abs,
                row ? row->sigma_abs_b : std::nullopt},
        };
        for (const Value& v : values) {
            SCOPED_TRACE(v.name);
            const bool differs = apart(v.used, v.store) || apart(v.used, v.table);
            if (!differs || slip_noted(z, v.field))
                continue;
            ++said;
            // "b′" for a table's length, "b" for the store's.
            EXPECT_TRUE(warned(m, symbol + ": " + v.name, "which the result uses"))
                << v.used << " against " << v.store << " and " << v.table.value_or(NAN);
        }
    }
    EXPECT_GE(said, 7); // Te, Xe, W, Au; Yb's and Er's σ_abs, Er's b′
    const auto yb = material::calculate("Yb@6.9");
    ASSERT_TRUE(yb.ok());
    EXPECT_TRUE(warned(yb.value(), "Yb: σ_abs from Lynn & Seeger's table at 1.798 Å, 71.92 barn", "34.8 barn"));
    const auto au = material::calculate("Au@19.3");
    ASSERT_TRUE(au.ok());
    EXPECT_TRUE(warned(au.value(), "Au: b 7.63 fm, the store's", "7.9 fm"));
}

// Every element whose stored row is one isotope's says which, and where the
// isotope table has that isotope its row is the store's; the elements
// without a natural composition are all among them.
TEST_F(DataNotes, AStoredRowOfOneIsotopeSaysWhich)
{
    int checked = 0;
    for (int z = material::FIRST_ELEMENT; z <= material::LAST_ELEMENT; ++z) {
        const auto stored = material::neutron_values({z, 0});
        if (!stored)
            continue;
        const std::string symbol(material::symbol_of({z, 0}));
        SCOPED_TRACE(symbol);
        const auto isotopes_of = isotopes::isotopes_of(z);
        const bool natural = std::any_of(isotopes_of.begin(), isotopes_of.end(), [z](int a) {
            const isotopes::Nuclide* n = isotopes::find(z, a);
            return n && n->abundance_percent && *n->abundance_percent > 0;
        });
        // Pa-231 and Th-232 have standard atomic weights though no abundance
        // is tabulated for Pa.
        const bool standard_weight = z == 90 || z == 91;
        material::Options o;
        o.density = 10;
        const auto result = material::calculate(symbol, o);
        ASSERT_TRUE(result.ok());
        std::string note;
        for (const material::Diagnostic& w : result->warnings)
            if (w.message.rfind(symbol + ": the stored neutron values are ", 0) == 0)
                note = w.message;
        EXPECT_EQ(!note.empty(), !natural && !standard_weight) << note;
        if (note.empty())
            continue;
        ++checked;
        const std::size_t dash = note.find('-', symbol.size() + 30);
        ASSERT_NE(dash, std::string::npos);
        const int a = std::stoi(note.substr(dash + 1));
        if (const isotopes::Nuclide* row = isotopes::find(z, a)) {
            EXPECT_NEAR(*row->b_coh_fm, stored->b_coh * 10, 1e-4);
            EXPECT_NEAR(*row->sigma_abs_b, stored->sigma_abs, 1e-3 * stored->sigma_abs);
        }
    }
    EXPECT_EQ(checked, 7); // Tc, Pm, Ra, Np, Pu, Am, Cm
}

// Deuterium's stored weight, twice hydrogen's, moves D2O's results by less
// than 0.1 %: it is listed in the documentation, not said on each result.
TEST_F(DataNotes, ANoteBelowATenthOfAPercentIsNotRepeatedOnResults)
{
    const auto d2o = material::calculate("D2O@1.1044");
    ASSERT_TRUE(d2o.ok());
    EXPECT_FALSE(warned(d2o.value(), "D: the stored atomic weight", ""));
    EXPECT_LT(std::fabs(2 * (2.0158 - 2.0141)) / d2o->molar_mass, 1e-3);
}
