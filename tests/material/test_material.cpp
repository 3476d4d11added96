// The calculator's numbers: a few samples worked by hand from the tables,
// and the properties that must hold for any sample.

#include "data/fill_units.h"
#include "data/tabula_mod.h"
#include "input/element_values.h"
#include "material/data_notes.h"
#include "material/material.h"
#include "reports/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

using material::calculate;
using material::Material;
using material::Options;

class Engine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

Material computed(std::string_view formula, Options options = {})
{
    auto result = calculate(formula, options);
    EXPECT_TRUE(result.ok()) << formula << ": " << (result.ok() ? "" : result.error().text());
    return result.ok() ? result.value() : Material {};
}

Options with_density(double density)
{
    Options o;
    o.density = density;
    return o;
}

std::string shortest(double v)
{
    std::array<char, 32> text {};
    return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), v).ptr);
}

// Relative agreement to about the last digits a double carries through a
// few dozen operations.
void expect_close(double actual, double expected, const char* what, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance + 1e-300) << what;
}

void expect_close(const std::optional<double>& actual, double expected, const char* what, double tolerance = 1e-12)
{
    ASSERT_TRUE(actual.has_value()) << what;
    expect_close(*actual, expected, what, tolerance);
}

} // namespace

// Worked once in Python from the tables' decimals (the values the store
// holds, read as the decimals they were written as), with N_A = 6.02214076e23,
// λ₀ = 1.798 Å and a thickness of 0.1 cm:
//
//   M = Σ n A;  N = ρ N_A / M;  SLD = N Σ n b · 1e-22;  σ_coh = Σ n 4π b²;
//   Σ_x = N σ_x 1e-24;  SLD'' = Σ_abs / (2λ) · 1e-2;  Qc = 4 √(π SLD 1e-6);
//   μ/ρ = Σ (n A / M) (μ/ρ)ᵢ;  μ = ρ μ/ρ;  T = exp(-Σ t).
//
// H2O at 0.99705: M = 2·1.0079 + 15.9994 = 18.0152; N = 0.99705·N_A/18.0152
//   = 3.3329496e22; Σnb = 2·(-0.3739) + 0.5803 = -0.1675 → SLD = -0.558269;
//   σ_inc = 2·80.26 = 160.52; σ_abs = 2·0.3326 + 0.00019 = 0.66539;
//   μ/ρ(Cu) = (2.0158·0.391 + 15.9994·11.5)/18.0152 = 10.256965.
// D2O at 1.1044: M = 2·2.0158 + 15.9994 = 20.031; Σnb = 2·0.6671 + 0.5803
//   = 1.9145 → SLD = 6.356675; D takes H's X-ray cross-section per atom.
// SiO2 at 2.2: M = 28.0855 + 2·15.9994 = 60.0843; Σnb = 0.41491 + 2·0.5803
//   = 1.57551 → SLD = 3.474031.
// V at the store's 5.8: b = -0.03824 → SLD = -0.262195, no critical Q;
//   σ_inc = σ_abs = 5.08; μ/ρ(Cu) = 219.
// Gd2O3 at 7.41: M = 2·157.25 + 3·15.9994 = 362.4982; Gd from its resonance
//   table, between 0.024 eV (5.14 − 13.65i fm) and 0.026 eV (5.65 − 13.76i)
//   with E λ² = 81.804202 meV·Å², f = 0.665681: b′ = 5.479497, b″ = 13.723225;
//   Σnb = 2·0.5479497 + 3·0.5803 = 2.836799; σ_coh = 2·4π(b′² + b″²) + 3·4π
//   0.5803²; σ_abs = 2·2000·13.723225·1.798 + 3·0.00019 = 98697.434;
//   σ_inc = 0 (Gd's 0).
// 30 %vol H2O@0.99705 // D2O@1.1044: moles 0.3·0.99705/18.0152 and
//   0.7·1.1044/20.031 give mole fractions 0.300800/0.699200; ρ = 0.3·0.99705 +
//   0.7·1.1044 = 1.072195; SLD = 0.3·(-0.558269) + 0.7·6.356675 = 4.282192.
TEST_F(Engine, SamplesWorkedByHand)
{
    struct Case {
        const char* formula;
        std::optional<double> density_option;
        double density, molar_mass, units_per_cm3, electrons_per_A3;
        double b_sum, sld, sld_imag;
        std::optional<double> critical_q;
        double sigma_coh, sigma_inc, sigma_abs, Sigma_total, length_abs_inc, transmission_abs_inc;
        double mu_rho_cu, mu_rho_mo, mu_cu, sigma_cu, transmission_cu;
        double d2o_fraction;
    } cases[] = {
        {"H2O@0.99705",
            {},
            0.99705,
            18.0152,
            3.3329496451651937e+22,
            0.33329496451651935,
            -0.16749999999999998,
            -0.55826906556517,
            6.167161747487398e-05,
            std::nullopt,
            7.74528893700929,
            160.52,
            0.66539,
            5.630374464206204,
            0.18614251323301612,
            0.5843689169993077,
            10.256965107242774,
            1.1252254429592787,
            10.226707060176407,
            305.31,
            0.3596331819548164,
            0.0},
        {"D2O",
            1.1044,
            1.1044,
            20.031,
            3.320279694146074e+22,
            0.3320279694146073,
            1.9145,
            6.3566754744426595,
            1.1356907741378396e-07,
            0.01787516040622337,
            15.416334374128178,
            4.1,
            0.00123,
            0.6480377267060662,
            7.343637063685031,
            0.986475064386399,
            9.224765503469623,
            1.0119894862962409,
            10.187831022031853,
            305.31,
            0.36103401446140126,
            1.0},
        {"SiO2@2.2",
            {},
            2.2,
            60.0843,
            2.2050202252501905e+22,
            0.661506067575057,
            1.57551,
            3.4740314150839278,
            1.0508797725344206e-05,
            0.013214532347059623,
            10.626707178195876,
            0.004,
            0.17138,
            0.23818820702837662,
            258.5873984640976,
            0.9996133583180629,
            35.90010285548804,
            3.753497269669448,
            78.9802262820737,
            3578,
            0.00037147736355973776,
            0.5831283905922016},
        {"V",
            {},
            5.8,
            50.9415,
            6.856573993306047e+22,
            1.5770120184603906,
            -0.03824,
            -0.26219538950402327,
            0.0009686150135148697,
            std::nullopt,
            0.018375773590087945,
            5.08,
            5.08,
            0.6978878662329411,
            1.4354865410405329,
            0.9327082837906916,
            219.0,
            26.0,
            1270.2,
            18500,
            6.853539318486362e-56,
            0.042816493226829476},
        {"Gd2O3@7.41",
            {},
            7.41,
            362.4982,
            1.2310147479794381e+22,
            1.8711424169287458,
            2.836799491431552,
            3.49214201101281,
            3.378698478136966,
            0.01324893214540108,
            67.57289555985699,
            0,
            98697.43435099343,
            1215.8118050480316,
            0.0008230588342509229,
            1.714313407331833e-53,
            351.161686595961,
            54.47270580653918,
            2602.108097676071,
            210912,
            9.814793945912557e-114,
            0.5857474421007278},
        {"30%vol H2O@0.99705 // D2O@1.1044",
            {},
            1.072195,
            19.42464649574342,
            3.3240806794518092e+22,
            0.3324080679451809,
            1.28823350736075,
            4.282192112440309,
            1.858098359665184e-05,
            0.014671279852393318,
            13.108880617749328,
            51.15120306370389,
            0.20100961275277826,
            2.142738747956107,
            0.5858268633762572,
            0.8430753869388503,
            9.512722810193312,
            1.0435794239263028,
            10.199493833475218,
            305.31,
            0.3606131927437885,
            0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Options o;
        o.density = c.density_option;
        // The X-ray figures above were worked from the store's tables.
        o.xray_source = &material::store_xray_source();
        const Material m = computed(c.formula, o);
        const auto& n = m.neutron;
        expect_close(m.density, c.density, "density");
        expect_close(m.molar_mass, c.molar_mass, "molar mass");
        expect_close(m.formula_units_per_cm3, c.units_per_cm3, "formula units per cm3");
        expect_close(m.electrons_per_A3, c.electrons_per_A3, "electrons per Å3");
        expect_close(n.b_coh_sum, c.b_sum, "Σnb");
        expect_close(n.sld, c.sld, "SLD");
        expect_close(n.sld_imag, c.sld_imag, "imaginary SLD");
        if (c.critical_q)
            expect_close(n.critical_q, *c.critical_q, "critical Q");
        else
            EXPECT_FALSE(n.critical_q.has_value());
        expect_close(n.sigma_coh, c.sigma_coh, "σ_coh");
        if (c.sigma_inc == 0)
            EXPECT_EQ(n.sigma_inc, 0.0);
        else
            expect_close(n.sigma_inc, c.sigma_inc, "σ_inc");
        expect_close(n.sigma_abs, c.sigma_abs, "σ_abs");
        expect_close(n.Sigma_total, c.Sigma_total, "Σ_total");
        expect_close(n.penetration_abs_inc, c.length_abs_inc, "1/(Σ_abs + Σ_inc)");
        expect_close(n.transmission_abs_inc, c.transmission_abs_inc, "transmission abs+inc");
        expect_close(m.xray[0].mu_over_rho, c.mu_rho_cu, "μ/ρ Cu");
        expect_close(m.xray[1].mu_over_rho, c.mu_rho_mo, "μ/ρ Mo");
        expect_close(m.xray[0].mu, c.mu_cu, "μ Cu");
        expect_close(m.xray[0].sigma, c.sigma_cu, "σ Cu per formula unit");
        expect_close(m.xray[0].transmission, c.transmission_cu, "transmission Cu");
        ASSERT_TRUE(m.d2o_match.d2o_volume_fraction.has_value());
        EXPECT_NEAR(*m.d2o_match.d2o_volume_fraction, c.d2o_fraction, 1e-12);
        expect_close(m.d2o_match.sld_h2o, -0.55826906556517, "SLD of H2O");
        expect_close(m.d2o_match.sld_d2o, 6.3566754744426595, "SLD of D2O");
        EXPECT_TRUE(m.unavailable.empty());
    }
}

TEST_F(Engine, NeutronEnergyAndSpeedFollowTheWavelength)
{
    // E = h²/(2 m λ²) and v = h/(m λ): 25.3044 meV and 2200.24 m/s at 1.798 Å.
    const Material thermal = computed("Ni", with_density(8.9));
    expect_close(thermal.neutron.energy_meV, 25.3044138643358, "E", 1e-12);
    expect_close(thermal.neutron.velocity_m_per_s, 2200.2413860241736, "v", 1e-12);
    Options cold = with_density(8.9);
    cold.wavelength_A = 2 * 1.798;
    const Material m = computed("Ni", cold);
    expect_close(m.neutron.energy_meV, thermal.neutron.energy_meV / 4, "E at 2λ");
    expect_close(m.neutron.velocity_m_per_s, thermal.neutron.velocity_m_per_s / 2, "v at 2λ");
    // Absorption goes as 1/v, so as λ; scattering does not change.
    expect_close(*m.neutron.sigma_abs, 2 * *thermal.neutron.sigma_abs, "σ_abs at 2λ");
    expect_close(*m.neutron.sigma_inc, *thermal.neutron.sigma_inc, "σ_inc at 2λ");
}

TEST_F(Engine, HydrateSpellingsGiveTheSameResults)
{
    const Material written_out = computed("CuSO9H10", with_density(2.286));
    for (const char* text : {"CuSO4·5H2O", "CuSO4*5H2O", "CuSO4 5H2O", "CuSO4+5H2O", "CuSO₄·5H₂O"}) {
        SCOPED_TRACE(text);
        const Material m = computed(text, with_density(2.286));
        expect_close(m.molar_mass, written_out.molar_mass, "molar mass");
        expect_close(m.neutron.sld, *written_out.neutron.sld, "SLD");
        expect_close(m.neutron.Sigma_inc, *written_out.neutron.Sigma_inc, "Σ_inc");
        expect_close(m.xray[0].mu, *written_out.xray[0].mu, "μ Cu");
    }
}

// With ideal mixing by volume the SLD of a mixture is the volume-weighted
// mean of its parts' SLDs, and so is its density.
TEST_F(Engine, AMixturesSldIsLinearInItsVolumeFraction)
{
    struct Pair {
        const char* a;
        const char* b;
    } pairs[] = {{"H2O@0.99705", "D2O@1.1044"}, {"SiO2@2.2", "D2O@1.1044"}, {"C8H8@1.05", "Gd2O3@7.41"}};
    for (const Pair& p : pairs) {
        const Material a = computed(p.a);
        const Material b = computed(p.b);
        for (double phi : {0.01, 0.25, 0.5, 0.9, 0.999}) {
            const std::string mixture = shortest(100 * phi) + "%vol " + p.a + " // " + p.b;
            SCOPED_TRACE(mixture);
            const Material m = computed(mixture);
            expect_close(m.density, phi * a.density + (1 - phi) * b.density, "density", 1e-14);
            expect_close(m.neutron.sld, phi * *a.neutron.sld + (1 - phi) * *b.neutron.sld, "SLD");
            EXPECT_EQ(m.density_source, material::DensitySource::mixture);
        }
    }
}

// An H2O/D2O mixture of the volume fraction the contrast match gives has
// the SLD that was to be matched: the sample's own, and beside it the one
// given, which never replaces the sample's own.
TEST_F(Engine, TheMatchPointsMixtureHasTheTargetSld)
{
    struct Case {
        const char* sample;
        std::optional<double> target;
    } cases[] = {{"SiO2@2.2", {}},
        {"C5H8O2@1.18", {}},
        {"CaCO3@2.71", {}},
        {"Al2O3@3.95", {}},
        {"SiO2@2.2", 1.0},
        {"SiO2@2.2", -0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + (c.target ? " matching " + shortest(*c.target) : ""));
        Options o;
        o.match_sld = c.target;
        const Material m = computed(c.sample, o);
        const auto& given = m.d2o_match.match_sld;
        ASSERT_EQ(given.has_value(), c.target.has_value());
        EXPECT_EQ(*m.d2o_match.target_sld, *m.neutron.sld);
        const double x = given ? given->d2o_volume_fraction : *m.d2o_match.d2o_volume_fraction;
        const double target = given ? given->sld : *m.neutron.sld;
        EXPECT_EQ(given ? given->matchable : *m.d2o_match.matchable, x >= 0 && x <= 1);
        if (given) {
            EXPECT_EQ(target, *c.target);
            EXPECT_EQ(m.d2o_match.d2o_volume_fraction, computed(c.sample).d2o_match.d2o_volume_fraction);
        }
        if (x <= 0 || x >= 1)
            continue; // no mixture of the two waters has it
        const Material water = computed(shortest(100 * x) + "%vol D2O@1.1044 // H2O@0.99705");
        expect_close(water.neutron.sld, target, "SLD of the matching water", 1e-13);
    }
    // -0.6 is below H2O's SLD: no fraction from 0 to 1 reaches it.
    Options below;
    below.match_sld = -0.6;
    EXPECT_FALSE(computed("SiO2@2.2", below).d2o_match.match_sld->matchable);
}

// A one-element formula's μ/ρ is the element's own, whatever its count, and
// its cross-section per formula unit is the count times the atom's (here
// with the store's tables as the source, whose values the test can read).
TEST_F(Engine, AOneElementFormulasMassAttenuationIsTheElements)
{
    Options store = with_density(1);
    store.xray_source = &material::store_xray_source();
    for (int z = material::FIRST_ELEMENT; z <= material::LAST_ELEMENT; ++z) {
        const std::string symbol(material::symbol_of({z, 0}));
        SCOPED_TRACE(symbol);
        const Material m = computed(symbol + "3", store);
        const float stored_cu = tabula_mod::mu_cu(z);
        if (stored_cu > 0) {
            expect_close(m.xray[0].mu_over_rho, stored_cu, "μ/ρ Cu", 1e-7);
            expect_close(m.xray[1].mu_over_rho, tabula_mod::mu_mo(z), "μ/ρ Mo", 1e-7);
            expect_close(m.xray[0].sigma, 3.0 * tabula_mod::sigma_cu(z), "σ Cu", 1e-7);
        } else {
            EXPECT_FALSE(m.xray[0].mu_over_rho.has_value());
            EXPECT_FALSE(m.xray[1].sigma.has_value());
        }
    }
}

// Deuterium has no X-ray entry: per atom it scatters as hydrogen does.
TEST_F(Engine, DeuteriumsXrayCrossSectionPerAtomIsHydrogens)
{
    const Material h = computed("H", with_density(1));
    const Material d = computed("D", with_density(1));
    for (std::size_t line : {0, 1}) {
        expect_close(*d.xray[line].mu_over_rho * d.molar_mass, *h.xray[line].mu_over_rho * h.molar_mass, "μ/ρ·A");
        EXPECT_EQ(d.xray[line].sigma, h.xray[line].sigma);
    }
    EXPECT_EQ(computed("D2O", with_density(1.1)).xray[0].sigma, computed("H2O", with_density(1)).xray[0].sigma);
}

TEST_F(Engine, MassFractionsAddUpAndAtomsCountEveryElement)
{
    for (const char* text : {"Ca10(PO4)6(OH)2@3.1",
             "La0.7Sr0.3MnO3@6.5",
             "20%wt NaCl@2.16 // H2O@1",
             "10%mol Gd@7.9 // 30%mol Fe@7.86 // Ni@8.9",
             "CuSO4·5H2O@2.286"}) {
        SCOPED_TRACE(text);
        const Material m = computed(text);
        double fractions = 0, atoms = 0;
        for (const material::Component& c : m.composition) {
            fractions += c.mass_fraction;
            atoms += c.count;
        }
        EXPECT_NEAR(fractions, 1.0, 1e-14);
        expect_close(m.atoms_per_cm3, m.formula_units_per_cm3 * atoms, "atoms per cm3");
    }
}

// The density used: the one given wins, then '@' of a single compound, then
// ideal mixing when every part has '@', then the store's for one element.
TEST_F(Engine, TheDensityComesFromTheFirstPlaceThatGivesOne)
{
    using material::DensitySource;
    // %wt: 1/(0.3/1 + 0.7/1.1044) = 1.0703933...; %mol: ΣxM/Σ(xM/ρ) with
    // M 18.0152 and 20.031: (0.4·18.0152 + 0.6·20.031)/(0.4·18.0152/1 + 0.6·20.031/1.1044).
    const double wt = 1 / (0.3 / 1 + 0.7 / 1.1044);
    const double mol = (0.4 * 18.0152 + 0.6 * 20.031) / (0.4 * 18.0152 / 1 + 0.6 * 20.031 / 1.1044);
    struct Case {
        const char* formula;
        std::optional<double> given;
        double density;
        DensitySource source;
    } cases[] = {
        {"H2O@1", 1.0, 1.0, DensitySource::argument},
        {"H2O", {}, 0.99705, DensitySource::water},
        {"D2O", {}, 1.1044, DensitySource::water},
        {"30%wt H2O@1 // D2O", {}, 1 / (0.3 / 1 + 0.7 / 1.1044), DensitySource::mixture},
        {"50%vol H2O // D2O", {}, 0.5 * 0.99705 + 0.5 * 1.1044, DensitySource::mixture},
        {"H2O@1", {}, 1.0, DensitySource::formula},
        {"30%wt H2O@1 // D2O@1.1044", {}, wt, DensitySource::mixture},
        {"40%mol H2O@1 // D2O@1.1044", {}, mol, DensitySource::mixture},
        {"30%wt H2O@1 // D2O@1.1044", 1.05, 1.05, DensitySource::argument},
        {"30%wt H2O@1 // D2O", 1.05, 1.05, DensitySource::argument},
        {"Fe", {}, 7.86, DensitySource::store},
        {"Fe", 7.0, 7.0, DensitySource::argument},
        {"H", {}, 0.0000899, DensitySource::store}, // stored as 0.0899 g/L
        {"Rn", {}, 0.00991, DensitySource::store}, // 9.91 g/L
        {"Cu", {}, 8.96, DensitySource::store},
        // A bare isotope: its element's number density at its own mass.
        {"D", {}, 0.0000899 * 2.0158 / 1.0079, DensitySource::isotope},
        {"Ni[58]", {}, 8.9 * 57.9353479 / 58.7, DensitySource::isotope},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Options o;
        o.density = c.given;
        const Material m = computed(c.formula, o);
        expect_close(m.density, c.density, "density", 1e-14);
        EXPECT_EQ(m.density_source, c.source);
    }
    // And where none of them gives one, the error asks for it.
    // A stored density is an element's, not that of C60 or H20.
    for (const char* text : {"Fe2O3", "At", "Fr", "Es", "Fe2", "C60", "H20", "20%mol NaCl // H2O"}) {
        SCOPED_TRACE(text);
        auto result = calculate(text);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().message.find("density"), std::string::npos) << result.error().message;
    }
}

