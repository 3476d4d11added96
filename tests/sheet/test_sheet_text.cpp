#include "data/fill_units.h"
#include "data/tabula_mod.h"
#include "sheet/cross_section.h"
#include "sheet/number_format.h"
#include "sheet/sheet_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

class SheetText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

std::string trimmed(std::string line)
{
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The sheet as one text: each line trimmed of trailing blanks, then a newline.
std::string sheet_text(int z)
{
    std::string text;
    for (const AnsiText& line : element_sheet_lines(element_record(z))) {
        text += trimmed(line.bytes());
        text += '\n';
    }
    return text;
}

// Line n of the sheet, counted from 1 as the sheet is read.
std::string line_of(int z, int n)
{
    return element_sheet_lines(element_record(z)).at(static_cast<std::size_t>(n - 1)).bytes();
}

// Hydrogen's sheet worked out by hand from its stored values: 4π × 0.3739²
// is 1.75679, and its density is in grams per litre. Byte 0xB0 is the degree
// sign in Latin-1.
constexpr std::string_view hydrogen_sheet
    = "\n"
      "          => H Hydrogene\n"
      "\n"
      "          Atomic number:  Z =   1\n"
      "          Atomic weight:  A =   1.0079 g\n"
      "          Atomic density: d =   0.0899 g/L\n"
      "          Electronic configuration: 1s1\n"
      "\n"
      "          Neutron data: (V.F. Divar, Neutron News, vol.3 n\xB0"
      "3, 1992, 26-37)\n"
      "          . coherent scattering length:               -0.3739 10-12 cm\n"
      "          . coherent scattering cross-section:         1.7568 barns\n"
      "          . incoherent scattering cross-section:      80.2600 barns\n"
      "          . absorption cross-section (v=2200 m/s):     0.3326 barns\n"
      "\n"
      "          X-Rays data:\n"
      "          . Mass Attenuation Coefficient (Int. Tab. Cryst. vol.C, 1995, p.200-206:)\n"
      "            - for Cu Ka:        0.391 cm2/g\n"
      "            - for Mo Ka:        0.373 cm2/g\n"
      "          . Total interaction cross sections (Int. Tab. Cryst. vol.C, 1995, p.193-199:)\n"
      "            - for Cu Ka:          0.655 barns\n"
      "            - for Mo Ka:          0.624 barns\n";

} // namespace

TEST_F(SheetText, HydrogenReadsLineByLine)
{
    EXPECT_EQ(sheet_text(1), hydrogen_sheet);
}

// Properties of every sheet, so that a typo in a text, a field or the data
// shows up wherever it lands.
TEST_F(SheetText, EverySheetHasTwentyOneLinesOfFixedLengthAndNoOverflow)
{
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(testing::Message() << "Z " << z);
        std::vector<std::string> lines;
        for (const AnsiText& line : element_sheet_lines(element_record(z)))
            lines.push_back(line.bytes());
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(SHEET_LINE_COUNT));
        EXPECT_EQ(lines[0], " ");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), SHEET_LINE_WIDTH) << "line " << i + 1;
            // No field of the sheet overflows with the stored values, and no
            // layout reaches past column 87.
            EXPECT_EQ(lines[i].find('*'), std::string::npos) << "line " << i + 1 << ": " << lines[i];
            EXPECT_LE(trimmed(lines[i]).size(), 87u) << "line " << i + 1;
        }
        for (int blank : {3, 8, 14})
            EXPECT_EQ(trimmed(lines[static_cast<std::size_t>(blank - 1)]), "") << "line " << blank;
        // Line 9: ten blanks, then 64 Latin-1 characters with the degree sign as one byte.
        EXPECT_EQ(trimmed(lines[8]).size(), 10u + 64u);
        EXPECT_EQ(std::count(lines[8].begin(), lines[8].end(), '\xB0'), 1);
        EXPECT_EQ(lines[8].find("n\xB0"
                                "3,"),
            10u + 47u);
        EXPECT_EQ(lines[3].substr(30, 3), integer_field(z, 3));
    }
}

TEST_F(SheetText, GadoliniumAbsorptionFillsItsField)
{
    EXPECT_EQ(trimmed(line_of(64, 13)), "          . absorption cross-section (v=2200 m/s): 49700.0000 barns");
    EXPECT_EQ(trimmed(line_of(64, 2)), "          => Gd Gadolinium");
    EXPECT_EQ(trimmed(line_of(64, 12)), "          . incoherent scattering cross-section:       0.0000 barns");
    EXPECT_EQ(trimmed(line_of(98, 20)), "            - for Cu Ka:     150000.000 barns");
}

