// The isotope notation, and every input that could be misread: each is
// refused or read with a warning, saying where and what to write instead.

#include "data/fill_units.h"
#include "input/element_values.h"
#include "material/material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using material::calculate;
using material::DiagnosticKind;
using material::Material;
using material::Options;

class Notation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

Options density(std::optional<double> d)
{
    Options o;
    o.density = d;
    return o;
}

} // namespace

TEST_F(Notation, EveryPossibleMisreadingIsRefusedOrWarnedWithWhereAndWhatToWrite)
{
    struct Case {
        const char* text;
        std::optional<double> density;
        DiagnosticKind kind;
        std::size_t column; // 0: the whole formula
        const char* says;
        const char* fix;
    } cases[] = {
        // A number before the first symbol of a formula or of a part.
        {"6LiF", 2.6, DiagnosticKind::error, 1, "⁶LiF", "Li[6]F"},
        {"10B4C", 2.5, DiagnosticKind::error, 1, "¹⁰B4C", "B[10]4C"},
        {"3He", {}, DiagnosticKind::error, 1, "³He", "He[3]"},
        {"2H2O", 1, DiagnosticKind::error, 1, "²H2O", "H[2]2O"},
        {"50%mol LiF // 6LiF", 2.6, DiagnosticKind::error, 15, "isotope", "50%mol LiF // Li[6]F"},
        {"4SiO2", 2.2, DiagnosticKind::error, 1, "multiplies nothing", "SiO2"},
        // A mass number written as a count inside brackets.
        {"(6Li)F", 2.6, DiagnosticKind::error, 2, "⁶LiF", "Li[6]F"},
        {"[6Li]F", 2.6, DiagnosticKind::error, 2, "⁶LiF", "Li[6]F"},
        {"( 10B )4C", 2.5, DiagnosticKind::error, 3, "¹⁰B4C", "B[10]4C"},
        {"(5Li)F", 2.6, DiagnosticKind::error, 2, "Li[6], Li[7]", "Li5F"},
        // Isotopes the table does not have, or given twice.
        {"Li[5]F", 2.6, DiagnosticKind::error, 3, "Li[6], Li[7]", "Li[6]"},
        {"⁵LiF", 2.6, DiagnosticKind::error, 1, "Li[6], Li[7]", "Li"},
        {"D[2]2O", 1.1, DiagnosticKind::error, 1, "already", "D"},
        {"⁶Li[6]F", 2.6, DiagnosticKind::error, 4, "twice", ""},
        {"Li⁶", 2.6, DiagnosticKind::error, 3, "before its symbol", "⁶Li"},
        {"Li⁶F", 2.6, DiagnosticKind::error, 3, "⁶F", "F"},
        // Blanks and digits that would give HO2 or H20.
        {"H 2 O", 1, DiagnosticKind::error, 3, "between blanks", "H2O"},
        {"CuSO4 5 H2O", 2.3, DiagnosticKind::error, 7, "between blanks", "CuSO4·5H2O"},
        {"H₂0", 1, DiagnosticKind::error, 3, "letter O", "H₂O"},
        {"C₆H₁2", 1, DiagnosticKind::error, 5, "subscript and plain", ""},
        // A share after a '+' that was meant to join mixture parts.
        {"50%vol H2O + 50%vol D2O", {}, DiagnosticKind::error, 14, "//", "50%vol H2O // 50%vol D2O"},
        // A stored density is for one atom of one element.
        {"C60", {}, DiagnosticKind::error, 0, "density", "a density in g/cm3, or @G_CM3 after the formula"},
        {"Fe2", {}, DiagnosticKind::error, 0, "one atom", "a density in g/cm3, or @G_CM3 after the formula"},
        {"H20", {}, DiagnosticKind::error, 0, "not the digit 0", "H2O"},
        {"D20", {}, DiagnosticKind::error, 0, "not the digit 0", "D2O"},
        // Two densities for one sample.
        {"SiO2@2.2", 2.65, DiagnosticKind::error, 0, "2.65", "2.2"},
        // Read, with a warning that says how.
        {"SI", 4, DiagnosticKind::warning, 1, "silicon", "Si"},
        {"NI", 4, DiagnosticKind::warning, 1, "nickel", "Ni"},
        {"HF", 1, DiagnosticKind::warning, 1, "hafnium", "Hf"},
        {"CS2", 1.26, DiagnosticKind::warning, 1, "caesium", "Cs2"},
        {"CuSO4.5H2O", 2.286, DiagnosticKind::warning, 6, "hydrate", "CuSO4·5H2O"},
        {"CaSO4.0.5H2O", 2.7, DiagnosticKind::warning, 6, "hydrate", "CaSO4·0.5H2O"},
        {"He[3]", {}, DiagnosticKind::warning, 0, "number density", "a density in g/cm3"},
        {"H2O", {}, DiagnosticKind::warning, 0, "waters", "@G_CM3 after the water"},
        {"30%vol H2O // D2O", {}, DiagnosticKind::warning, 0, "waters", "@G_CM3 after the water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = calculate(c.text, density(c.density));
        if (c.kind == DiagnosticKind::error) {
            ASSERT_FALSE(result.ok());
            const material::Error& e = result.error();
            EXPECT_EQ(e.column, c.column) << e.message;
            EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
            EXPECT_EQ(e.fix, c.fix) << e.message;
            EXPECT_EQ(e.message.find('\n'), std::string::npos);
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error().text();
        const auto& w = result->warnings;
        const auto found = std::find_if(w.begin(), w.end(), [&](const material::Diagnostic& d) {
            return d.message.find(c.says) != std::string::npos;
        });
        ASSERT_NE(found, w.end());
        EXPECT_EQ(found->kind, DiagnosticKind::warning);
        EXPECT_EQ(found->column, c.column) << found->message;
        EXPECT_EQ(found->fix, c.fix) << found->message;
    }
}

// Each spelling of an isotope is the same nuclide, and the inputs close to a
// misreading that mean what they say stay silent.
TEST_F(Notation, SpellingsOfOneIsotopeAgreeAndPlainFormulasStaySilent)
{
    const Material bracket = calculate("Li[6]F", density(2.6)).value();
    for (const char* text : {"⁶LiF", "Li[6]1F1", "(Li[6]F)", "F⁶Li"}) {
        SCOPED_TRACE(text);
        const auto m = calculate(text, density(2.6));
        ASSERT_TRUE(m.ok()) << m.error().text();
        EXPECT_DOUBLE_EQ(*m->neutron.sld, *bracket.neutron.sld);
        EXPECT_DOUBLE_EQ(*m->neutron.Sigma_abs, *bracket.neutron.Sigma_abs);
    }
    EXPECT_DOUBLE_EQ(
        *calculate("H[2]2O", density(1.1)).value().neutron.sld, *calculate("D2O", density(1.1)).value().neutron.sld);
    EXPECT_DOUBLE_EQ(
        calculate("T2O", density(1.2)).value().molar_mass, calculate("H[3]2O", density(1.2)).value().molar_mass);
    for (const char* text : {"SiO2@2.2", "YBa2Cu3O6.95@6.3", "Fe0.5H2O@2", "CuSO4·5H2O@2.286", "MgO@3.58"}) {
        SCOPED_TRACE(text);
        const auto m = calculate(text);
        ASSERT_TRUE(m.ok()) << m.error().text();
        EXPECT_TRUE(m->warnings.empty()) << m->warnings.front().message;
    }
}

// Li[6]F at 2.6 g/cm3, worked by hand from the isotope table's row of Li-6
// (6.0151223 u, b′ = 2.0 fm, σ_inc 0.46 b, σ_abs 940 b, so b″ = σ_abs/2λ =
// 940/(2000·1.798) = 0.26140156 fm, the one b″ of σ_abs, the imaginary SLD
// and σ_coh; the table's measured 0.26 fm is not taken) and the store's F
// (18.998404 g/mol, b 0.5654e-12 cm, σ_inc 0.0008 b, σ_abs 0.0096 b):
//   M = 25.0135263; N = 2.6 N_A / M = 6.25969e22 /cm3;
//   SLD = N (0.2 + 0.5654) 1e-22 = 4.79117e-6 Å⁻²; Σ_abs = N 940.0096e-24 = 58.8417 /cm;
//   σ_coh = 4π (0.2² + 0.026140156² + 0.5654²) = 4.52842 b.
TEST_F(Notation, AnIsotopeTakesTheTablesValuesWorkedByHand)
{
    const Material m = calculate("Li[6]F", density(2.6)).value();
    const double n = 2.6 * material::AVOGADRO / 25.0135263;
    EXPECT_NEAR(m.molar_mass, 25.0135263, 1e-9);
    EXPECT_NEAR(*m.neutron.sld, n * (0.2 + 0.5654) * 1e-22, 1e-9);
    EXPECT_NEAR(*m.neutron.Sigma_abs, n * 940.0096e-24, 1e-9);
    const double b_imag = 940 / (2000 * 1.798) / 10;
    EXPECT_NEAR(*m.neutron.sigma_coh, 4 * M_PI * (0.2 * 0.2 + b_imag * b_imag + 0.5654 * 0.5654), 1e-9);
    // Natural Gd, Eu and Gd-157 take b′ and b″ from their resonance tables
    // at the wavelength (Gd at 1.798 Å: 5.479497 − 13.723225i fm, worked by
    // hand from the table's 0.024 and 0.026 eV points), so their 4π|b|² is
    // the compilations' (σ_abs = 2λ b″ beside the stored b′) only to a few %.
    const Material gd = calculate("Gd", density(7.9)).value();
    EXPECT_NEAR(*gd.neutron.sigma_coh, 4 * M_PI * (0.5479497 * 0.5479497 + 1.3723225 * 1.3723225), 1e-4);
    const double eu_b = 4530.0 / (2000 * 1.798) / 10;
    const double eu_compiled = 4 * M_PI * (0.722 * 0.722 + eu_b * eu_b);
    EXPECT_NEAR(*calculate("Eu", density(5.2)).value().neutron.sigma_coh, eu_compiled, eu_compiled * 0.03);
    const double gd157 = *calculate("Gd[157]", density(7.9)).value().neutron.sigma_coh;
    EXPECT_NEAR(gd157, 650, 650 * 0.02);
    // B-10: b = −0.2 − 1.0665i fm from σ_abs 3835 b, the compilation's σ_coh
    // of 0.144 b to 3 %.
    const double b10_b = 3835.0 / (2000 * 1.798) / 10;
    const double b10 = *calculate("B[10]", density(2.2)).value().neutron.sigma_coh;
    EXPECT_NEAR(b10, 4 * M_PI * (0.02 * 0.02 + b10_b * b10_b), 1e-12);
    EXPECT_NEAR(b10, 0.144, 0.144 * 0.03);
    // Natural iron keeps the store's σ_coh, 4π b′².
    EXPECT_NEAR(*calculate("Fe", density(7.86)).value().neutron.sigma_coh, 4 * M_PI * 0.945 * 0.945, 1e-9);
}

// A %wt mixture's formula unit: each part's moles are its share over its
// molar mass. 20 %wt NaCl (58.4428 g/mol) in H2O (18.0152): moles 0.2/58.4428
// and 0.8/18.0152, so NaCl is 0.0715547 of the unit's formula units.
TEST_F(Notation, AWeightShareMixesByMolesOfShareOverMolarMass)
{
    const Material m = calculate("20%wt NaCl // H2O", density(1.15)).value();
    const double nacl = 0.2 / (22.98977 + 35.453), water = 0.8 / 18.0152;
    const double x = nacl / (nacl + water);
    auto count = [&](int z) {
        for (const material::Component& c : m.composition)
            if (c.nuclide == Nuclide {z, 0})
                return c.count;
        return 0.0;
    };
    EXPECT_NEAR(count(11), x, 1e-12);
    EXPECT_NEAR(count(17), x, 1e-12);
    EXPECT_NEAR(count(1), 2 * (1 - x), 1e-12);
    EXPECT_NEAR(count(8), 1 - x, 1e-12);
    // The mass fractions come back as the shares.
    double na_cl = 0;
    for (const material::Component& c : m.composition)
        if (c.nuclide.z == 11 || c.nuclide.z == 17)
            na_cl += c.mass_fraction;
    EXPECT_NEAR(na_cl, 0.2, 1e-12);
}
