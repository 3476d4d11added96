// Typed quantities with their units: what each kind of quantity accepts,
// what a plain number means, and the errors for a decimal comma, a unit of
// another kind and an unknown unit, each with the text to write instead.

#include "input/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <string>

namespace {

// The fault of a reading, nothing for a quantity.
std::optional<material::QuantityFault> fault_of(const material::QuantityReading& r)
{
    return r ? std::nullopt : std::optional<material::QuantityFault>(r.error().fault);
}

using material::Dimension;
using material::NumberSyntax;
using material::QuantityFault;

TEST(Units, QuantitiesAreReadInTheirBaseUnit)
{
    struct Case {
        const char* text;
        Dimension dimension;
        double value; // in cm, Å, keV or g/cm3
    } cases[] = {
        {"2 mm", Dimension::length, 0.2},
        {"3mm", Dimension::length, 0.3}, // divided by ten, not times 0.1, which gives 0.30000000000000004
        {"0.1", Dimension::length, 0.1}, // a plain number is in cm, as before units were read
        {"0.1 cm", Dimension::length, 0.1},
        {"50 \u00B5m", Dimension::length, 0.005}, // the micro sign
        {"50 \u03BCm", Dimension::length, 0.005}, // the Greek mu
        {"50 um", Dimension::length, 0.005},
        {"250 nm", Dimension::length, 2.5e-5},
        {"1e-3 m", Dimension::length, 0.1}, // exponents and metres are read too
        {"  2\tmm  ", Dimension::length, 0.2},
        {"2\u00A0mm", Dimension::length, 0.2}, // a no-break space, as documents put it
        {"2\u202Fmm\u2009", Dimension::length, 0.2}, // a narrow no-break space, a thin space after
        {"4 \u00C5", Dimension::wavelength, 4}, // the letter Å
        {"4 \u212B", Dimension::wavelength, 4}, // the Angstrom sign
        {"4A", Dimension::wavelength, 4},
        {"1.798", Dimension::wavelength, 1.798},
        {"0.4 nm", Dimension::wavelength, 4},
        {"8.04 keV", Dimension::energy, 8.04},
        {"8040 eV", Dimension::energy, 8.04},
        {"1e3eV", Dimension::energy, 1}, // the exponent ends where the unit starts
        {"17.5", Dimension::energy, 17.5},
        {"2.2 g/cm3", Dimension::density, 2.2},
        {"2.2 g/cm³", Dimension::density, 2.2},
        {"2200 kg/m3", Dimension::density, 2.2},
        {"-1 mm", Dimension::length, -0.1}, // read; the range check refuses it
        {"12.5", Dimension::none, 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const material::QuantityReading r = material::read_quantity(c.text, c.dimension, NumberSyntax::decimal);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->value, c.value);
        const std::string_view text(c.text);
        EXPECT_EQ(r->unit_given, text.find_first_not_of("0123456789.e-+ \t") != std::string_view::npos);
    }
    // A command line's '+' is taken in argument syntax only.
    EXPECT_EQ(material::read_quantity("+2 mm", Dimension::length, NumberSyntax::argument)->value, 0.2);
    EXPECT_EQ(material::read_quantity("+2 mm", Dimension::length, NumberSyntax::decimal).error().fault,
        QuantityFault::not_a_number);
    // Too large for a double is infinite, for the range check to refuse.
    const material::QuantityReading huge
        = material::read_quantity("1e999 mm", Dimension::length, NumberSyntax::decimal);
    ASSERT_TRUE(huge);
    EXPECT_TRUE(std::isinf(huge->value));
}

TEST(Units, FaultsSayWhereAndWhatToWriteInstead)
{
    struct Case {
        const char* text;
        Dimension dimension;
        std::optional<QuantityFault> fault; // nothing for a quantity
        std::size_t column;
        const char* message;
        const char* fix;
    } cases[] = {
        {"2,5 mm",
            Dimension::length,
            QuantityFault::decimal_comma,
            2,
            "the thickness '2,5 mm' has a decimal comma: write a point, '2.5 mm'",
            "2.5 mm"},
        {" ,5",
            Dimension::length,
            QuantityFault::decimal_comma,
            2,
            "the thickness ',5' has a decimal comma: write a point, '.5'",
            ".5"},
        {"1,798",
            Dimension::wavelength,
            QuantityFault::decimal_comma,
            2,
            "the thickness '1,798' has a decimal comma: write a point, '1.798'",
            "1.798"},
        // Two commas are no decimal comma; the hint would be wrong.
        {"1,000,000",
            Dimension::length,
            QuantityFault::not_a_number,
            0,
            "the thickness '1,000,000' is not a number",
            "a number in cm, or with its unit: nm, µm, mm, cm or m"},
        {"abc",
            Dimension::length,
            QuantityFault::not_a_number,
            0,
            "the thickness 'abc' is not a number",
            "a number in cm, or with its unit: nm, µm, mm, cm or m"},
        {"mm",
            Dimension::length,
            QuantityFault::not_a_number,
            0,
            "the thickness 'mm' is not a number",
            "a number in cm, or with its unit: nm, µm, mm, cm or m"},
        {"2.5.1 mm",
            Dimension::length,
            QuantityFault::not_a_number,
            0,
            "the thickness '2.5.1 mm' is not a number",
            "a number in cm, or with its unit: nm, µm, mm, cm or m"},
        {"",
            Dimension::length,
            QuantityFault::not_a_number,
            0,
            "the thickness '' is not a number",
            "a number in cm, or with its unit: nm, µm, mm, cm or m"},
        {"2 mn",
            Dimension::length,
            QuantityFault::unknown_unit,
            3,
            "the thickness '2 mn' has an unknown unit 'mn': give nm, µm, mm, cm or m",
            "nm, µm, mm, cm or m"},
        // Case matters: Mm would be a megametre.
        {"2 MM",
            Dimension::length,
            QuantityFault::unknown_unit,
            3,
            "the thickness '2 MM' has an unknown unit 'MM': give nm, µm, mm, cm or m",
            "nm, µm, mm, cm or m"},
        {"2 m m",
            Dimension::length,
            QuantityFault::unknown_unit,
            3,
            "the thickness '2 m m' has an unknown unit 'm m': give nm, µm, mm, cm or m",
            "nm, µm, mm, cm or m"},
        {"1.8x",
            Dimension::wavelength,
            QuantityFault::unknown_unit,
            4,
            "the thickness '1.8x' has an unknown unit 'x': give Å, A or nm",
            "Å, A or nm"},
        {"1e",
            Dimension::energy,
            QuantityFault::unknown_unit,
            2,
            "the thickness '1e' has an unknown unit 'e': give keV or eV",
            "keV or eV"},
        {"4 Å",
            Dimension::length,
            QuantityFault::unknown_unit,
            3,
            "the thickness '4 Å' is in 'Å', a unit of wavelength: give nm, µm, mm, cm or m",
            "nm, µm, mm, cm or m"},
        {"8 keV",
            Dimension::wavelength,
            QuantityFault::unknown_unit,
            3,
            "the thickness '8 keV' is in 'keV', a unit of energy: give Å, A or nm",
            "Å, A or nm"},
        // Columns count characters, not bytes.
        {"\u00A0\u00A05 ängström",
            Dimension::wavelength,
            QuantityFault::unknown_unit,
            5,
            "the thickness '5 ängström' has an unknown unit 'ängström': give Å, A or nm",
            "Å, A or nm"},
        {"2 mm",
            Dimension::none,
            QuantityFault::unknown_unit,
            3,
            "the thickness '2 mm' takes no unit: give a number alone",
            "a number alone"},
        {"x", Dimension::none, QuantityFault::not_a_number, 0, "the thickness 'x' is not a number", "a number"},
        {"2\n", Dimension::none, std::nullopt, 0, "", ""},
        {"2\x01",
            Dimension::none,
            QuantityFault::unknown_unit,
            2,
            "the thickness '2\\x01' takes no unit: give a number alone",
            "a number alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const material::QuantityReading r = material::read_quantity(c.text, c.dimension, NumberSyntax::decimal);
        EXPECT_EQ(fault_of(r), c.fault);
        if (!c.fault)
            continue;
        EXPECT_EQ(r.error().column, c.column);
        const material::Diagnostic d
            = material::quantity_error(r.error(), c.text, c.dimension, "the thickness", material::Field::thickness);
        EXPECT_EQ(d.message, c.message);
        EXPECT_EQ(d.fix, c.fix);
        EXPECT_EQ(d.column, c.column);
        EXPECT_EQ(d.field, material::Field::thickness);
        EXPECT_EQ(d.kind, material::DiagnosticKind::error);
    }
}

// Every unit's name is read back as that unit, and the base unit is the
// first and is worth one: a typo in the tables shows here.
TEST(Units, EveryListedUnitIsReadAndTheBaseUnitIsOne)
{
    for (Dimension d : {Dimension::density, Dimension::length, Dimension::wavelength, Dimension::energy}) {
        const auto units = material::units_of(d);
        ASSERT_FALSE(units.empty());
        EXPECT_EQ(units[0].scale, 1.0);
        EXPECT_NE(material::unit_list(d).find(units[0].name), std::string_view::npos);
        for (const material::Unit& u : units) {
            SCOPED_TRACE(std::string(u.name));
            const material::QuantityReading r
                = material::read_quantity("1 " + std::string(u.name), d, NumberSyntax::decimal);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->value, u.divide ? 1 / u.scale : u.scale);
        }
    }
    EXPECT_TRUE(material::units_of(Dimension::none).empty());
    EXPECT_EQ(material::dimension_of(material::Field::thickness), Dimension::length);
    EXPECT_EQ(material::dimension_of(material::Field::wavelength), Dimension::wavelength);
    EXPECT_EQ(material::dimension_of(material::Field::d2o_density), Dimension::density);
    EXPECT_EQ(material::dimension_of(material::Field::match_sld), Dimension::none);
}

// Text made of the pieces quantities are made of, in any order: whatever
// it is, the reading's column is inside the text and its error is one line.
TEST(Units, AnyMixOfNumberAndUnitPiecesGivesAFaultInsideTheText)
{
    const std::string_view pieces[] = {"1",
        "25",
        ".",
        ",",
        "e",
        "E",
        "-",
        "+",
        " ",
        "\t",
        "\n",
        "\u00A0",
        "\u2009",
        "m",
        "mm",
        "\u00B5",
        "\u03BC",
        "\u00C5",
        "A",
        "nm",
        "keV",
        "eV",
        "g/cm3",
        "inf",
        "\xff",
        "\xe2\x80",
        "\x01"};
    std::mt19937 random(2200); // fixed: the same cases at every run
    auto characters = [](std::string_view t) {
        std::size_t n = 0;
        for (char c : t)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    for (int k = 0; k < 20000; ++k) {
        std::string text;
        for (int n = static_cast<int>(random() % 6); n >= 0; --n)
            text += pieces[random() % std::size(pieces)];
        const Dimension d = static_cast<Dimension>(random() % 5);
        SCOPED_TRACE(text);
        const material::QuantityReading r = material::read_quantity(text, d, NumberSyntax::argument);
        EXPECT_LE(r ? 0 : r.error().column, characters(text) + 1);
        if (r) {
            // No piece spells "nan"; a unit's scale makes nothing NaN.
            EXPECT_FALSE(std::isnan(r->value));
            EXPECT_TRUE(d != Dimension::none || !r->unit_given);
            continue;
        }
        const material::Diagnostic e
            = material::quantity_error(r.error(), text, d, "--thickness", material::Field::thickness);
        EXPECT_EQ(e.message.find('\n'), std::string::npos) << e.message;
        EXPECT_EQ(e.message.rfind("--thickness '", 0), 0u) << e.message;
        EXPECT_FALSE(e.fix.empty());
        // The text to write instead has no decimal comma left.
        if (r.error().fault == QuantityFault::decimal_comma) {
            EXPECT_NE(fault_of(material::read_quantity(r.error().corrected, d, NumberSyntax::argument)),
                QuantityFault::decimal_comma);
        }
    }
}

} // namespace
