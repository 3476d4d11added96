// The inputs a new user types that the calculator could read as something
// plausible but wrong: each is read as written and said, or refused, with
// what to write instead; and the ordinary formulas that look like them pass
// in silence.

#include "data/fill_units.h"
#include "material/material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

class Misreadings : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

bool said(const material::Material& m, const std::string& text)
{
    return std::any_of(m.warnings.begin(), m.warnings.end(), [&](const material::Diagnostic& d) {
        return d.message.find(text) != std::string::npos;
    });
}

// What a formula must say: a warning that holds `says` (with `fix` as its
// fix), or, where `says` is empty, no warning that holds `never`. A density
// of the options is plain unless `unit_given`.
struct Case {
    const char* formula;
    std::optional<double> density;
    const char* says;
    const char* fix;
    double molar_mass; // g/mol, 0 for not checked
    double density_used = 0; // g/cm3, 0 for not checked
    bool unit_given = false;
};

TEST_F(Misreadings, ReadAsWrittenAndSaid)
{
    const Case cases[] = {
        // A count that is the mass number of an isotope often enriched.
        {"He3@0.000125",
            {},
            "He3 is read as 3 He atoms; for helium-3 write He[3]@0.000125 or ³He@0.000125",
            "He[3]@0.000125",
            3 * 4.0026},
        {"B10@2.3", {}, "B10 is read as 10 B atoms; for boron-10 write B[10]@2.3", "B[10]@2.3", 0},
        {"Li6F@2.64", {}, "Li6 is read as 6 Li atoms; for lithium-6 write Li[6]F@2.64 or ⁶LiF@2.64", "Li[6]F@2.64", 0},
        {"U235O2@10.97", {}, "U235 is read as 235 U atoms; for uranium-235 write U[235]O2@10.97", "U[235]O2@10.97", 0},
        {"B10H14", 0.94, "B10 is read as 10 B atoms; for boron-10 write B[10]H14", "B[10]H14", 0},
        {"Gd157", 7.9, "Gd157 is read as 157 Gd atoms; for gadolinium-157", "Gd[157]", 0},
        {"Pu239O2", 11.5, "Pu239 is read as 239 Pu atoms", "Pu[239]O2", 0},
        // The digit 0 for the letter O, with a density or without one.
        {"H20@1",
            {},
            "H20 is read as 20 H atoms; for water write H2O@1 (the letter O, not the digit 0)",
            "H2O@1",
            20 * 1.0079},
        {"D20", 1.1, "D20 is read as 20 D atoms; for water write D2O", "D2O", 0},
        {"CuSO4·5H20@2.3", {}, "for water write CuSO4·5H2O@2.3", "CuSO4·5H2O@2.3", 0},
        // A gas's density in g/L typed plain, after '@' or given.
        {"He@0.1786",
            {},
            "0.1786 is helium's density in g/L at 0 °C; in g/cm³ it is 0.0001786",
            "0.0001786",
            0,
            0.1786},
        {"N2@1.25", {}, "1.25 is nitrogen's density in g/L", "0.00125", 0},
        {"Ar", 1.784, "1.784 is argon's density in g/L", "0.001784", 0},
        {"Ar", 1.75, "argon's density in g/L", "0.00175", 0},
        {"NH3@0.771", {}, "0.771 is about this gas's density in g/L at 0 °C", "0.000771", 0},
        {"N2O", 1.977, "1.977 is about this gas's density in g/L", "0.001977", 0},
        // The units --density takes, after '@' too.
        {"SiO2@2200kg/m3", {}, "", "", 0, 2.2},
        {"SiO2@2200 kg/m3", {}, "", "", 0, 2.2},
        {"SiO2@2.2 g/mL", {}, "", "", 0, 2.2},
        {"He@0.1786 g/L", {}, "", "", 0, 0.0001786},
        {"50%vol H2O@1 // D2O@1.1", {}, "", "", 0},
        // The other reading of adjacent capitals, for elements one can have.
        {"SI@2", {}, "SI is read as S and I; for silicon write Si@2", "Si@2", 0},
        {"HF@1", {}, "for hafnium write Hf@1", "Hf@1", 0},
        {"CS2@1.26", {}, "for caesium write Cs2@1.26", "Cs2@1.26", 0},
        {"PB@11", {}, "for lead write Pb@11", "Pb@11", 0},
        {"BI@9", {}, "for bismuth write Bi@9", "Bi@9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        material::Options o;
        o.density = c.density;
        o.density_unit_given = c.unit_given;
        o.warnings = false; // the misreadings are said even without the notes
        auto result = material::calculate(c.formula, o);
        ASSERT_TRUE(result.ok()) << result.error().text();
        const material::Material& m = result.value();
        if (*c.says) {
            ASSERT_TRUE(said(m, c.says)) << (m.warnings.empty() ? "no warning" : m.warnings[0].message);
            for (const material::Diagnostic& d : m.warnings) {
                if (d.message.find(c.says) != std::string::npos) {
                    EXPECT_EQ(d.fix, c.fix);
                }
            }
        } else {
            EXPECT_TRUE(m.warnings.empty()) << m.warnings[0].message;
        }
        if (c.molar_mass) {
            EXPECT_NEAR(m.molar_mass, c.molar_mass, 1e-6 * c.molar_mass);
        }
        if (c.density_used) {
            EXPECT_NEAR(m.density, c.density_used, 1e-12 * c.density_used);
        }
    }
}

// The formulas that look like a misreading and are not one.
TEST_F(Misreadings, OrdinaryFormulasPassInSilence)
{
    const char* formulas[] = {"K3PO4@2.56",
        "KNO3@2.11",
        "C4H11NO3@1.35",
        "NaNO3@2.26",
        "C9H20@0.72", // nonane: H20 inside a molecule
        "C60@1.7",
        "H2O",
        "D2O",
        "Fe2O3@5.24",
        "B4C@2.52",
        "He[3]@0.000125",
        "Li[6]F@2.64",
        "He@0.000178",
        "He@0.1", // not near helium's g/L
        "N2@0.808", // liquid nitrogen
        "CH4@0.717", // a gas's g/L, but C is no gas in the store
        "NH3@0.68", // liquid ammonia
        "HCl@1.19", // hydrochloric acid's density, as a formula of the gases
        "Fe@7.874",
        "Ni3Al@7.5",
        "Fe3O4@5.17",
        "CaCO3@2.71",
        "Ca(NO3)2@2.5",
        "Na3PO4@2.54"};
    for (const char* formula : formulas) {
        SCOPED_TRACE(formula);
        material::Options o;
        o.warnings = false;
        auto result = material::calculate(formula, o);
        ASSERT_TRUE(result.ok()) << result.error().text();
        EXPECT_TRUE(result.value().warnings.empty()) << result.value().warnings[0].message;
    }
    // A density given with its unit is what it says.
    material::Options o;
    o.density = 0.1786;
    o.density_unit_given = true;
    o.warnings = false;
    EXPECT_TRUE(material::calculate("He", o).value().warnings.empty());
}

// Refused, with where and what to write instead.
TEST_F(Misreadings, RefusedWithWhatToWrite)
{
    struct Refusal {
        const char* formula;
        std::size_t column;
        const char* says;
        const char* fix;
    } cases[] = {
        {"SiO2@2.2g", 9, "unknown density unit 'g': write g/cm3, kg/m3, g/L or g/mL", "SiO2@2.2g/cm3"},
        {"SiO2@2200kg", 10, "unknown density unit 'kg'", "SiO2@2200g/cm3"},
        {"H20", 0, "for water write H2O (the letter O, not the digit 0)", "H2O"},
        {"SiO2@2200000 kg/m3", 6, "the density 2200000 kg/m3 is out of range", "0.000001 to 1000 g/cm3"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.formula);
        auto result = material::calculate(c.formula);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().column, c.column);
        EXPECT_NE(result.error().message.find(c.says), std::string::npos) << result.error().message;
        EXPECT_EQ(result.error().fix, c.fix);
    }
}

} // namespace
