// The X-ray probe with xraylib as its source: the mixing rules and the units,
// checked against numbers worked by hand from xraylib's per-element values;
// the edges; what xraylib has no data for; the energies a user writes.

#include "data/fill_units.h"
#include "input/numbers.h"
#include "input/xray_energies.h"
#include "material/material.h"
#include "material/xray.h"
#include "reports/report.h"
#include "xray/element_xray.h"
#include "xray/emission_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using material::Material;
using material::XrayEnergy;
using material::XrayResult;

class XrayProbe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

XrayEnergy kev(double e)
{
    return XrayEnergy {e};
}

Material at(std::string_view formula, std::vector<XrayEnergy> asked)
{
    static std::vector<XrayEnergy> energies;
    energies = material::with_standing_lines(asked);
    material::Options o;
    o.xray_energies = energies;
    auto result = material::calculate(formula, o);
    EXPECT_TRUE(result.ok()) << formula << ": " << (result.ok() ? "" : result.error().text());
    return result.ok() ? result.value() : Material {};
}

void expect_close(const std::optional<double>& actual, double expected, const char* what, double tolerance = 1e-9)
{
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(*actual, expected, std::fabs(expected) * tolerance) << what;
}

// SiO2 at 2.2 g/cm3 and 8.048 keV, from xraylib 4.0.0's per-element values:
//   f′ Si 0.2566389, O 0.0515760; f″ = σ_photo/(2 r_e λ) from CSb_Photo
//   Si 2924.1424, O 291.2571 barn: Si 0.3367894, O 0.0335457;
//   μ/ρ Si 63.584138, O 11.422899 cm2/g; σ Si + 2 O = 3572.834 barn.
// With M = 28.0855 + 2·15.9994 = 60.0843 g/mol, n = 2.2·0.602214076/60.0843
// = 0.02205020 formula units per Å3 and r_e = 2.8179403e-5 Å:
//   SLD = r_e·n·(14.2566389 + 2·8.0515760) = 18.864407 × 10^-6 Å^-2,
//   imaginary r_e·n·(0.3367894 + 2·0.0335457) = 0.2509559 × 10^-6 Å^-2;
//   λ = 12.398420/8.048 = 1.540559 Å, δ = λ²·SLD/2π = 7.1255767e-6,
//   β = 9.4792576e-8, θc = √(2δ) = 3.775070 mrad, Qc = 4√(π·SLD) = 0.03079332;
//   μ/ρ = 0.4674349·63.584138 + 0.5325651·11.422899 = 35.804884 cm2/g.
TEST_F(XrayProbe, SilicaWorkedByHandFromXraylibsElements)
{
    const Material m = at("SiO2@2.2", {kev(8.048)});
    ASSERT_EQ(m.xray.size(), 3u);
    const XrayResult& x = m.xray[2];
    expect_close(x.sld, 18.864407, "SLD", 1e-6);
    expect_close(x.sld_imag, 0.2509559, "imaginary SLD", 1e-6);
    expect_close(x.delta, 7.1255767e-6, "δ", 1e-6);
    expect_close(x.beta, 9.4792576e-8, "β", 1e-6);
    expect_close(x.critical_angle_mrad, 3.775070, "θc", 1e-6);
    expect_close(x.critical_q, 0.03079332, "Qc", 1e-6);
    expect_close(x.mu_over_rho, 35.804884, "μ/ρ", 1e-6);
    expect_close(x.mu, 2.2 * 35.804884, "μ", 1e-6);
    expect_close(x.sigma, 3572.834, "σ", 1e-6);
    expect_close(x.transmission, std::exp(-0.1 * 2.2 * 35.804884), "transmission", 1e-5);
    EXPECT_TRUE(x.edges.empty());
    EXPECT_FALSE(x.unavailable.has_value());
    EXPECT_TRUE(m.unavailable.empty());
    EXPECT_TRUE(m.warnings.empty());
}