// A value the store lacks leaves empty exactly what needs it, names the
// element, and leaves the rest computed.
TEST_F(Engine, MissingDataIsUnavailableWithItsReasonAndNeverAZero)
{
    // Po: no neutron data; Es: neither neutron nor X-ray data.
    const Material po = computed("PoO2", with_density(9));
    EXPECT_FALSE(po.neutron.sld.has_value());
    EXPECT_FALSE(po.neutron.sigma_inc.has_value());
    EXPECT_FALSE(po.neutron.transmission.has_value());
    EXPECT_FALSE(po.d2o_match.d2o_volume_fraction.has_value());
    EXPECT_GT(po.neutron.energy_meV, 0);
    EXPECT_TRUE(po.xray[0].mu.has_value());
    ASSERT_EQ(po.unavailable.size(), 1u);
    EXPECT_EQ(po.unavailable[0].probe, "neutron");
    EXPECT_NE(po.unavailable[0].message.find("Po (Z 84)"), std::string::npos) << po.unavailable[0].message;

    const Material es = computed("Es2O3", with_density(8));
    EXPECT_FALSE(es.xray[0].mu_over_rho.has_value());
    EXPECT_FALSE(es.xray[1].sigma.has_value());
    EXPECT_FALSE(es.neutron.b_coh_sum.has_value());
    EXPECT_GT(es.molar_mass, 0);
    ASSERT_EQ(es.unavailable.size(), 3u);
    for (const material::Diagnostic& u : es.unavailable)
        EXPECT_NE(u.message.find("Es (Z 99)"), std::string::npos) << u.probe << ": " << u.message;

    // An SLD to match needs nothing from the sample; the sample's own match
    // stays unavailable.
    Options o = with_density(9);
    o.match_sld = 2;
    EXPECT_TRUE(computed("Po", o).d2o_match.match_sld.has_value());
    EXPECT_FALSE(computed("Po", o).d2o_match.d2o_volume_fraction.has_value());

    // Each element the store has no neutron data for is reported, and none other.
    for (int z = material::FIRST_ELEMENT; z <= material::LAST_ELEMENT; ++z) {
        const Material m = computed(std::string(material::symbol_of({z, 0})), with_density(1));
        const bool missing = z == 84 || z == 85 || z == 86 || z == 87 || z == 89 || z >= 97;
        EXPECT_EQ(!m.neutron.sld.has_value(), missing) << z;
    }
}

