// How the calculator writes a number and a quantity for reading: six
// significant digits, one scientific notation with superscript exponents,
// and "unknown" for what is missing.

#include "input/quantity_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using material::quantity;
using material::readable;

TEST(QuantityText, NumbersHaveSixSignificantDigitsAndOneScientificNotation)
{
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {1338.0900000000001, "1338.09"}, // the batch table's old seventeen digits
        {1.1356907741378396e-07, "1.13569 × 10⁻⁷"},
        {6.02214076e23, "6.02214 × 10²³"},
        {1e-5, "1 × 10⁻⁵"}, // no trailing zeros, also in the mantissa
        {0.0001, "0.0001"}, // the last power written out
        {123456.4, "123456"},
        {999999.5, "1 × 10⁶"}, // rounding carries into the exponent
        {1234567, "1.23457 × 10⁶"},
        {-2.5e-12, "-2.5 × 10⁻¹²"},
        {6.35668, "6.35668"},
        {0.1, "0.1"},
        {2.2, "2.2"},
        {0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::max(), "1.79769 × 10³⁰⁸"},
        {std::numeric_limits<double>::denorm_min(), "4.94066 × 10⁻³²⁴"},
        {std::nan(""), "unknown"},
        {INFINITY, "unknown"},
        {-INFINITY, "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readable(c.v), c.text);
        // Nothing the reports print for reading is in the e-notation.
        EXPECT_EQ(readable(c.v).find('e'), std::string::npos);
    }
    EXPECT_EQ(readable(std::optional<double>()), "unknown");
    EXPECT_EQ(readable(std::optional<double>(0.5)), "0.5");
}

