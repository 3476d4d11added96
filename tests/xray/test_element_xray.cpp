#include "xray/element_xray.h"
#include "xray/emission_line.h"
#include "xray/mixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

// The reference numbers come from python3-xraylib 4.0.0 (the same database as
// libxrl11), each worked out by the call named beside it; what can be wrong
// here is which function, which unit and which sign, not xraylib.

namespace {

constexpr double tight = 1e-9; // relative: the same function of the same database

void expect_near_relative(std::optional<double> got, double want, double relative)
{
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(*got, want, std::abs(want) * relative);
}

TEST(ElementXray, ValuesAgainstXraylib)
{
    ASSERT_EQ(xray::xraylib_problem(), std::nullopt);
    struct Case {
        const char* what; // the python call
        std::optional<double> got;
        double want;
    } cases[] = {
        {"CS_Total(26, 8.048)", xray::mu_over_rho_cm2_per_g(26, 8.048), 301.04729854676157},
        {"CS_Total(82, 17.4793)", xray::mu_over_rho_cm2_per_g(82, 17.4793), 121.20889623306961},
        {"CS_Total(1, 8.048)", xray::mu_over_rho_cm2_per_g(1, 8.048), 0.3912140551523256},
        {"CS_Total(98, 20.0)", xray::mu_over_rho_cm2_per_g(98, 20.0), 85.76380708418841},
        {"CSb_Total(26, 8.048)", xray::cross_section_barn_per_atom(26, 8.048), 27919.457239829444},
        {"CSb_Total(14, 8.048)", xray::cross_section_barn_per_atom(14, 8.048), 2965.8527782488063},
        {"Fi(14, 8.048)", xray::anomalous_f1(14, 8.048), 0.2566389396030456},
        {"Fi(26, 8.048)", xray::anomalous_f1(26, 8.048), -1.1055467157283618},
        {"Fi(92, 17.4793)", xray::anomalous_f1(92, 17.4793), -10.028809899261272},
        {"Fii(14, 8.048)", xray::anomalous_f2(14, 8.048), -0.33625140002382164},
        {"Fii(26, 8.048)", xray::anomalous_f2(26, 8.048), -3.191486259546239},
        {"Fii(92, 17.4793)", xray::anomalous_f2(92, 17.4793), -9.560658032236395},
        {"AtomicWeight(26)", xray::atomic_weight(26), 55.85},
        {"AtomicWeight(98)", xray::atomic_weight(98), 251.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_near_relative(c.got, c.want, tight);
    }
}

// σ = (μ/ρ) A / N_A for every element: the two attenuation functions and the
// atomic weight are one set of units (N_A = 0.602214 × 10^24 /mol, σ in barn).
TEST(ElementXray, CrossSectionIsMassAttenuationTimesAtomicMass)
{
    for (double energy : {1.0, 8.048, 17.4793, 100.0})
        for (int z = 1; z <= xray::MAX_Z; ++z) {
            SCOPED_TRACE(testing::Message() << "Z " << z << " at " << energy << " keV");
            auto mu = xray::mu_over_rho_cm2_per_g(z, energy);
            auto sigma = xray::cross_section_barn_per_atom(z, energy);
            auto weight = xray::atomic_weight(z);
            ASSERT_TRUE(mu && sigma && weight);
            EXPECT_GT(*mu, 0);
            EXPECT_NEAR(*sigma, *mu * *weight / 0.602214, *sigma * 1e-5);
        }
}

// Away from edges and for a photoabsorber, the optical theorem ties −f″ to
// the absorption: σ_a = 2 r_e λ (−f″). At Cu Kα photoabsorption is nearly all
// of Si's and Fe's attenuation, so −f″ must come out positive and within a
// few per cent of the total: a wrong sign or unit in f″ cannot pass.
TEST(ElementXray, ImaginaryFactorMatchesAbsorption)
{
    constexpr double r_e_cm = 2.8179403e-13;
    constexpr double hc_kev_cm = 12.398419843e-8;
    const double energy = 8.048;
    for (int z : {14, 26}) {
        SCOPED_TRACE(z);
        auto f2 = xray::anomalous_f2(z, energy);
        auto sigma = xray::cross_section_barn_per_atom(z, energy);
        ASSERT_TRUE(f2 && sigma);
        EXPECT_LT(*f2, 0);
        double absorption_barn = 2 * r_e_cm * (hc_kev_cm / energy) * -*f2 * 1e24;
        EXPECT_NEAR(absorption_barn, *sigma, *sigma * 0.05);
    }
}

TEST(ElementXray, NothingWithoutData)
{
    for (int z : {0, -1, 99, 103, 200}) {
        SCOPED_TRACE(z);
        EXPECT_EQ(xray::mu_over_rho_cm2_per_g(z, 8.048), std::nullopt);
        EXPECT_EQ(xray::cross_section_barn_per_atom(z, 8.048), std::nullopt);
        EXPECT_EQ(xray::anomalous_f1(z, 8.048), std::nullopt);
        EXPECT_EQ(xray::anomalous_f2(z, 8.048), std::nullopt);
        EXPECT_EQ(xray::atomic_weight(z), std::nullopt);
        EXPECT_TRUE(xray::absorption_edges(z).empty());
        EXPECT_EQ(xray::line_energy_kev(z, "La1"), std::nullopt);
    }
    // Outside the attenuation table (0.1 to 800 keV) there is no μ/ρ, though
    // the wider table of f′ and f″ still answers at 900 keV.
    for (double energy : {0.0, -1.0, 0.05, 900.0, 1e9, std::nan("")}) {
        SCOPED_TRACE(energy);
        EXPECT_EQ(xray::mu_over_rho_cm2_per_g(26, energy), std::nullopt);
        EXPECT_EQ(xray::cross_section_barn_per_atom(26, energy), std::nullopt);
    }
    EXPECT_TRUE(xray::anomalous_f1(26, 900.0).has_value());
    EXPECT_EQ(xray::anomalous_f1(26, 0.0), std::nullopt);
    EXPECT_EQ(xray::anomalous_f2(26, 1e7), std::nullopt);
    EXPECT_EQ(xray::line_energy_kev(1, "Ka1"), std::nullopt); // hydrogen has no K line
}

TEST(ElementXray, XraylibErrorsPrintNothing)
{
    testing::internal::CaptureStderr();
    (void)xray::mu_over_rho_cm2_per_g(26, 0.001);
    (void)xray::anomalous_f1(26, -1);
    (void)xray::line_energy_kev(1, "Ka1");
    (void)xray::absorption_edges(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ElementXray, EdgesNamedAndFalling)
{
    auto lead = xray::absorption_edges(82);
    ASSERT_GE(lead.size(), 4u);
    struct Case {
        std::string_view shell;
        double kev; // EdgeEnergy(82, shell)
    } cases[] = {{"K", 88.0045}, {"L1", 15.8608}, {"L2", 15.2}, {"L3", 13.0352}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].shell);
        EXPECT_EQ(lead[i].shell, cases[i].shell);
        EXPECT_NEAR(lead[i].energy_kev, cases[i].kev, 1e-9);
    }
    auto iron = xray::absorption_edges(26);
    ASSERT_FALSE(iron.empty());
    EXPECT_EQ(iron[0].shell, "K");
    EXPECT_NEAR(iron[0].energy_kev, 7.112, 1e-9);

    // Every element has a K edge, above its neighbour's below it (Moseley), and
    // its K and L edges fall in shell order. (Further out xraylib's edges do
    // not always: aluminium's M1 lies below its M2, californium's P1 above its
    // O6.)
    double previous_k = 0;
    for (int z = 1; z <= xray::MAX_Z; ++z) {
        SCOPED_TRACE(z);
        auto edges = xray::absorption_edges(z);
        ASSERT_FALSE(edges.empty());
        EXPECT_EQ(edges[0].shell, "K");
        EXPECT_GT(edges[0].energy_kev, previous_k);
        previous_k = edges[0].energy_kev;
        for (std::size_t i = 1; i < edges.size() && edges[i].shell[0] <= 'L'; ++i)
            EXPECT_LE(edges[i].energy_kev, edges[i - 1].energy_kev) << edges[i].shell;
    }
}

// An edge is a jump in μ/ρ, several times over, not a smooth rise.
TEST(ElementXray, AttenuationJumpsAtAnEdge)
{
    auto below = xray::mu_over_rho_cm2_per_g(26, 7.100);
    auto above = xray::mu_over_rho_cm2_per_g(26, 7.120);
    ASSERT_TRUE(below && above);
    EXPECT_GT(*above, 5 * *below);
}

TEST(EmissionLine, EnergiesAgainstXraylib)
{
    struct Case {
        int z;
        std::string_view line;
        double kev; // LineEnergy(z, <line>_LINE)
    } cases[] = {
        {29, "Ka1", 8.0478},
        {29, "Ka2", 8.0279},
        {29, "Kb1", 8.9053},
        {42, "Ka1", 17.4793},
        {47, "Ka1", 22.1629},
        {31, "Ka1", 9.2517},
        {24, "Ka1", 5.4147},
        {74, "La1", 8.3976},
        {92, "La1", 13.618},
        {29, "KL3", 8.0478},
        // Ka: (E(KL3) RadRate(KL3) + E(KL2) RadRate(KL2)) / (RadRate(KL3) + RadRate(KL2)),
        // for Cu (8.0478 × 0.58283 + 8.0279 × 0.29913) / 0.88196.
        {29, "Ka", 8.04105061567418},
        {42, "Ka", 17.44321570209465},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " " << c.line);
        expect_near_relative(xray::line_energy_kev(c.z, c.line), c.kev, tight);
    }
    EXPECT_EQ(xray::line_energy_kev(29, "Kz"), std::nullopt);
}