// The tabulated absorbers' b′ and σ_abs = 2 λ b″, worked by hand from the
// points of the resonance tables (E λ² = 81.804202 meV·Å²): between two
// points linearly in wavelength, beyond the table's long end held at its
// first point's b, as python3-periodictable does. Cd has no table: 1/v.
TEST_F(Engine, ResonantAbsorbersTakeTheirTableAtTheWavelength)
{
    struct Case {
        const char* formula;
        double wavelength;
        double b_real_fm;
        double sigma_abs;
    } cases[] = {
        // Sm between 0.08 eV (1.011213 Å) and 0.09 eV (0.953385 Å), f = 0.193903.
        {"Sm", 1.0, 0.48 + 0.193903 * 1.83, 2000 * (7.2 + 0.193903 * 1.54) * 1.0},
        // Sm beyond its 0.01 eV point (2.860 Å): 1.24 − 1.16i fm.
        {"Sm", 4.0, 1.24, 2000 * 1.16 * 4.0},
        // Gd beyond its 0.002 eV point (6.395 Å): 1.04 − 10.73i fm.
        {"Gd", 10.0, 1.04, 2000 * 10.73 * 10.0},
        // Gd between 0.024 and 0.026 eV, f = 0.665681.
        {"Gd", 1.798, 5.14 + 0.665681 * 0.51, 2000 * (13.65 + 0.665681 * 0.11) * 1.798},
        // Cd from the store, scaled as 1/v: 2520 barn at 1.798 Å, b 0.487 10^-12 cm.
        {"Cd", 4.0, 4.87, 2520 * 4.0 / 1.798},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + shortest(c.wavelength));
        Options o = with_density(5);
        o.wavelength_A = c.wavelength;
        const Material m = computed(c.formula, o);
        expect_close(m.neutron.b_coh_sum, c.b_real_fm / 10, "b′", 1e-4); // f to six digits
        expect_close(m.neutron.sigma_abs, c.sigma_abs, "σ_abs", 1e-5);
    }
}

