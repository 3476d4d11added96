#include "xray/element_xray.h"
#include "xray/energy.h"

#include "mapped_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Whether the process has xraylib mapped, as the kernel reports it.
bool xraylib_mapped()
{
    return library_mapped("libxrl.so");
}

// Linking the library maps nothing; reading a number needs no xraylib either;
// the first value does, and loads it.
TEST(XrayLazyLoad, XraylibArrivesWithTheFirstValue)
{
    ASSERT_TRUE(std::ifstream("/proc/self/maps").good());
    EXPECT_FALSE(xraylib_mapped());
    auto energy = xray::parse_energy("8048 eV");
    ASSERT_TRUE(energy);
    EXPECT_FALSE(xraylib_mapped());

    auto mu = xray::mu_over_rho_cm2_per_g(26, energy->kev);
    EXPECT_TRUE(mu.has_value());
    EXPECT_EQ(xray::xraylib_problem(), std::nullopt);
    EXPECT_TRUE(xraylib_mapped());
}

} // namespace