// Every name in the table reaches a line of some heavy element: a name bound
// to a wrong macro number would give nothing for uranium.
TEST(EmissionLine, EveryNameIsALineOfUranium)
{
    for (std::string_view name : {"Ka1",
             "Ka2",
             "Kb1",
             "Kb2",
             "Kb3",
             "La1",
             "La2",
             "Lb1",
             "Lb2",
             "Lb3",
             "Lb4",
             "Lg1",
             "Lg2",
             "Lg3",
             "Ll",
             "Ma1",
             "Mb"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(xray::canonical_line_name(name), name);
        auto energy = xray::line_energy_kev(92, name);
        ASSERT_TRUE(energy.has_value());
        EXPECT_LT(*energy, xray::absorption_edges(92)[0].energy_kev);
    }
    EXPECT_EQ(xray::canonical_line_name("ka1"), "Ka1");
    EXPECT_EQ(xray::canonical_line_name("KA"), "Ka");
    EXPECT_EQ(xray::canonical_line_name("K"), std::nullopt);
}

// Silica at Cu Kα1 from mass fractions on xraylib's own atomic weights, against
// CS_Total_CP("SiO2", 8.048) = 35.80647708350425: the units of the mixing.
TEST(Mixture, SilicaAgainstXraylibsCompound)
{
    auto si = xray::atomic_weight(14);
    auto o = xray::atomic_weight(8);
    ASSERT_TRUE(si && o);
    double total = *si + 2 * *o;
    std::array<xray::MassFraction, 2> silica {{{14, *si / total}, {8, 2 * *o / total}}};
    expect_near_relative(xray::mu_over_rho_of_mixture(silica, 8.048), 35.80647708350425, 1e-9);
    std::array<xray::MassFraction, 2> with_einsteinium {{{14, 0.5}, {99, 0.5}}};
    EXPECT_EQ(xray::mu_over_rho_of_mixture(with_einsteinium, 8.048), std::nullopt);
}

} // namespace
