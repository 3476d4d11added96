#include "xray/element_xray.h"
#include "xray/emission_line.h"
#include "xray/energy.h"

#include <gtest/gtest.h>

// Built against a library that looks for a soname no system has: what a
// program meets on a machine without xraylib.

namespace {

TEST(XraylibAbsent, ValuesAreMissingAndTheReasonSaysWhatToInstall)
{
    auto problem = xray::xraylib_problem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("libxrl11"), std::string::npos) << *problem;
    EXPECT_EQ(problem->find('\n'), std::string::npos);
    EXPECT_EQ(xray::xraylib_problem(), problem); // asked again, the same line

    EXPECT_EQ(xray::mu_over_rho_cm2_per_g(26, 8.048), std::nullopt);
    EXPECT_EQ(xray::anomalous_f1(14, 8.048), std::nullopt);
    EXPECT_EQ(xray::atomic_weight(26), std::nullopt);
    EXPECT_TRUE(xray::absorption_edges(26).empty());
    EXPECT_EQ(xray::line_energy_kev(29, "Ka1"), std::nullopt);
}

TEST(XraylibAbsent, NumbersStillReadButLinesNeedXraylib)
{
    auto number = xray::parse_energy("12.4 keV");
    ASSERT_TRUE(number);
    EXPECT_DOUBLE_EQ(number->kev, 12.4);

    auto line = xray::parse_energy("Cu-Ka1");
    ASSERT_FALSE(line);
    const auto& error = line.error();
    EXPECT_EQ(error.fault, xray::EnergyFault::NoXraylib);
    EXPECT_NE(error.what.find("libxrl11"), std::string::npos) << error.what;
    EXPECT_NE(error.fix.find("keV"), std::string::npos);
}

} // namespace
