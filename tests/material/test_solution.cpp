// Solutions and buffers: densities from ideal mixing worked by hand from the
// apparent molar volume of NaCl and the waters' densities, the SLD a
// buffer's solutes add, and the bad solutions as one table.

#include "data/fill_units.h"
#include "material/buffer.h"
#include "material/material.h"

#include <gtest/gtest.h>

namespace {

class Solution : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

// The store's weights (g/mol) and b (10^-12 cm); NaCl fills 16.6 cm3/mol.
constexpr double mNaCl = 22.98977 + 35.453;
constexpr double bNa = 0.363, bCl = 0.95770;
constexpr double vNaCl = 16.6;
constexpr double AVOGADRO = 6.02214076e23;

} // namespace

TEST_F(Solution, DensitiesFollowIdealMixingWorkedByHand)
{
    struct Case {
        const char* text;
        double mass_g, volume_cm3;
    } cases[] = {
        // A litre: the salt's 16.6 cm3, the rest water at 0.99705 g/cm3.
        {"1M NaCl // H2O", mNaCl + (1000 - vNaCl) * 0.99705, 1000},
        {"150mM NaCl // D2O", 0.15 * mNaCl + (1000 - 0.15 * vNaCl) * 1.1044, 1000},
        // 5 g of salt in 50 mL of D2O: the salt's moles fill 16.6 cm3 each.
        {"5g NaCl // 50mL D2O", 5 + 50 * 1.1044, 50 + 5 / mNaCl * vNaCl},
        // An '@' density gives the solute's volume instead.
        {"500mg NaCl@2.165 // 10mL H2O", 0.5 + 10 * 0.99705, 10 + 0.5 / 2.165},
        {"100mM C12H22O11 // H2O@0.998", 0.1 * 342.2992 + (1000 - 0.1 * 211.3) * 0.998, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = material::calculate(c.text);
        ASSERT_TRUE(m.ok()) << m.error().text();
        EXPECT_NEAR(m->density, c.mass_g / c.volume_cm3, 2e-5);
        EXPECT_EQ(m->density_source, material::DensitySource::mixture);
        EXPECT_FALSE(m->warnings.empty());
    }
}

TEST_F(Solution, ABufferAddsItsSolutesToTheSolvent)
{
    auto buffer = material::parse_buffer("150mM NaCl", {});
    ASSERT_TRUE(buffer.ok());
    EXPECT_NEAR(buffer->water_share, 1 - 0.15 * vNaCl / 1000, 1e-12);
    EXPECT_NEAR(buffer->solute_sld, 0.15 * AVOGADRO / 1000 * (bNa + bCl) * 1e-22, 1e-9);

    material::Options o;
    o.buffer = "150mM NaCl";
    auto m = material::calculate("C6H7Hx5O6@1.54", o);
    ASSERT_TRUE(m.ok());
    const material::Waters& w = m->contrast.waters;
    for (const material::ContrastPoint& p : m->contrast.points)
        EXPECT_NEAR(p.solvent_sld, material::solvent_sld(p.d2o_volume_fraction, w), 1e-12);
    EXPECT_NEAR(
        *material::sld_in_solvent(*m, *m->contrast.match, 1, w), material::solvent_sld(*m->contrast.match, w), 1e-12);
    EXPECT_EQ(m->d2o_match.d2o_volume_fraction, m->contrast.match);
}

TEST_F(Solution, BadSolutionsNameTheirColumn)
{
    struct Case {
        const char* text;
        std::size_t column;
        const char* says;
    } cases[] = {
        {"150mM Xx // D2O", 7, "unknown symbol 'Xx'"},
        {"150mM C4H11NO3 // D2O", 7, "give its density after @"},
        {"5g NaCl // D2O", 12, "needs its volume"},
        {"150mM NaCl // 1L D2O", 15, "takes the rest of the litre"},
        {"150mM NaCl // 5g KCl // D2O", 15, "every solute of a solution by concentration"},
        {"5g NaCl // 150mM KCl // 1L D2O", 12, "masses or volumes"},
        {"0mM NaCl // D2O", 1, "greater than 0"},
        {"40M NaCl@2.165 // D2O", 1, "fill more than the litre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = material::calculate(c.text);
        ASSERT_FALSE(m.ok());
        EXPECT_EQ(m.error().column, c.column) << m.error().text();
        EXPECT_NE(m.error().message.find(c.says), std::string::npos) << m.error().text();
    }
}
