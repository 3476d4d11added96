#include "reference_format.h"
#include "sheet/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct FixedCase {
    float v;
    int w;
    int d;
    std::string_view want;
};

// The values of the element store are written as the float literals the store holds.
constexpr FixedCase fixed_cases[] = {
    // Worked examples with values of the store.
    {1.0079f, 8, 4, "  1.0079"},
    {0.0899f, 8, 4, "  0.0899"},
    {0.0f, 8, 4, "  0.0000"},
    {-0.3739f, 10, 4, "   -0.3739"},
    {-0.03824f, 10, 4, "   -0.0382"},
    {0.00019f, 10, 4, "    0.0002"},
    {0.198f, 8, 3, "   0.198"},
    {-1.0f, 8, 3, "  -1.000"},
    // The widest store values fill their fields exactly.
    {49700.0f, 10, 4, "49700.0000"},
    {150000.0f, 10, 3, "150000.000"},
    // Rounding that carries into a new integer digit stays right-aligned.
    {9.99996f, 8, 4, " 10.0000"},
    {9.99995f, 8, 4, " 10.0000"}, // stored as 9.9999504...
    {-9.99995f, 8, 4, "-10.0000"},
    {999.9996f, 8, 3, "1000.000"}, // stored as 999.99957...
    {999.9996f, 7, 3, "*******"},
    // Exact halves go away from zero, for both signs (no ties to even).
    {0.03125f, 10, 4, "    0.0313"},
    {-0.03125f, 10, 4, "   -0.0313"},
    {0.09375f, 10, 4, "    0.0938"},
    {0.0625f, 8, 3, "   0.063"},
    {-0.0625f, 8, 3, "  -0.063"},
    {2.5f, 4, 0, "  3."},
    {-2.5f, 4, 0, " -3."},
    {0.5f, 3, 0, " 1."},
    // Near a half, the exact stored value decides, not its decimal spelling.
    {0.00005f, 8, 4, "  0.0000"}, // 4.99999987e-05
    {0.00015f, 8, 4, "  0.0002"}, // 1.50000007e-04
    {2.675f, 8, 2, "    2.67"}, // 2.67499995
    // A negative value that rounds to zero shows no sign.
    {-0.00004f, 8, 4, "  0.0000"},
    {-0.00005f, 8, 4, "  0.0000"},
    {-0.0f, 8, 4, "  0.0000"},
    {-1e-45f, 10, 4, "    0.0000"},
    {-0.4f, 3, 0, " 0."},
    // The 0 before the point only where the field has room for it.
    {0.5f, 6, 4, "0.5000"},
    {0.5f, 5, 4, ".5000"},
    {-0.5f, 7, 4, "-0.5000"},
    {-0.5f, 6, 4, "-.5000"},
    {0.0f, 5, 4, ".0000"},
    {0.0f, 0, 0, ""},
    {0.0f, 1, 0, "."},
    {0.0f, 2, 0, "0."},
    // Too wide even without that 0: asterisks over the whole field.
    {0.5f, 4, 4, "****"},
    {-0.5f, 5, 4, "*****"},
    {1000.0f, 8, 4, "********"},
    {999.99994f, 8, 4, "999.9999"},
    {-100.0f, 8, 4, "********"},
    {-99.9999f, 8, 4, "-99.9999"},
    {100000.0f, 10, 4, "**********"},
    {1000000.0f, 10, 3, "**********"},
    {3.4028235e38f, 10, 4, "**********"},
    {-3.4028235e38f, 19, 0, "*******************"},
    // Not a finite number.
    {nan, 8, 4, "********"},
    {-nan, 10, 3, "**********"},
    {inf, 8, 4, "********"},
    {-inf, 10, 4, "**********"},
    // Large values are exact: no double product rounds them on the way.
    {1e17f, 19, 0, " 99999998430674944."},
    {1e18f, 19, 0, "999999984306749440."},
    {576460752303423488.0f, 19, 0, "576460752303423488."},
    {4611686018427387904.0f, 19, 0, "*******************"},
    {16777215.0f, 19, 9, " 16777215.000000000"},
    {999999936.0f, 19, 9, "999999936.000000000"},
    {1e9f, 19, 9, "*******************"},
    {1.4e-45f, 19, 9, "        0.000000000"},
    {0.123456789f, 12, 9, " 0.123456791"}, // stored as 0.123456791043...
};

} // namespace

