// The one writer of numbers as text: each form must be the C++ library's
// own text for every value, as every report, CSV and title relies on it.

#include "base/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(NumberText, ShortestReadsBackAndSpellsWhatIsNotFinite)
{
    struct Case {
        double v;
        std::string_view text;
    } cases[] = {
        {0.1, "0.1"},
        {1e-9, "1e-09"},
        {7.112, "7.112"},
        {-0.0, "-0"},
        {1.0 / 3, "0.3333333333333333"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base::shortest(c.v), c.text);
        std::string out = "x=";
        base::append_shortest(out, c.v);
        EXPECT_EQ(out, "x=" + std::string(c.text));
    }
    // A float's own shortest decimal, not its double's.
    EXPECT_EQ(base::shortest(1.0079f), "1.0079");
    EXPECT_EQ(base::plain_decimal(1e-9), "0.000000001");
    EXPECT_EQ(base::plain_decimal(1e4), "10000");
    EXPECT_EQ(base::plain_decimal(-0.001), "-0.001");
    EXPECT_EQ(base::plain_decimal(49700.0f), "49700");
    EXPECT_EQ(base::plain_decimal(0.0254f), "0.0254");
    EXPECT_EQ(base::plain_decimal(std::numeric_limits<double>::max()).size(), 309u);
}

// significant() and decimals() stand in for printf's %.Ng and %.Nf in
// titles, axis labels, the pictures' coordinates and the contrast table: the
// same text for every magnitude and precision, "-0" included.
TEST(NumberText, SignificantDigitsAndDecimalsArePrintfs)
{
    const double values[] = {0,
        -0.0,
        1,
        20,
        8.0478,
        0.125,
        2.675,
        -0.001,
        1.25e-5,
        0.0001,
        0.00009999995,
        123456,
        1234567,
        999999.5,
        1e15,
        1e22,
        -2.5e-300,
        6.02214076e23,
        0.1 + 0.2,
        inf,
        -inf};
    struct Form {
        const char* printf_form;
        std::string (*ours)(double, int);
        int precisions[5];
    } forms[] = {
        {"%.*g", base::significant, {1, 4, 6, 9, 17}},
        {"%.*f", base::decimals, {0, 1, 2, 3, 6}},
    };
    for (const Form& f : forms)
        for (double v : values)
            for (int precision : f.precisions) {
                char reference[512];
                std::snprintf(reference, sizeof reference, f.printf_form, precision, v);
                EXPECT_EQ(f.ours(v, precision), reference) << f.printf_form << " of " << v << " to " << precision;
            }
}

// The batch table's six digits must be to_chars(general, 6)'s text exactly,
// which rounds the double's exact value: hand-worked cases at the edges of
// the fixed and exponent forms and at exact ties, then many values of every
// magnitude, and ones a hair either side of a rounding midpoint, against
// to_chars itself.
TEST(Numbers, SixDigitsAreToCharsGeneralSixForEveryValue)
{
    auto six = [](double v) {
        std::string out;
        base::append_six_digits(out, v);
        return out;
    };
    auto reference = [](double v) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6).ptr;
        return std::string(buffer, end);
    };
    struct Case {
        double v;
        std::string_view text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.135694e-7, "1.13569e-07"},
        {-2.5, "-2.5"},
        {0.0001, "0.0001"},
        {0.00009999995, "0.0001"},
        {0.00001, "1e-05"},
        {123456, "123456"},
        {999999.4, "999999"},
        {999999.5, "1e+06"}, // a tie, to the even 1000000
        {1234565, "1.23456e+06"}, // a tie, to the even 6
        {1234575, "1.23458e+06"},
        {100, "100"},
        {1e22, "1e+22"},
        {1.5e-300, "1.5e-300"},
        {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
        {std::numeric_limits<double>::infinity(), ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(six(c.v), c.text);
    }

    std::uint64_t state = 88172645463325252u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::size_t differing = 0;
    auto check = [&](double v) {
        if (!std::isfinite(v) || v == 0)
            return;
        if (six(v) != reference(v) && ++differing <= 10)
            ADD_FAILURE() << "six digits of " << reference(v) << " (" << std::hexfloat << v << "): " << six(v);
    };
    for (int i = 0; i < 300000; ++i) {
        // Any bit pattern, every exponent.
        const std::uint64_t bits = next();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        check(v);
        // The magnitudes a batch prints.
        check(std::ldexp(static_cast<double>(next() >> 11), -53) * std::pow(10.0, static_cast<int>(next() % 24) - 12));
        // A seven-digit midpoint, ending in 5, and its neighbours.
        const double midpoint = static_cast<double>(1000005 + 10 * (next() % 900000))
            * std::pow(10.0, static_cast<int>(next() % 30) - 15);
        check(midpoint);
        check(std::nextafter(midpoint, 0.0));
        check(std::nextafter(midpoint, 1e300));
    }
    EXPECT_EQ(differing, 0u);
}

} // namespace
