// tabula-sheet --material with NCrystal's model: the free-atom numbers and
// NCrystal's side by side, the model named; bad cards refused in one line;
// and NCrystal never loaded where it is not asked for.

#include "data/fill_units.h"

#include "material_run.h"
#include "run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

namespace {

class NcrystalCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

// The number after `"key": ` in the first object named `object`.
double json_number(const std::string& json, const std::string& object, const std::string& key)
{
    std::size_t at = json.find("\"" + object + "\": {");
    if (at == std::string::npos)
        return NAN;
    std::smatch m;
    std::string rest = json.substr(at);
    if (!std::regex_search(rest, m, std::regex("\"" + key + "\": ([-0-9.e+]+)")))
        return NAN;
    return std::stod(m[1]);
}

// Water transmits much more at 1 Å and much less at 10 Å than its free
// atoms would; both numbers are in the JSON, each saying its model.
TEST_F(NcrystalCli, JsonHasBothModelsSideBySide)
{
    struct Case {
        const char* wavelength;
        double ncrystal_transmission; // 1 mm of water, NCrystal 3.4.1
        double free_atom_transmission;
    } cases[] = {{"1", 0.785, 0.570}, {"10", 0.421, 0.57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wavelength);
        Outcome r = run({"--material", "H2O", "--model", "ncrystal", "--wavelength", c.wavelength, "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"model\": \"free-atom\""), std::string::npos);
        EXPECT_NE(r.out.find("\"model\": \"ncrystal\""), std::string::npos);
        EXPECT_NE(r.out.find("\"card\": \"LiquidWaterH2O_T293.6K.ncmat\""), std::string::npos);
        EXPECT_NE(r.out.find("\"ncrystal_version\": \"3."), std::string::npos);
        EXPECT_NEAR(json_number(r.out, "neutron_ncrystal", "transmission"), c.ncrystal_transmission, 0.002);
        EXPECT_NEAR(json_number(r.out, "neutron", "transmission"), c.free_atom_transmission, 0.01);
    }
}

// A card named as the formula: its composition, its density and its Bragg
// edge; its temperature from the option or its parameters.
TEST_F(NcrystalCli, CardNamedAsTheFormula)
{
    Outcome r = run({"--material", "ncmat:Al_sg225.ncmat;temp=20K", "--wavelength", "6"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2.69865 g/cm³ (NCrystal's card)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("card                                Al_sg225.ncmat;temp=20K (NCrystal 3."), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("last Bragg edge                     4.67605 Å"), std::string::npos);
    EXPECT_NE(r.out.find("20 K"), std::string::npos);
    std::string unwrapped = r.out;
    std::replace(unwrapped.begin(), unwrapped.end(), '\n', ' ');
    EXPECT_NE(unwrapped.find("single crystals and textured samples are not handled"), std::string::npos);

    Outcome cold = run({"--material", "ncmat:Al_sg225.ncmat", "--temperature", "20", "--json"});
    ASSERT_EQ(cold.status, 0) << cold.err;
    EXPECT_EQ(json_number(cold.out, "neutron_ncrystal", "temperature_K"), 20);
}

// A formula without a density takes its card's under NCrystal's model, and
// still needs one without it.
TEST_F(NcrystalCli, FormulaWithoutDensityTakesItsCards)
{
    Outcome r = run({"--material", "NaCl", "--model", "ncrystal"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2.1636 g/cm³ (NCrystal's card)"), std::string::npos) << r.out;
    EXPECT_EQ(run({"--material", "NaCl"}).status, 2);
    EXPECT_EQ(run({"--material", "CuSO4", "--model", "ncrystal"}).status, 2);
}

// No card, or several: the free-atom model, and the sheet says why.
TEST_F(NcrystalCli, NoSingleCardKeepsTheFreeAtomModelWithANote)
{
    struct Case {
        const char* formula;
        const char* note;
    } cases[] = {
        {"C@2.2", "matches several NCrystal cards (C_sg194_pyrolytic_graphite.ncmat, C_sg227_Diamond.ncmat)"},
        {"CuSO4@3.6", "NCrystal has no card for 'CuSO4@3.6'; the free-atom model is used"},
        {"30%vol H2O@0.99705 // D2O@1.1044", "NCrystal has no card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Outcome r = run({"--material", c.formula, "--model", "ncrystal"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.note), std::string::npos) << r.out;
        Outcome json = run({"--material", c.formula, "--model", "ncrystal", "--json"});
        EXPECT_NE(json.out.find("\"neutron_ncrystal\": {\n    \"model\": \"free-atom\""), std::string::npos)
            << json.out;
    }
}

TEST_F(NcrystalCli, BadCardsAndTemperaturesAreOneLineAndStatusTwo)
{
    struct Case {
        std::initializer_list<std::string_view> args;
        const char* names;
    } cases[] = {
        {{"--material", "ncmat:NoSuchCard.ncmat"}, "NoSuchCard.ncmat"},
        {{"--material", "ncmat:Al_sg225.ncmat;tmep=20K"}, "unknown parameter \"tmep\""},
        {{"--material", "ncmat:"}, "needs a card's name"},
        {{"--material", "H2O", "--model", "ncrystal", "--temperature", "400"}, "400"},
        {{"--material", "ncmat:Al_sg225.ncmat", "--temperature", "0.5"}, "--temperature '0.5' is out of range"},
        {{"--material", "Al", "--temperature", "20"}, "--temperature is a card's"},
        {{"--material", "Al", "--model", "quantum"}, "--model 'quantum' is no model"},
        {{"--material", "ncmat:Al_sg225.ncmat;\x1b[31m"}, "\\x1B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    }
}

// The plain calculator never loads NCrystal; asking for its model does (so
// that the first half can fail).
TEST_F(NcrystalCli, ThePlainCalculatorMapsNoNcrystal)
{
    const std::string sheet = std::string("'") + TABULA_SHEET_BINARY + "'";
    auto loaded = [&](const std::string& args) {
        CommandResult r = run_command("LD_DEBUG=libs " + sheet + " " + args + " 2>&1 >/dev/null");
        return r.out.find("libNCrystal") != std::string::npos;
    };
    EXPECT_FALSE(loaded("--material SiO2@2.2"));
    EXPECT_FALSE(loaded("--material SiO2@2.2 --json --wavelength 5"));
    EXPECT_TRUE(loaded("--material SiO2@2.2 --model ncrystal"));
}

} // namespace