TEST(QuantityText, AQuantityIsItsNumberAndUnitOrUnknownAlone)
{
    struct Case {
        std::optional<double> v;
        std::string_view unit;
        const char* text;
    } cases[] = {
        {2.2, material::unit::g_per_cm3, "2.2 g/cm³"},
        {1.13569e-7, material::unit::sld_1e6_per_A2, "1.13569 × 10⁻¹³ Å⁻²"},
        {-0.374, material::unit::b_1e12_cm, "-0.374 10⁻¹² cm"},
        {0.0025, material::unit::per_cm, "0.0025 cm⁻¹"},
        {0.5, {}, "0.5"},
        {std::nullopt, material::unit::per_cm, "unknown"},
        {std::nan(""), material::unit::cm, "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(quantity(c.v, c.unit), c.text);
        if (c.v) {
            EXPECT_EQ(quantity(*c.v, c.unit), c.text);
        }
    }
}

// A number in scientific notation given in a unit that starts with a power
// of ten is written with one power of ten, the two exponents added; a number
// without the notation keeps the unit's power as it is. The expectations
// are worked out by hand: readable() gives the mantissa and exponent, the
// unit its own exponent.
TEST(QuantityText, APowerOfTenInTheUnitJoinsTheNumbersOwn)
{
    struct Case {
        double v;
        std::string_view unit;
        const char* text;
    } cases[] = {
        // SiO2's absorption SLD: 1.05088 × 10⁻⁵ of 10⁻⁶ Å⁻² is 10⁻¹¹ Å⁻².
        {1.0508812e-5, material::unit::sld_1e6_per_A2, "1.05088 × 10⁻¹¹ Å⁻²"},
        {-4.848016717612955e-06, material::unit::sld_1e6_per_A2, "-4.84802 × 10⁻¹² Å⁻²"},
        {6.2034e-7, material::unit::b_1e12_cm, "6.2034 × 10⁻¹⁹ cm"},
        {-1.45502e-6, material::unit::b_1e12_cm, "-1.45502 × 10⁻¹⁸ cm"},
        // From 10⁶ on: the sum crosses zero, or is zero and leaves no "× 10⁰".
        {2.5e7, material::unit::sld_1e6_per_A2, "2.5 × 10¹ Å⁻²"},
        {-3e6, material::unit::sld_1e6_per_A2, "-3 Å⁻²"},
        {4.2e12, material::unit::b_1e12_cm, "4.2 cm"},
        {1.5e13, material::unit::b_1e12_cm, "1.5 × 10¹ cm"},
        {999999.5, material::unit::sld_1e6_per_A2, "1 Å⁻²"}, // rounded to 1 × 10⁶ first
        // A positive power in the unit, typed in ASCII: 10⁻⁶ × 10³ is 10⁻³,
        // and 10⁶ × 10⁻⁶ alone is 1.
        {1.5e-6, "10^3 m", "1.5 × 10⁻³ m"},
        {-7e-5, "10-3", "-7 × 10⁻⁸"},
        {2e6, "10^-6", "2"},
        // Numbers without the notation keep the unit as it is.
        {6.35668, material::unit::sld_1e6_per_A2, "6.35668 10⁻⁶ Å⁻²"},
        {-0.558269, material::unit::sld_1e6_per_A2, "-0.558269 10⁻⁶ Å⁻²"},
        {0.0001, material::unit::sld_1e6_per_A2, "0.0001 10⁻⁶ Å⁻²"},
        {0, material::unit::b_1e12_cm, "0 10⁻¹² cm"},
        // Units without a power of ten in front keep the number's.
        {8.82008e-5, material::unit::per_cm, "8.82008 × 10⁻⁵ cm⁻¹"},
        {3e-5, "10 cm", "3 × 10⁻⁵ 10 cm"}, // ten centimetres, no power
        {3e-5, "100 cm", "3 × 10⁻⁵ 100 cm"},
        {3e-5, "10⁻⁶/Å²", "3 × 10⁻⁵ 10⁻⁶/Å²"}, // the power is not a factor of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(quantity(c.v, c.unit), c.text);
        EXPECT_EQ(material::with_unit(readable(c.v), c.unit), c.text);
    }
}

// with_unit() takes the text the sheet's lines hold, which is not always one
// number: only a number in scientific notation, whole, has its power merged.
TEST(QuantityText, OnlyOneWholeNumberHasItsPowerMerged)
{
    struct Case {
        std::string_view value;
        std::string_view unit;
        const char* text;
    } cases[] = {
        {"1.5 × 10³", "10⁻⁶ Å⁻²", "1.5 × 10⁻³ Å⁻²"},
        {"1.5 × 10⁻⁵   0.99", "10⁻⁶ Å⁻²", "1.5 × 10⁻⁵   0.99 10⁻⁶ Å⁻²"},
        {"2 × 10⁻⁵, 3 × 10⁻⁵", "10⁻⁶ Å⁻²", "2 × 10⁻⁵, 3 × 10⁻⁵ 10⁻⁶ Å⁻²"},
        {"about 2 × 10⁻⁵", "10⁻⁶ Å⁻²", "about 2 × 10⁻⁵ 10⁻⁶ Å⁻²"},
        {" × 10⁻⁵", "10⁻⁶ Å⁻²", " × 10⁻⁵ 10⁻⁶ Å⁻²"},
        {"2 × 10", "10⁻⁶ Å⁻²", "2 × 10 10⁻⁶ Å⁻²"},
        {"2 × 10⁻", "10⁻⁶ Å⁻²", "2 × 10⁻ 10⁻⁶ Å⁻²"},
        // Exponents longer than any a double or unit has are left alone.
        {"2 × 10¹²³⁴⁵", "10⁻⁶ Å⁻²", "2 × 10¹²³⁴⁵ 10⁻⁶ Å⁻²"},
        {"2 × 10⁻⁵", "10¹²³⁴⁵ Å⁻²", "2 × 10⁻⁵ 10¹²³⁴⁵ Å⁻²"},
        {"unknown", "10⁻⁶ Å⁻²", "unknown"},
        {"2 × 10⁻⁵", {}, "2 × 10⁻⁵"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(material::with_unit(c.value, c.unit), c.text);
    }
}

// Units typed in ASCII read as the sheet writes them, and units already so
// written are left alone: lines written either way look the same.
TEST(QuantityText, UnitsTypedInAsciiAreWrittenWithSuperscripts)
{
    struct Case {
        std::string_view typed;
        std::string_view shown;
    } cases[] = {
        {"cm2/g", "cm²/g"},
        {"1/cm", "cm⁻¹"},
        {"10-6 Å-2", "10⁻⁶ Å⁻²"},
        {"10^-6 Å^-2", "10⁻⁶ Å⁻²"},
        {"10-12 cm", "10⁻¹² cm"},
        {"Å-1", "Å⁻¹"},
        {"g/cm3", "g/cm³"},
        {"cm^-3", "cm⁻³"},
        {"barns", "barns"},
        {"mrad", "mrad"},
        {"keV", "keV"},
        {"m/s", "m/s"},
        {"1/(cm s)", "1/(cm s)"}, // not a single unit: left as typed
        {"100 cm", "100 cm"}, // a number, not a power of ten
        {"10 cm", "10 cm"},
        {"μm2", "μm²"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        EXPECT_EQ(material::unit_text(c.typed), c.shown);
        EXPECT_EQ(material::unit_text(c.shown), c.shown);
        EXPECT_EQ(quantity(2.5, c.typed), "2.5 " + std::string(c.shown));
    }
    for (std::string_view written : {material::unit::per_cm,
             material::unit::sld_1e6_per_A2,
             material::unit::b_1e12_cm,
             material::unit::cm2_per_g,
             material::unit::per_A3,
             material::unit::g_per_cm3})
        EXPECT_EQ(material::unit_text(written), written);
}

TEST(QuantityText, SuperscriptsWriteEveryDigitAndTheSign)
{
    struct Case {
        int exponent;
        const char* text;
    } cases[] = {
        {0, "⁰"},
        {7, "⁷"},
        {-6, "⁻⁶"},
        {23, "²³"},
        {-1234567890, "⁻¹²³⁴⁵⁶⁷⁸⁹⁰"},
        {std::numeric_limits<int>::min(), "⁻²¹⁴⁷⁴⁸³⁶⁴⁸"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exponent);
        EXPECT_EQ(material::superscript(c.exponent), c.text);
    }
}

} // namespace