// More samples the same way, from xraylib 4.0.0's Fi, CSb_Photo and CS_Total per
// element and the store's weights (H 1.0079, O 15.9994, S 32.06, Cu 63.546,
// Pb 207.2): the electrons Σ n_i (Z_i + f′_i) and Σ n_i f″_i per formula unit
// are given, the rest follows as for silica above.
TEST_F(XrayProbe, MoreSamplesWorkedByHand)
{
    struct Case {
        const char* formula;
        double keV;
        double electrons, absorbing; // per formula unit
        double sld, sld_imag, delta, beta, mu_over_rho;
    } cases[] = {
        // H2O, M 18.0152, 0.99705 g/cm3, at 30 keV.
        {"H2O@0.99705", 30, 10.0017109, 0.00187234, 9.39366, 0.00175851, 2.553555e-07, 4.780299e-11, 0.3755949},
        // CuSO4·5H2O, M 249.6796, 2.286 g/cm3, at 60 keV.
        {"CuSO4·5H2O@2.286", 60, 127.034759, 0.135479, 19.73779, 0.02104976, 1.34137e-07, 1.430531e-10, 0.5805308},
        // Pb, 11.34 g/cm3, at 17.48 keV (between its L3 and L2 edges).
        {"Pb@11.34", 17.48, 78.5787568, 10.1886, 72.98123, 9.462804, 5.843608e-06, 7.576869e-07, 121.1967},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const XrayResult x = at(c.formula, {kev(c.keV)}).xray[2];
        expect_close(x.sld, c.sld, "SLD", 1e-6);
        expect_close(x.sld_imag, c.sld_imag, "imaginary SLD", 1e-5);
        expect_close(x.delta, c.delta, "δ", 1e-5);
        expect_close(x.beta, c.beta, "β", 1e-5);
        expect_close(x.mu_over_rho, c.mu_over_rho, "μ/ρ", 1e-6);
        // The SLDs are r_e times the electrons per Å3.
        ASSERT_TRUE(x.sld && x.sld_imag);
        EXPECT_NEAR(*x.sld / c.electrons, *x.sld_imag / c.absorbing, 1e-5 * *x.sld / c.electrons);
    }
}

// The imaginary SLD and β are positive for an absorber at every energy, and
// a formula's values are its atoms' whatever the count: Fe3 at Fe's density
// is Fe, with three atoms to the formula unit.
TEST_F(XrayProbe, SignsAndCountsHoldAcrossEnergies)
{
    for (double e : {1.0, 5.0, 8.048, 20.0, 100.0}) {
        SCOPED_TRACE(e);
        const XrayResult fe = at("Fe@7.874", {kev(e)}).xray[2];
        const XrayResult fe3 = at("Fe3@7.874", {kev(e)}).xray[2];
        ASSERT_TRUE(fe.sld_imag && fe.beta && fe.sld && fe.mu && fe.sigma);
        EXPECT_GT(*fe.sld_imag, 0);
        EXPECT_GT(*fe.beta, 0);
        EXPECT_GT(*fe.sld, 0);
        expect_close(fe3.sld, *fe.sld, "SLD of Fe3", 1e-12);
        expect_close(fe3.beta, *fe.beta, "β of Fe3", 1e-12);
        expect_close(fe3.mu_over_rho, *fe.mu_over_rho, "μ/ρ of Fe3", 1e-12);
        expect_close(fe3.sigma, 3 * *fe.sigma, "σ of Fe3", 1e-12);
        // By the optical theorem 4πβ/λ is the photoabsorption part of μ:
        // nearly all of it at 1 keV, a small part at 100 keV where Compton
        // scattering takes over. Within 1 %, the two tables' agreement.
        const double lambda_cm = material::HC_KEV_A / e * 1e-8;
        const double absorbed = *fe.beta * 4 * M_PI / lambda_cm / *fe.mu;
        EXPECT_LT(absorbed, 1.01);
        EXPECT_GT(absorbed, e <= 20 ? 0.9 : 0.05);
    }
}

// Deuterium scatters X-rays per atom as hydrogen: same SLD per molecule,
// μ/ρ scaled by the masses.
TEST_F(XrayProbe, AnIsotopeTakesItsElementsScatteringFactors)
{
    const XrayResult h = at("H2O@1", {kev(12)}).xray[2];
    const XrayResult d = at("D2O@1.1044", {kev(12)}).xray[2];
    // Per formula unit the two are alike, so the SLDs go as ρ/M.
    const double per_unit = (1.1044 / 20.0276) / (1.0 / 18.0152);
    ASSERT_TRUE(h.sld && d.sld);
    EXPECT_NEAR(*d.sld / *h.sld, per_unit, 2e-3);
    EXPECT_EQ(h.sigma, d.sigma);
}

