#include "xray/energy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Atomic numbers of the elements whose lines the cases read.
constexpr int Z_Cr = 24, Z_Cu = 29, Z_Ga = 31, Z_Mo = 42, Z_Ag = 47, Z_W = 74;

TEST(Energy, ReadsNumbersAndLines)
{
    struct Case {
        std::string_view text;
        double kev;
        std::string_view name;
        int z = 0;
        std::string_view line = {};
    } cases[] = {
        {"12.4", 12.4, ""},
        {"12.4keV", 12.4, ""},
        {" 12.4 keV ", 12.4, ""},
        {"12.4 KEV", 12.4, ""},
        {"8048 eV", 8.048, ""},
        {"8048eV", 8.048, ""},
        {"+5", 5, ""},
        {"1e1", 10, ""},
        {".5", 0.5, ""},
        {"10000", 10000, ""},
        {"1 eV", 0.001, ""},
        // LineEnergy of xraylib 4.0.0; Cu-Ka is the rate-weighted Kα (see emission_line.h).
        {"Cu-Ka1", 8.0478, "Cu-Ka1", Z_Cu, "Ka1"},
        {"cu-KA1", 8.0478, "Cu-Ka1", Z_Cu, "Ka1"},
        {"Mo-Ka1", 17.4793, "Mo-Ka1", Z_Mo, "Ka1"},
        {"Ag-Ka1", 22.1629, "Ag-Ka1", Z_Ag, "Ka1"},
        {"Ga-Ka1", 9.2517, "Ga-Ka1", Z_Ga, "Ka1"},
        {"Cr-Ka1", 5.4147, "Cr-Ka1", Z_Cr, "Ka1"},
        {"W-La1", 8.3976, "W-La1", Z_W, "La1"},
        {"Cu-Ka", 8.04105061567418, "Cu-Ka", Z_Cu, "Ka"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = xray::parse_energy(c.text);
        ASSERT_TRUE(parsed) << xray::describe(parsed.error());
        EXPECT_DOUBLE_EQ(parsed->kev, c.kev);
        EXPECT_EQ(parsed->name, c.name);
        EXPECT_EQ(parsed->z, c.z);
        EXPECT_EQ(parsed->line, c.line);
    }
}

// An energy in whole eV is the same double as the same energy written in
// keV: "8048 eV" and "8.048" give one line of the report, not two a bit apart.
// Dividing by 1000 gives it; multiplying by 0.001, itself inexact, does not
// for about one integer in eight.
TEST(Energy, WholeElectronVoltsAreTheSameDoubleAsTheirKeV)
{
    for (int ev = 1; ev <= 20000; ++ev) {
        const std::string kev_text = std::to_string(ev / 1000) + "."
            + std::string(3 - std::to_string(ev % 1000).size(), '0') + std::to_string(ev % 1000);
        const auto in_ev = xray::parse_energy(std::to_string(ev) + " eV");
        const auto in_kev = xray::parse_energy(kev_text);
        ASSERT_TRUE(in_ev && in_kev) << ev;
        ASSERT_EQ(in_ev->kev, in_kev->kev) << ev << " eV against " << kev_text;
    }
}

TEST(Energy, BadEnergiesSayWhatWhereAndWhatToWrite)
{
    using xray::EnergyFault;
    struct Case {
        std::string_view text;
        EnergyFault fault;
        std::size_t column;
    } cases[] = {
        {"", EnergyFault::Empty, 1},
        {"   ", EnergyFault::Empty, 1},
        {"0", EnergyFault::NotPositive, 1},
        {"-1", EnergyFault::NotPositive, 1},
        {"-0", EnergyFault::NotPositive, 1},
        {"nan", EnergyFault::NotFinite, 1},
        {"inf", EnergyFault::NotFinite, 1},
        {"1e9", EnergyFault::OutOfRange, 1},
        {"1e999", EnergyFault::OutOfRange, 1},
        {"10001", EnergyFault::OutOfRange, 1},
        {"0.5 eV", EnergyFault::OutOfRange, 1},
        {"abc", EnergyFault::NotAnEnergy, 1},
        {"Cu", EnergyFault::NotAnEnergy, 1},
        {"Cu Ka1", EnergyFault::NotAnEnergy, 1},
        {"12.4 MeV", EnergyFault::UnknownUnit, 6},
        {"12,4", EnergyFault::UnknownUnit, 3},
        {"  12 kev2", EnergyFault::UnknownUnit, 6},
        {"Cu-Kz", EnergyFault::UnknownLine, 4},
        {"Cu-", EnergyFault::UnknownLine, 4},
        {"Xx-Ka1", EnergyFault::UnknownElement, 1},
        {"H-Ka1", EnergyFault::NoSuchLine, 1},
        {"Es-Ka1", EnergyFault::NoSuchLine, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = xray::parse_energy(c.text);
        ASSERT_FALSE(parsed);
        const auto& error = parsed.error();
        EXPECT_EQ(error.fault, c.fault);
        EXPECT_EQ(error.column, c.column);
        std::string line = xray::describe(error);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_FALSE(error.what.empty());
        // What to write instead: the accepted forms, or for a line the names.
        EXPECT_NE(error.fix.find(c.fault == EnergyFault::UnknownLine ? "Ka1" : "8048 eV"), std::string::npos) << line;
    }
    // Einsteinium has lines in xraylib, but no cross-sections: the reason says so.
    auto einsteinium = xray::parse_energy("Es-Ka1");
    ASSERT_FALSE(einsteinium);
    EXPECT_NE(einsteinium.error().what.find("californium"), std::string::npos);
}

} // namespace
