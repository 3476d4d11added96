#include "ncrystal/card.h"

#include "mapped_library.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Linking the library maps nothing; the first card does, and loads NCrystal.
TEST(NcrystalLazyLoad, NcrystalArrivesWithTheFirstCard)
{
    ASSERT_TRUE(std::ifstream("/proc/self/maps").good());
    EXPECT_FALSE(library_mapped("libNCrystal.so"));
    auto made = ncrystal::set_up("V_sg229.ncmat");
    EXPECT_TRUE(made.ok());
    EXPECT_TRUE(library_mapped("libNCrystal.so"));
    EXPECT_EQ(ncrystal::ncrystal_problem(), std::nullopt);
    ASSERT_TRUE(ncrystal::ncrystal_version().has_value());
    EXPECT_EQ(ncrystal::ncrystal_version()->front(), '3');
}

} // namespace