// The edges of the sample's elements within 10 % are named, and an energy
// within 50 eV of one, or where xraylib's f′ is smeared across it, is warned
// about under the energy.
TEST_F(XrayProbe, EdgesNearTheEnergyAreNamed)
{
    struct Case {
        const char* formula;
        double energy;
        std::vector<std::string> edges;
        bool warned;
    } cases[] = {
        {"Fe@7.874", 7.1, {"Fe K 7.112 keV"}, true},
        {"Fe@7.874", 7.2, {"Fe K 7.112 keV"}, false},
        {"Fe@7.874", 7.05, {"Fe K 7.112 keV"}, true}, // 62 eV below: smeared
        {"Fe@7.874", 6.95, {"Fe K 7.112 keV"}, true}, // 162 eV below
        {"Fe@7.874", 6.8, {"Fe K 7.112 keV"}, false}, // 4.4 % below
        {"ZrO2@5.68", 17.4793, {"Zr K 17.9976 keV"}, false}, // zirconia at Mo Kα
        {"NiO@6.67", 8.0478, {"Ni K 8.3328 keV"}, false}, // nickel at Cu Kα
        {"Fe@7.874", 8.048, {}, false},
        {"Pb@11.34", 13.0, {"Pb L3 13.0352 keV"}, true},
        {"Pb@11.34", 15.5, {"Pb L2 15.2 keV", "Pb L1 15.8608 keV"}, false},
        {"Pb@11.34", 15.85, {"Pb L2 15.2 keV", "Pb L1 15.8608 keV"}, true},
        {"PbFe2@10", 14.0, {"Pb L3 13.0352 keV", "Pb L2 15.2 keV"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(c.energy));
        const Material m = at(c.formula, {kev(c.energy)});
        std::vector<std::string> names;
        for (const material::XrayEdge& edge : m.xray[2].edges)
            names.push_back(material::edge_name(edge));
        EXPECT_EQ(names, c.edges);
        EXPECT_EQ(m.xray[2].near_edge.has_value(), c.warned);
        const bool in_warnings = std::any_of(m.warnings.begin(), m.warnings.end(), [](const material::Diagnostic& w) {
            return w.field == material::Field::energy && w.message.find("eV ") != std::string::npos;
        });
        EXPECT_EQ(in_warnings, c.warned);
    }
    // The standing lines warn too: Cu Kα1 lies 4 eV below europium's L1 edge.
    const Material eu = at("Eu2O3@7.4", {});
    ASSERT_TRUE(eu.xray[0].near_edge.has_value());
    EXPECT_EQ(eu.xray[0].near_edge->probe, "cu_ka");
    EXPECT_NE(eu.xray[0].near_edge->message.find("Cu Kα lies 4.2 eV below Eu L1 8.052 keV"), std::string::npos)
        << eu.xray[0].near_edge->message;
    EXPECT_FALSE(eu.xray[1].near_edge.has_value());
    // μ/ρ jumps across the K edge: below it the K shell cannot be ionized.
    EXPECT_GT(*at("Fe@7.874", {kev(7.2)}).xray[2].mu_over_rho, 5 * *at("Fe@7.874", {kev(7.1)}).xray[2].mu_over_rho);
}

// β and the imaginary SLD are the photoabsorption's, sharp at the edge and
// consistent with μ: at Fe's K edge within 1 % of μ_photo·λ/4π from
// python3-xraylib 4.0.0's CS_Photo (×7.874 g/cm3), where Fii's f″ would give
// 3.4 times as much 62 eV below the edge.
TEST_F(XrayProbe, BetaIsThePhotoabsorptionsAtAnEdge)
{
    const struct {
        double keV;
        double beta;
    } cases[] = {{7.05, 5.8026317e-7}, {7.102, 5.6428158e-7}, {7.2, 4.2505107e-6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keV);
        const XrayResult x = at("Fe@7.874", {kev(c.keV)}).xray[2];
        expect_close(x.beta, c.beta, "β", 0.01);
        ASSERT_TRUE(x.sld_imag && x.beta);
        // β = λ²·SLD″/2π, λ in Å.
        const double lambda = material::HC_KEV_A / c.keV;
        EXPECT_NEAR(*x.beta, lambda * lambda * *x.sld_imag * 1e-6 / (2 * M_PI), 1e-9 * *x.beta);
    }
}

// Where xraylib has no data the value is named unavailable, never 0 and never
// extrapolated: beyond californium, and above the attenuation tables' top
// (f′ and f″ go on to 10 MeV there).
TEST_F(XrayProbe, WhatXraylibLacksIsUnavailable)
{
    const Material es = at("Es2O3@8", {kev(20)});
    for (const XrayResult& x : es.xray) {
        SCOPED_TRACE(material::energy_label(x.energy));
        EXPECT_FALSE(x.mu_over_rho || x.sigma || x.sld || x.sld_imag || x.delta || x.beta || x.critical_q);
        ASSERT_TRUE(x.unavailable.has_value());
        EXPECT_NE(x.unavailable->message.find("Es (Z 99)"), std::string::npos) << x.unavailable->message;
        EXPECT_EQ(x.unavailable->message.find("O (Z 8)"), std::string::npos) << x.unavailable->message;
    }
    // What the same elements lack is said once.
    EXPECT_NE(
        es.xray[2].unavailable->message.find("xraylib gives no mass attenuation coefficient, cross-section, f′ or "
                                             "f″ at 20 keV for Es (Z 99)"),
        std::string::npos)
        << es.xray[2].unavailable->message;
    const Material cf = at("Cf@15.1", {kev(20)});
    EXPECT_TRUE(cf.xray[2].sld.has_value());

    const Material high = at("Pb@11.34", {kev(5000)});
    const XrayResult& x = high.xray[2];
    EXPECT_FALSE(x.mu_over_rho.has_value());
    EXPECT_FALSE(x.transmission.has_value());
    EXPECT_TRUE(x.sld.has_value());
    // Far below 1 keV the index is not near 1: no critical angle then.
    const XrayResult soft = at("H2O@1", {kev(0.01)}).xray[2];
    EXPECT_GT(*soft.delta, material::MAX_SMALL_ANGLE_DELTA);
    EXPECT_FALSE(soft.critical_angle_mrad || soft.critical_q);
    ASSERT_TRUE(x.unavailable.has_value());
    EXPECT_EQ(x.unavailable->probe, "5000 keV");
    EXPECT_NE(x.unavailable->message.find(
                  "xraylib gives no mass attenuation coefficient or cross-section at 5000 keV for Pb (Z 82)"),
        std::string::npos)
        << x.unavailable->message;
}

// The two standing lines are xraylib's Kα1 energies.
TEST(XrayLines, CuAndMoKAlphaAreXraylibsKAlpha1)
{
    EXPECT_EQ(xray::line_energy_kev(29, "Ka1"), material::CU_KA.keV);
    EXPECT_EQ(xray::line_energy_kev(42, "Ka1"), material::MO_KA.keV);
}

TEST_F(XrayProbe, EnergiesAreReadInTheFormsAUserWritesThemAndFaultsAtTheirColumn)
{
    const auto energies = material::read_energies(" 12.4, 8048 eV ,Cu-Ka1, ag-ka1,Cu-Ka");
    ASSERT_TRUE(energies.ok()) << energies.error().text();
    ASSERT_EQ(energies->size(), 5u);
    EXPECT_EQ((*energies)[0].keV, 12.4);
    EXPECT_EQ((*energies)[1].keV, 8.048);
    EXPECT_EQ(material::line_name((*energies)[2]), "Cu-Ka1");
    EXPECT_EQ((*energies)[2].keV, material::CU_KA.keV);
    EXPECT_EQ(material::energy_label((*energies)[3]), "Ag-Ka1, " + material::shortest((*energies)[3].keV) + " keV");
    EXPECT_EQ(material::line_name((*energies)[4]), "Cu-Ka");
    EXPECT_LT((*energies)[4].keV, material::CU_KA.keV);
    EXPECT_TRUE(material::read_energies("  ")->empty());
    const auto twice = material::with_standing_lines(*material::read_energies("20, 8048 eV, 20 keV, 8.048"));
    ASSERT_EQ(twice.size(), 4u);
    EXPECT_EQ(twice[2].keV, 20.0);
    EXPECT_EQ(twice[3].keV, 8.048);

    struct Case {
        const char* text;
        std::size_t column;
    } bad[] = {{"0", 1},
        {"-1", 1},
        {"nan", 1},
        {"1e9", 1},
        {"abc", 1},
        {"Cu-Kz", 4},
        {"Xx-Ka1", 1},
        {"12, 0", 5},
        {"12,", 4},
        {"5 MeV", 3}};
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text);
        const auto r = material::read_energies(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().field, material::Field::energy);
        EXPECT_EQ(r.error().column, c.column) << r.error().message;
        EXPECT_FALSE(r.error().fix.empty());
    }
}

} // namespace