TEST(FixedField, RendersCasesCharacterForCharacter)
{
    for (const FixedCase& c : fixed_cases) {
        SCOPED_TRACE(testing::Message() << "fixed(" << c.w << ", " << c.d << ") of " << c.v);
        EXPECT_EQ(fixed_field(c.v, c.w, c.d), c.want);
        // The independent reference must agree on the same table.
        EXPECT_EQ(reference::reference_fixed(c.v, c.w, c.d), c.want);
    }
}

TEST(FixedField, RejectsFieldsOutsideTheSupportedRange)
{
    EXPECT_EXIT(fixed_field(1.0f, -1, 0), ::testing::ExitedWithCode(1), "fatal error");
    EXPECT_EXIT(fixed_field(1.0f, MAX_FIXED_WIDTH + 1, 4), ::testing::ExitedWithCode(1), "fatal error");
    EXPECT_EXIT(fixed_field(1.0f, 8, -1), ::testing::ExitedWithCode(1), "fatal error");
    EXPECT_EXIT(fixed_field(1.0f, 19, MAX_FIXED_DECIMALS + 1), ::testing::ExitedWithCode(1), "fatal error");
    EXPECT_EQ(fixed_field(1.0f, MAX_FIXED_WIDTH, MAX_FIXED_DECIMALS), "        1.000000000");
}

