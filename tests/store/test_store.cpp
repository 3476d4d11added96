/*
 * Checks the element store: the bounds of its arrays, what entries without data read as, and how
 * FixedText pads, trims and cuts. The StoreTest cases share one fill of the global arrays, made
 * before the first of them runs, so a case that changes the store has to fill it again before it
 * ends. The death tests make their failing accesses in child processes, which leaves the arrays of
 * the parent untouched.
 */
#include "data/fill_units.h"
#include "data/tabula_mod.h"

#include <gtest/gtest.h>

#include <string>

using namespace tabula_mod;

namespace {

// The fatal message must name this file and the line of the failing access.
std::string at_line(int line)
{
    return "fatal error at tests/store/test_store\\.cpp:" + std::to_string(line) + ":";
}

class StoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

} // namespace

TEST(StoreDeathTest, IndexOutsideTheBoundsStopsNamingFileAndLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the binary anew for each child and runs this body from its top,
    // so the fill has to stand here.
    fill_element_store();
    // clang-format off
    EXPECT_EXIT(grid_col(0), ::testing::ExitedWithCode(1), at_line(__LINE__) + ".*index 0 .*bounds 1\\.\\.103 of the array grid_col");
    // Each check stays on one line so that __LINE__ is the line of the access.
    EXPECT_EXIT(grid_row(104), ::testing::ExitedWithCode(1), at_line(__LINE__) + ".*index 104 .*grid_row");
    // DEUTERIUM_SLOT is 201, inside the bounds of symbol but past those of mu_cu.
    EXPECT_EXIT(mu_cu(DEUTERIUM_SLOT), ::testing::ExitedWithCode(1), at_line(__LINE__) + ".*index 201 .*mu_cu");
    EXPECT_EXIT(sigma_mo(201), ::testing::ExitedWithCode(1), at_line(__LINE__) + ".*index 201 .*sigma_mo");
    EXPECT_EXIT(symbol(202), ::testing::ExitedWithCode(1), at_line(__LINE__) + ".*index 202 .*bounds 1\\.\\.201 of the array symbol");
    EXPECT_EXIT(weight(-1), ::testing::ExitedWithCode(1), at_line(__LINE__) + ".*index -1 .*weight");
    // clang-format on
}

TEST(StoreDeathTest, AccessBeforeAllocationStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            density.release();
            density(1);
        },
        ::testing::ExitedWithCode(1),
        "density is accessed before it is allocated");
}

TEST_F(StoreTest, BoundsHoldTheirEdges)
{
    EXPECT_EQ(grid_col(1), 1);
    EXPECT_EQ(grid_col(103), 18);
    // 104 to 200 lie inside the 1..201 arrays though no element lives there.
    EXPECT_EQ(symbol(104).view().bytes(), std::string(16, ' '));
    EXPECT_EQ(symbol(DEUTERIUM_SLOT).trimmed().bytes(), "D");
    EXPECT_EQ(name(DEUTERIUM_SLOT).trimmed().bytes(), "Deuterium");
}

TEST_F(StoreTest, EntriesNoTableGivesReadZeroOrBlankAndAreNotGiven)
{
    for (int z = 97; z <= 103; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(density(z), 0.0f);
        EXPECT_FALSE(density.given(z));
        EXPECT_EQ(config(z).view().bytes(), std::string(32, ' '));
        EXPECT_FALSE(config.given(z));
        // The neutron table writes zeros here: given, though they mean no data.
        EXPECT_TRUE(b_coh.given(z));
    }
    EXPECT_FALSE(density.given(DEUTERIUM_SLOT));
    // The value alone cannot tell a missing entry from a written zero: b_coh reads 0 at 84 and is
    // not given, yet is given at 97.
    for (int z : {84, 85, 86, 87, 89}) {
        SCOPED_TRACE(z);
        EXPECT_EQ(b_coh(z), 0.0f);
        EXPECT_FALSE(b_coh.given(z));
        EXPECT_FALSE(sigma_inc.given(z));
        EXPECT_FALSE(sigma_abs.given(z));
    }
    // A written zero is given: astatine's density, helium's incoherent cross-section.
    EXPECT_TRUE(density.given(85));
    EXPECT_TRUE(sigma_inc.given(2));
}

TEST_F(StoreTest, ReallocationGivesFreshContents)
{
    // Contents that survived the reallocation would still read 42 here.
    weight.write(1, 42.0f);
    allocate_store();
    EXPECT_EQ(weight(1), 0.0f);
    EXPECT_FALSE(weight.given(1));
    fill_element_store();
}

TEST(FixedText, PadsTrimsAndCuts)
{
    FixedText<16> t {"H"};
    EXPECT_EQ(t.view().bytes(), "H" + std::string(15, ' '));
    EXPECT_EQ(t.trimmed().bytes(), "H");
    t = "Ar + 3d9 +  4s2";
    EXPECT_EQ(t.trimmed().bytes(), "Ar + 3d9 +  4s2"); // inner blanks stay
    t = "";
    EXPECT_EQ(t.trimmed().bytes(), "");
    // Six characters go into four places: "ef" is dropped without an error.
    FixedText<4> cut {"abcdef"};
    EXPECT_EQ(cut.view().bytes(), "abcd");
}
