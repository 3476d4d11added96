#include "ncrystal/card.h"
#include "ncrystal/card_match.h"

#include <gtest/gtest.h>

namespace {

// Without libNCrystal a card is refused with what to install, and no card
// matches a formula.
TEST(NcrystalAbsent, SetUpSaysWhatToInstall)
{
    auto problem = ncrystal::ncrystal_problem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("libncrystal1"), std::string::npos) << *problem;
    EXPECT_EQ(ncrystal::ncrystal_version(), std::nullopt);
    auto made = ncrystal::set_up("Al_sg225.ncmat");
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().kind, ncrystal::SetUpFailure::Kind::library_missing);
    EXPECT_TRUE(ncrystal::cards_for({{"Al", 1}}).empty());
}

} // namespace
