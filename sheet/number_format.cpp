#include "sheet/number_format.h"

#include "base/fatal_error.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr std::array<std::uint64_t, MAX_FIXED_DECIMALS + 1> powers_of_ten {
    1,
    10,
    100,
    1'000,
    10'000,
    100'000,
    1'000'000,
    10'000'000,
    100'000'000,
    1'000'000'000,
};

// Long enough for what the formatters write before padding: a signed 32-bit
// integer (11 characters) or a fixed body, whose at most 19 digits and point
// make 20.
using FieldBuffer = std::array<char, 24>;

// The exact magnitude of a finite float as mantissa × 2^exponent, with the
// mantissa below 2^24. Subnormals keep their 2^-149 scale.
struct FloatParts {
    bool negative;
    std::uint32_t mantissa;
    int exponent;
};

FloatParts decompose(float v)
{
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const auto biased = static_cast<int>((bits >> 23) & 0xFFu);
    std::uint32_t mantissa = bits & 0x7FFFFFu;
    int exponent = -149;
    if (biased != 0) {
        mantissa |= 0x800000u;
        exponent = biased - 150;
    }
    return {(bits >> 31) != 0, mantissa, exponent};
}

// floor(|v| × 10^d + 1/2) on the exact value of v, or nothing when the result
// reaches 2^63. Such a result has at least 19 digits, so with its point it is
// wider than MAX_FIXED_WIDTH and no field can hold it.
//
// The work is integer arithmetic on the float's own mantissa and exponent:
// scaled = mantissa × 10^d is below 2^24 × 10^9 < 2^54, so it is exact, and
// the power of two is a shift. In double, adding the half would round once the
// product passes 2^52, and converting a big product to an integer overflows;
// here neither can happen.
std::optional<std::uint64_t> round_scaled(FloatParts parts, int d)
{
    const std::uint64_t scaled = std::uint64_t {parts.mantissa} * powers_of_ten[static_cast<std::size_t>(d)];
    if (scaled == 0)
        return 0;
    if (parts.exponent >= 0) {
        // scaled × 2^e < 2^(bit_width + e); keep it below 2^63.
        if (std::bit_width(scaled) + parts.exponent > 63)
            return std::nullopt;
        return scaled << parts.exponent;
    }
    // floor(scaled / 2^k + 1/2) = (scaled + 2^(k-1)) >> k. With scaled < 2^54,
    // any k of 56 or more leaves less than a quarter: the result is 0. For
    // smaller k the sum stays below 2^55.
    const int k = -parts.exponent;
    if (k >= 56)
        return 0;
    return (scaled + (std::uint64_t {1} << (k - 1))) >> k;
}

// Writes the decimal digits of x at out and returns the end of them.
char* put_digits(char* out, char* end, std::uint64_t x)
{
    return std::to_chars(out, end, x).ptr;
}

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for the compilers that do not deduce aggregate bases yet.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

std::string integer_field(std::int32_t v, int w)
{
    if (w < 0)
        fatal_error("integer field width " + std::to_string(w) + " is negative");
    // The magnitude of INT32_MIN does not fit an int32, hence the 64 bits.
    const std::int64_t wide = v;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
    FieldBuffer buffer;
    char* p = buffer.data();
    if (v < 0)
        *p++ = '-';
    p = put_digits(p, buffer.data() + buffer.size(), magnitude);
    const auto length = static_cast<std::size_t>(p - buffer.data());
    const auto width = static_cast<std::size_t>(w);
    if (length > width)
        return std::string(width, '*');
    std::string field(width - length, ' ');
    field.append(buffer.data(), length);
    return field;
}

std::string fixed_field(float v, int w, int d)
{
    if (w < 0 || w > MAX_FIXED_WIDTH || d < 0 || d > MAX_FIXED_DECIMALS)
        fatal_error("fixed(" + std::to_string(w) + ", " + std::to_string(d) + ") is outside the supported fields");
    auto overflow = [w] { return std::string(static_cast<std::size_t>(w), '*'); };
    if (!std::isfinite(v))
        return overflow();

    const FloatParts parts = decompose(v);
    const std::optional<std::uint64_t> rounded = round_scaled(parts, d);
    if (!rounded)
        return overflow();
    const std::uint64_t n = *rounded;

    const std::uint64_t unit = powers_of_ten[static_cast<std::size_t>(d)];
    const std::uint64_t whole = n / unit;
    const std::uint64_t fraction = n % unit;

    // Body: integer part (empty for 0), point, fraction as exactly d digits.
    FieldBuffer body;
    char* p = body.data();
    char* const end = body.data() + body.size();
    if (whole != 0)
        p = put_digits(p, end, whole);
    *p++ = '.';
    for (int i = d - 1; i >= 0; --i)
        *p++ = static_cast<char>('0' + (fraction / powers_of_ten[static_cast<std::size_t>(i)]) % 10);
    const auto body_length = static_cast<int>(p - body.data());

    const bool sign = parts.negative && n != 0;
    int gap = w - body_length - (sign ? 1 : 0);
    const bool leading_zero = gap > 0 && whole == 0;
    if (leading_zero)
        --gap;
    if (gap < 0)
        return overflow();

    std::string field(static_cast<std::size_t>(gap), ' ');
    if (sign)
        field += '-';
    if (leading_zero)
        field += '0';
    field.append(body.data(), static_cast<std::size_t>(body_length));
    return field;
}

SheetLine compose_line(std::initializer_list<LineItem> items)
{
    std::string line(SHEET_LINE_WIDTH, ' ');
    std::size_t column = 0;
    auto place = [&](std::string_view text) {
        for (char c : text) {
            if (column < line.size())
                line[column] = c;
            ++column;
        }
    };
    for (const LineItem& item : items) {
        std::visit(Overloaded {
                       [&](const Indent& indent) {
                           if (indent.n < 0)
                               fatal_error("indent " + std::to_string(indent.n) + " is negative");
                           column += static_cast<std::size_t>(indent.n);
                       },
                       [&](const TextItem& text) { place(text.text.bytes()); },
                       [&](const IntegerField& field) { place(integer_field(field.value, field.width)); },
                       [&](const FixedField& field) { place(fixed_field(field.value, field.width, field.decimals)); },
                   },
            item);
    }
    return SheetLine(AnsiView::from_bytes(line));
}