TEST_F(Engine, WarnsOfResonantAbsorbersAwayFromTheThermalWavelength)
{
    // What the absorption warning says, or "" for none at all: tabulated
    // nuclides say where their value came from, inside their table or held
    // at its end; the low resonances without a table (Mughabghab 2018) warn
    // only where 1/v is off by more than 5 %; 1/v absorbers never.
    struct Case {
        const char* formula;
        double wavelength;
        const char* says;
    } cases[] = {
        {"Gd2O3@7.41", 1.798, ""},
        {"Gd2O3@7.41", 4, "Gd (Z 64): the absorption and lengths from Lynn & Seeger's table at 4 Å"},
        {"Gd2O3@7.41",
            10,
            "Gd (Z 64): 10 Å is beyond Lynn & Seeger's table (0.4 Å to 6.4 Å): its length is held at "
            "the value at 6.4 Å"},
        {"Gd[157]2O3@7.4", 4, "Gd[157]: the absorption and lengths from Lynn & Seeger's table at 4 Å"},
        {"Sm2O3@8.35", 2, "from Lynn & Seeger's table at 2 Å"},
        {"Sm2O3@8.35", 5, "5 Å is beyond Lynn & Seeger's table"},
        {"Eu@5.26", 0.3, "0.3 Å is beyond Lynn & Seeger's table (0.37 Å"},
        {"Er@9.07", 4, "Er (Z 68): 4 Å is beyond Lynn & Seeger's table"},
        {"Yb@6.9", 4, "Yb (Z 70): 4 Å is beyond"},
        {"Lu@9.84", 0.2, "Lu (Z 71): 0.2 Å is beyond"},
        {"Dy[164]@8.6", 20, "Dy[164]: 20 Å is beyond"},
        {"In@7.31",
            0.5,
            "In (Z 49): σ_abs is scaled as 1/v from 1.798 Å, but In-115's resonance at 1.457 eV "
            "(Mughabghab 2018) makes it depart from 1/v by more than 5 % below 1.17 Å: at 0.5 Å the "
            "value given is too small"},
        {"In@7.31", 1.798, ""},
        {"In@7.31", 4, ""},
        {"Rh@12.4", 0.5, "Rh-103's resonance at 1.257 eV"},
        {"Ir@22.56", 0.5, "Ir-191's resonance at 0.6528 eV"},
        {"Hf@13.3", 0.5, "Hf-177's resonance at 1.098 eV"},
        {"Au@19.3", 0.5, "Au-197's resonance at 4.906 eV"},
        {"Au@19.3", 1, ""},
        {"Ag@10.5", 0.5, "Ag-109's resonance at 5.19 eV"},
        {"CdTe@5.85", 0.9, "Cd-113's resonance at 0.1787 eV"},
        {"CdTe@5.85", 4, "above 1.98 Å: at 4 Å the value given is too large"},
        {"CdTe@5.85", 1.798, ""},
        {"Cd[113]@8.7", 0.9, "Cd[113]: σ_abs is scaled as 1/v from 1.798 Å, but its resonance"},
        {"He[3]@0.000134", 4, ""},
        {"Li[6]F@2.6", 0.5, ""},
        {"B[10]4C@2.4", 20, ""},
        {"Hg[199]@13.5", 4, "Hg[199] does not absorb as 1/v"},
        {"Fe@7.86", 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + shortest(c.wavelength));
        Options o;
        o.wavelength_A = c.wavelength;
        const Material m = computed(c.formula, o);
        std::string said;
        for (const material::Diagnostic& w : m.warnings)
            if (w.field == material::Field::wavelength)
                said += w.message + "\n";
        if (*c.says) {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        // "Scaled from 1.798 Å" only for what is scaled so.
        if (std::string_view(c.says).find("does not absorb") == std::string_view::npos) {
            EXPECT_EQ(said.find("scaled from 1.798"), std::string::npos) << said;
        }
    }
}

// Each noted slip warns where a result uses it, names the element and the
// suggested value, and stays silent for the others.
TEST_F(Engine, WarnsWhereAResultUsesASuspectedSlip)
{
    for (const material::DataNote& note : material::data_notes()) {
        const std::string symbol(material::symbol_of(note.nuclide));
        SCOPED_TRACE(symbol);
        EXPECT_TRUE(material::still_stored(note));
        // The density slip is used only where the store's density is.
        const Material m
            = note.field == material::StoreField::density ? computed(symbol) : computed(symbol, with_density(1));
        const std::string expected = material::describe(note);
        EXPECT_NE(expected.find(note.suggested), std::string::npos);
        auto warned = [&](const Material& result) {
            return std::count_if(result.warnings.begin(), result.warnings.end(), [&](const material::Diagnostic& w) {
                return w.message == expected;
            });
        };
        // The calculator's X-ray values come from xraylib: a slip of the
        // store's X-ray tables is warned about only where a caller asks for
        // the store as the source.
        const bool xray_table = note.field == material::StoreField::mu_cu || note.field == material::StoreField::mu_mo
            || note.field == material::StoreField::sigma_cu || note.field == material::StoreField::sigma_mo;
        // A note below a tenth of a per cent (deuterium's weight) is not
        // repeated on results.
        // Nor one on a length or absorption a resonance table replaces (Sm,
        // Eu and Gd take b′ from theirs).
        const bool replaced
            = (note.field == material::StoreField::b_coh || note.field == material::StoreField::sigma_abs)
            && material::has_resonance_table(note.nuclide);
        EXPECT_EQ(warned(m), xray_table || !note.on_results || replaced ? 0 : 1);
        if (xray_table) {
            Options store = with_density(1);
            store.xray_source = &material::store_xray_source();
            EXPECT_EQ(warned(computed(symbol, store)), 1);
        }
    }
    EXPECT_TRUE(computed("C@2.2").warnings.empty());
    EXPECT_TRUE(computed("SiO2@2.2").warnings.empty());
    // La's weight, and B's b″ from the isotope table.
    EXPECT_EQ(computed("LaB6@4.7").warnings.size(), 2u);
}

// A batch leaves the warnings out, as its rows show none: every kind of
// warning must then be missing, and nothing else may change.
TEST_F(Engine, ResultsWithoutWarningsHaveTheSameNumbers)
{
    const std::array<material::XrayEnergy, 2> energies {material::CU_KA, material::XrayEnergy(8.985)};
    // How the text was read is said either way: the hydrate's dot, and the
    // solution's assumed volume of NaCl and density of D2O.
    struct Case {
        std::string_view formula;
        double wavelength_A;
        std::size_t readings;
    } cases[] = {
        {"D2O", material::THERMAL_WAVELENGTH, 0}, // the waters' density, D's weight
        {"Gd2O3@7.41", 5, 0}, // beyond Gd's resonance table, Gd's stored values, b″
        {"Li[6]F@2.6", material::THERMAL_WAVELENGTH, 0}, // the isotope table
        {"CuSO4.5H2O@2.286", material::THERMAL_WAVELENGTH, 1}, // the parser's hydrate dot, near Cu's K edge
        {"30%vol H2O // D2O", material::THERMAL_WAVELENGTH, 0},
        {"150mM NaCl // D2O", material::THERMAL_WAVELENGTH, 2}, // the solution's assumed volumes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula));
        Options with;
        with.wavelength_A = c.wavelength_A;
        with.xray_energies = energies;
        Options without = with;
        without.warnings = false;
        const Material a = computed(c.formula, with);
        const Material b = computed(c.formula, without);
        EXPECT_FALSE(a.warnings.empty());
        EXPECT_EQ(b.warnings.size(), c.readings);
        for (const material::Diagnostic& w : b.warnings)
            EXPECT_TRUE(std::any_of(a.warnings.begin(), a.warnings.end(), [&](const material::Diagnostic& d) {
                return d.message == w.message;
            })) << w.message;
        std::string row_a, row_b;
        material::append_batch_row(row_a, a, 1);
        material::append_batch_row(row_b, b, 1);
        EXPECT_EQ(row_a, row_b);
        EXPECT_EQ(a.d2o_match.d2o_volume_fraction, b.d2o_match.d2o_volume_fraction);
        EXPECT_EQ(a.contrast.match, b.contrast.match);
        ASSERT_EQ(a.xray.size(), b.xray.size());
        for (std::size_t k = 0; k < a.xray.size(); ++k) {
            EXPECT_EQ(a.xray[k].sld, b.xray[k].sld);
            EXPECT_EQ(a.xray[k].edges.size(), b.xray[k].edges.size());
            EXPECT_EQ(a.xray[k].near_edge.has_value(), b.xray[k].near_edge.has_value());
        }
    }
}

TEST_F(Engine, OptionsOutOfTheirRangesAreErrors)
{
    const double nan = std::nan(""), inf = INFINITY;
    struct Case {
        const char* what;
        Options options;
    } cases[] = {
        {"thickness 0",
            [] {
                Options o;
                o.thickness_cm = 0;
                return o;
            }()},
        {"thickness -1",
            [] {
                Options o;
                o.thickness_cm = -1;
                return o;
            }()},
        {"thickness NaN",
            [&] {
                Options o;
                o.thickness_cm = nan;
                return o;
            }()},
        {"wavelength 0",
            [] {
                Options o;
                o.wavelength_A = 0;
                return o;
            }()},
        {"wavelength inf",
            [&] {
                Options o;
                o.wavelength_A = inf;
                return o;
            }()},
        {"density 0",
            [] {
                Options o;
                o.density = 0;
                return o;
            }()},
        {"density 1e4",
            [] {
                Options o;
                o.density = 1e4;
                return o;
            }()},
        {"density -inf",
            [&] {
                Options o;
                o.density = -inf;
                return o;
            }()},
        {"match 1e5",
            [] {
                Options o;
                o.match_sld = 1e5;
                return o;
            }()},
        {"H2O density 0",
            [] {
                Options o;
                o.h2o_density = 0;
                return o;
            }()},
        {"D2O density NaN",
            [&] {
                Options o;
                o.d2o_density = nan;
                return o;
            }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = calculate("SiO2@2.2", c.options);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().message.find('\n'), std::string::npos);
        EXPECT_EQ(result.error().message.find("nan"), std::string::npos) << result.error().message;
    }
}
