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
    fill_element_store();
    // clang-format off
    EXPECT_EXIT(grid_col(0), ::testing::ExitedWithCode(1), at_line(__LINE__) + ".*index 0 .*bounds 1\\.\\.103 of the array grid_col");
    EXPECT_EXIT(grid_row(104), ::testing::ExitedWithCode(1), at_line(__LINE__) + ".*index 104 .*grid_row");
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
        ::testing::ExitedWithCode(1), "density is accessed before it is allocated");
}

TEST_F(StoreTest, BoundsHoldTheirEdges)
{
    EXPECT_NO_FATAL_FAILURE(grid_col(1));
    EXPECT_NO_FATAL_FAILURE(grid_col(103));
    // 104 to 200 lie inside the 1..201 arrays though no element lives there.
    EXPECT_EQ(symbol(104).view(), std::string(16, ' '));
    EXPECT_EQ(symbol(DEUTERIUM_SLOT).trimmed(), "D");
    EXPECT_EQ(name(DEUTERIUM_SLOT).trimmed(), "Deuterium");
}

TEST_F(StoreTest, LayoutConstantsAfterStartUp)
{
    EXPECT_EQ(hit_half_height, 0.03f);
    EXPECT_EQ(hit_half_width, 0.02f);
    EXPECT_EQ(row_pitch, 0.1f);
    EXPECT_EQ(col_pitch, 0.05f);
}

TEST_F(StoreTest, EntriesNoUnitWritesReadZeroOrBlank)
{
    for (int z = 97; z <= 103; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(density(z), 0.0f);
        EXPECT_EQ(config(z).view(), std::string(32, ' '));
    }
    EXPECT_EQ(density(DEUTERIUM_SLOT), 0.0f);
    for (int z : {84, 85, 86, 87, 89})
        EXPECT_EQ(b_coh(z), 0.0f) << z;
}

TEST_F(StoreTest, ReallocationGivesFreshContents)
{
    weight.write(1, 42.0f);
    allocate_store();
    EXPECT_EQ(weight(1), 0.0f);
    fill_element_store();
}

TEST(FixedText, PadsTrimsAndCuts)
{
    FixedText<16> t {"H"};
    EXPECT_EQ(t.view(), "H" + std::string(15, ' '));
    EXPECT_EQ(t.trimmed(), "H");
    t = "Ar + 3d9 +  4s2";
    EXPECT_EQ(t.trimmed(), "Ar + 3d9 +  4s2"); // inner blanks stay
    t = "";
    EXPECT_EQ(t.trimmed(), "");
    FixedText<4> cut {"abcdef"};
    EXPECT_EQ(cut.view(), "abcd");
}