TEST(IntegerField, RightAlignsOrFillsWithAsterisks)
{
    struct Case {
        std::int32_t v;
        int w;
        std::string_view want;
    };
    constexpr Case cases[] = {
        {7, 3, "  7"},
        {1, 3, "  1"},
        {103, 3, "103"},
        {0, 3, "  0"},
        {1000, 3, "***"},
        {-99, 3, "-99"},
        {-100, 3, "***"},
        {-5, 2, "-5"},
        {0, 1, "0"},
        {0, 0, ""},
        {INT32_MAX, 12, "  2147483647"},
        {INT32_MIN, 11, "-2147483648"},
        {INT32_MIN, 10, "**********"},
        {INT32_MIN, 14, "   -2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "integer(" << c.w << ") of " << c.v);
        EXPECT_EQ(integer_field(c.v, c.w), c.want);
    }
    EXPECT_EXIT(integer_field(1, -1), ::testing::ExitedWithCode(1), "fatal error");
}

TEST(ComposeLine, PlacesItemsInOrderOnABlankLineOfFixedLength)
{
    const std::string blanks(SHEET_LINE_WIDTH, ' ');
    EXPECT_EQ(compose_line({TextItem {""}}).view().bytes(), blanks);
    EXPECT_EQ(compose_line({}).view().bytes(), blanks);

    std::string want = blanks;
    want.replace(0, 27, "  ab  7  1.5000 -0.50*** x ");
    const SheetLine line = compose_line({Indent {2},
        TextItem {"ab"},
        IntegerField {3, 7},
        FixedField {8, 4, 1.5f},
        FixedField {6, 2, -0.5f},
        IntegerField {3, 1234},
        TextItem {" x "}});
    EXPECT_EQ(line.view().bytes(), want);

    // A text is placed as given, blanks included; the indent leaves its columns blank.
    EXPECT_EQ(compose_line({Indent {10}, TextItem {" a  "}, Indent {1}, TextItem {"b"}}).view().bytes().substr(0, 17),
        std::string(10, ' ') + " a  " + " " + "b" + " ");
    EXPECT_EQ(compose_line({Indent {0}, TextItem {"x"}}).view().bytes().front(), 'x');
}

TEST(ComposeLine, DropsWhatFallsBeyondTheLastColumn)
{
    const SheetLine line = compose_line({Indent {130}, TextItem {"abcdef"}, TextItem {"gh"}});
    EXPECT_EQ(line.view().size(), SHEET_LINE_WIDTH);
    EXPECT_EQ(line.view().bytes().substr(128), "  ab");
    EXPECT_EQ(compose_line({Indent {200}, TextItem {"z"}}).view().bytes(), std::string(SHEET_LINE_WIDTH, ' '));
    EXPECT_EXIT(compose_line({Indent {-1}}), ::testing::ExitedWithCode(1), "fatal error");
    EXPECT_EXIT(compose_line({FixedField {20, 4, 1.0f}}), ::testing::ExitedWithCode(1), "fatal error");
}

namespace {

struct Field {
    int w;
    int d;
};

// The sheet's four fields, and others that reach the limits of the formatter.
constexpr Field compared_fields[] = {
    {8, 4},
    {10, 4},
    {8, 3},
    {10, 3},
    {5, 4},
    {6, 4},
    {4, 0},
    {1, 0},
    {12, 9},
    {19, 0},
    {19, 4},
    {19, 9},
};

class ReferenceComparison {
public:
    void check(float v)
    {
        const reference::ExactDecimal exact = reference::exact_decimal(v);
        for (const Field& f : compared_fields) {
            ++checked_;
            const std::string got = fixed_field(v, f.w, f.d);
            const std::string want = reference::reference_fixed(exact, f.w, f.d);
            if (got != want && ++mismatches_ <= 20)
                ADD_FAILURE() << "fixed(" << f.w << ", " << f.d << ") of bits 0x" << std::hex
                              << std::bit_cast<std::uint32_t>(v) << std::dec << ": got \"" << got << "\", want \""
                              << want << "\"";
        }
    }

    // v, both of its neighbours, and the same for -v.
    void check_around(float v)
    {
        for (float s : {v, -v}) {
            check(s);
            check(std::nextafter(s, inf));
            check(std::nextafter(s, -inf));
        }
    }

    long checked() const { return checked_; }
    long mismatches() const { return mismatches_; }

private:
    long checked_ = 0;
    long mismatches_ = 0;
};

} // namespace

// A stride through all 2^32 bit patterns (every exponent, both signs, NaNs and
// infinities), then the places where rounding is delicate: exact halves, the
// floats on both sides of decimal halves, and the edges where a field gains a
// digit or overflows. The opt-in exhaustive_format target checks every pattern.
TEST(FixedField, MatchesExactDecimalReference)
{
    ReferenceComparison compare;

    constexpr std::uint64_t stride = 65521; // prime, so the low mantissa bits vary too
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += stride)
        compare.check(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    compare.check(std::bit_cast<float>(0xFFFFFFFFu));

    for (int d : {3, 4}) {
        const double unit = std::pow(10.0, -d);
        // Exact halves of the d-th decimal: odd multiples of 2^-(d+1).
        const double half_step = std::ldexp(1.0, -(d + 1));
        for (int odd = 1; odd < 40000; odd += 2)
            compare.check_around(static_cast<float>(odd * half_step));
        // The floats next to decimal halves (k + 1/2) × 10^-d.
        for (int k = 0; k < 20000; ++k)
            compare.check_around(static_cast<float>((k + 0.5) * unit));
        // Carries into a new digit and the overflow edges of the fields: just
        // below and above 10^j - 10^-d / 2.
        for (int j = -d; j <= 8; ++j) {
            const double edge = std::pow(10.0, j) - unit / 2;
            for (int k = -200; k <= 200; ++k)
                compare.check_around(static_cast<float>(edge + k * unit));
        }
    }
    // Powers of two, where the exponent changes, and the extremes.
    for (int e = -149; e <= 127; ++e)
        compare.check_around(std::ldexp(1.0f, e));
    compare.check_around(std::numeric_limits<float>::max());
    compare.check_around(std::numeric_limits<float>::denorm_min());

    EXPECT_EQ(compare.mismatches(), 0) << "of " << compare.checked() << " fields compared";
    RecordProperty("fields_compared", std::to_string(compare.checked()));
}