// A source that cannot be loaded: its reason is the cause of every X-ray
// value missing, said once on the sheet, not as each element lacking each value.
TEST_F(XrayProbe, ASourceThatCannotBeLoadedIsSaidAsTheCause)
{
    class Missing final : public material::XraySource {
    public:
        std::string problem() const override { return "X-ray values need xraylib, which cannot be loaded (test)"; }
        std::optional<double> mass_attenuation(int, double) const override { return 1.0; }
        std::optional<double> cross_section(int, double) const override { return 1.0; }
    } missing;
    static const std::vector<XrayEnergy> energies = material::with_standing_lines({kev(50.2)});
    material::Options o;
    o.xray_energies = energies;
    o.xray_source = &missing;
    auto result = material::calculate("Gd2O3@7.4", o);
    ASSERT_TRUE(result.ok());
    const Material& m = result.value();
    ASSERT_EQ(m.xray.size(), 3u);
    for (const XrayResult& x : m.xray) {
        SCOPED_TRACE(material::energy_label(x.energy));
        EXPECT_FALSE(x.answered);
        EXPECT_FALSE(x.mu || x.transmission || x.sld);
        EXPECT_TRUE(x.edges.empty());
        ASSERT_TRUE(x.unavailable.has_value());
        EXPECT_EQ(x.unavailable->message, missing.problem());
    }
    const std::string sheet = material::text_sheet(m);
    EXPECT_NE(sheet.find("\nUnknown:\n  - " + missing.problem() + "\n\n"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("absorption edges within 10 %        none"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("absorption edges within 10 %        unknown"), std::string::npos) << sheet;
}
