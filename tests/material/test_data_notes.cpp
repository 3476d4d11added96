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