TEST_F(SheetText, ElementsWithoutDataShowUnknownAndZeros)
{
    for (int z = 99; z <= 103; ++z) {
        SCOPED_TRACE(testing::Message() << "Z " << z);
        EXPECT_EQ(trimmed(line_of(z, 17)), "            - for Cu Ka:     unknown");
        EXPECT_EQ(trimmed(line_of(z, 18)), "            - for Mo Ka:     unknown");
        EXPECT_EQ(trimmed(line_of(z, 20)), "            - for Cu Ka:     unknown");
        EXPECT_EQ(trimmed(line_of(z, 21)), "            - for Mo Ka:     unknown");
    }
    // The neutron values of Z 97 to 103 are zeros, the coherent cross-section included.
    for (int z = 97; z <= 103; ++z) {
        SCOPED_TRACE(testing::Message() << "Z " << z);
        for (int n = 10; n <= 13; ++n)
            EXPECT_EQ(line_of(z, n).substr(51, 10), "    0.0000") << "line " << n;
    }
    EXPECT_EQ(trimmed(line_of(103, 2)), "          => Lw (Lawrencium)");
    EXPECT_EQ(trimmed(line_of(103, 4)), "          Atomic number:  Z = 103");
    // Californium, the last element with X-ray data, still shows it.
    EXPECT_EQ(trimmed(line_of(98, 18)), "            - for Mo Ka:       50.000 cm2/g");
}

TEST_F(SheetText, GasDensitiesAreInGramsPerLitre)
{
    EXPECT_EQ(trimmed(line_of(2, 6)), "          Atomic density: d =   0.1787 g/L");
    EXPECT_EQ(trimmed(line_of(26, 6)), "          Atomic density: d =   7.8600 g/cm3");
    EXPECT_EQ(trimmed(line_of(85, 6)), "          Atomic density: d =   0.0000 g/cm3");
    // The gases at ordinary conditions: the noble gases and the diatomic H,
    // N, O, F and Cl.
    for (int z = 1; z <= 96; ++z) {
        SCOPED_TRACE(testing::Message() << "Z " << z);
        const std::string_view s = tabula_mod::symbol(z).trimmed().bytes();
        const bool gas = (tabula_mod::grid_col(z) == 18 && tabula_mod::grid_row(z) <= 6) || s == "H" || s == "N"
            || s == "O" || s == "F" || s == "Cl";
        const std::string unit = trimmed(line_of(z, 6)).substr(38);
        EXPECT_EQ(unit, gas ? " g/L" : " g/cm3");
    }
}

// What no table gives reads "unknown" right after the line's label, and
// nowhere else: the density and configuration after curium, the neutron
// values of Po, At, Rn, Fr and Ac, the X-ray values after californium.
TEST_F(SheetText, MissingValuesReadUnknownAfterTheirLabelsAndNowhereElse)
{
    EXPECT_EQ(trimmed(line_of(97, 6)), "          Atomic density: d = unknown");
    EXPECT_EQ(trimmed(line_of(97, 7)), "          Electronic configuration: unknown");
    EXPECT_EQ(trimmed(line_of(84, 10)), "          . coherent scattering length:            unknown");
    EXPECT_EQ(trimmed(line_of(89, 13)), "          . absorption cross-section (v=2200 m/s): unknown");
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(testing::Message() << "Z " << z);
        const bool neutrons_missing = z == 84 || z == 85 || z == 86 || z == 87 || z == 89;
        for (int n = 1; n <= SHEET_LINE_COUNT; ++n) {
            const bool missing = ((n == 6 || n == 7) && z >= 97) || (n >= 10 && n <= 13 && neutrons_missing)
                || ((n == 17 || n == 18 || n == 20 || n == 21) && z >= 99);
            EXPECT_EQ(trimmed(line_of(z, n)).ends_with("unknown"), missing) << "line " << n;
        }
    }
}

TEST_F(SheetText, ConfigurationKeepsAllThirtyTwoCharactersOfItsField)
{
    // Copper's text has two blanks before 4s2; the field's blanks follow it.
    EXPECT_EQ(line_of(29, 7).substr(10, 26 + 32), "Electronic configuration: Ar + 3d9 +  4s2                 ");
    EXPECT_EQ(line_of(86, 7).substr(36, 32), "Xe + 4f14 + 5d10 + 6s2 + 6p6    ");
}

TEST(CoherentCrossSection, IsFourPiBSquaredRoundedOnce)
{
    struct Case {
        float b;
        float want;
    };
    // 4π is the float 12.566371; the products are worked out in exact
    // arithmetic and rounded to the nearest float.
    constexpr Case cases[] = {
        {-0.3739f, 1.7567938566207886f},
        {0.65f, 5.309291362762451f},
        {-0.03824f, 0.01837577484548092f},
        {0.0f, 0.0f},
        {1.0f, 12.566371f},
        {-1.0f, 12.566371f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "b " << c.b);
        EXPECT_EQ(coherent_cross_section(c.b), c.want);
    }
}
