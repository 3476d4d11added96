// The line composer and its fields on arbitrary input: any float bit pattern
// (NaNs, infinities and subnormals included), widths and decimals inside and
// at the edges of the supported ranges, and lines of up to eight items. A
// field outside those ranges is a fatal error by contract (the unit tests
// check that), so such inputs are not passed on; every result is compared
// with a rendering done here another way, in long double arithmetic, and read
// back with strtod.

#include "sheet/number_format.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "compose_line_fuzzer: %s\n", what.c_str());
    std::abort();
}

std::string show(float v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g (bits 0x%08x)", static_cast<double>(v), std::bit_cast<std::uint32_t>(v));
    return text;
}

bool valid_fixed(int w, int d)
{
    return w >= 0 && w <= MAX_FIXED_WIDTH && d >= 0 && d <= MAX_FIXED_DECIMALS;
}

// fixed(w, d) worked out in long double. |v| x 10^d is exact there: the
// float's 24 mantissa bits times 10^d (at most 30 bits) fit the 64 bits of
// the long double's mantissa, and below 2^63 adding the half is exact too.
// At or past 2^63 the value has 19 digits before the point and fits no field.
std::string reference_fixed(float v, int w, int d)
{
    const std::string stars(static_cast<std::size_t>(w), '*');
    if (!std::isfinite(v))
        return stars;
    std::uint64_t unit = 1;
    for (int i = 0; i < d; ++i)
        unit *= 10;
    const long double scaled = std::fabs(static_cast<long double>(v)) * static_cast<long double>(unit);
    if (scaled >= 0x1p63L)
        return stars;
    const auto n = static_cast<std::uint64_t>(std::floor(scaled + 0.5L));
    const std::uint64_t whole = n / unit;
    std::string fraction = d > 0 ? std::to_string(n % unit) : std::string();
    fraction.insert(0, static_cast<std::size_t>(d) - fraction.size(), '0');
    const std::string body = (whole != 0 ? std::to_string(whole) : std::string()) + "." + fraction;
    const std::string sign = std::signbit(v) && n != 0 ? "-" : "";
    const std::size_t needed = sign.size() + body.size();
    if (needed > static_cast<std::size_t>(w))
        return stars;
    const std::string zero = whole == 0 && needed < static_cast<std::size_t>(w) ? "0" : "";
    return std::string(static_cast<std::size_t>(w) - needed - zero.size(), ' ') + sign + zero + body;
}

std::string reference_integer(std::int32_t v, int w)
{
    const std::string digits = std::to_string(v);
    if (digits.size() > static_cast<std::size_t>(w))
        return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

// A field that is not all asterisks reads back, with strtod, to within half
// a unit of its last place of the float.
void check_reads_back(const std::string& field, float v, int d)
{
    if (field.find_first_not_of('*') == std::string::npos)
        return;
    // A zero with no room for the 0 before the point is the point alone.
    if (field.find_first_not_of(' ') == field.size() - 1 && field.back() == '.')
        return;
    const char* start = field.c_str();
    char* end = nullptr;
    const double read = std::strtod(start, &end);
    if (end != start + field.size())
        fail("fixed(" + std::to_string(field.size()) + ", " + std::to_string(d) + ") of " + show(v) + " gave '" + field
            + "', which does not read as a number");
    // The read value is rounded once more to double; allow for that.
    const double tolerance = 0.5 * std::pow(10.0, -d) * (1 + 1e-12) + std::fabs(read) * 0x1p-52;
    if (!(std::fabs(read - static_cast<double>(v)) <= tolerance))
        fail("fixed(" + std::to_string(field.size()) + ", " + std::to_string(d) + ") of " + show(v) + " gave '" + field
            + "', more than half a unit from the value");
}

void check_fixed(float v, int w, int d)
{
    if (!valid_fixed(w, d))
        return;
    const std::string got = fixed_field(v, w, d);
    const std::string call = "fixed_field(" + show(v) + ", " + std::to_string(w) + ", " + std::to_string(d) + ")";
    if (got.size() != static_cast<std::size_t>(w))
        fail(call + " gave '" + got + "', not " + std::to_string(w) + " characters");
    const std::string want = reference_fixed(v, w, d);
    if (got != want)
        fail(call + " gave '" + got + "', not '" + want + "'");
    check_reads_back(got, v, d);
}

void check_integer(std::int32_t v, int w)
{
    if (w < 0)
        return;
    const std::string got = integer_field(v, w);
    const std::string call = "integer_field(" + std::to_string(v) + ", " + std::to_string(w) + ")";
    if (got != reference_integer(v, w))
        fail(call + " gave '" + got + "', not '" + reference_integer(v, w) + "'");
}

int width_from(FuzzedDataProvider& in, int lo, int hi)
{
    // Now and then the extremes of int, to be refused without overflowing.
    switch (in.ConsumeIntegralInRange<int>(0, 15)) {
    case 0:
        return INT_MIN;
    case 1:
        return INT_MAX;
    default:
        return in.ConsumeIntegralInRange<int>(lo, hi);
    }
}

float float_from(FuzzedDataProvider& in)
{
    return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
}

template <std::size_t... I>
SheetLine compose_items(const std::vector<LineItem>& items, std::index_sequence<I...>)
{
    return compose_line({items[I]...});
}

constexpr std::size_t max_items = 8;

SheetLine compose(const std::vector<LineItem>& items)
{
    switch (items.size()) {
    case 0:
        return compose_line({});
    case 1:
        return compose_items(items, std::make_index_sequence<1> {});
    case 2:
        return compose_items(items, std::make_index_sequence<2> {});
    case 3:
        return compose_items(items, std::make_index_sequence<3> {});
    case 4:
        return compose_items(items, std::make_index_sequence<4> {});
    case 5:
        return compose_items(items, std::make_index_sequence<5> {});
    case 6:
        return compose_items(items, std::make_index_sequence<6> {});
    case 7:
        return compose_items(items, std::make_index_sequence<7> {});
    default:
        return compose_items(items, std::make_index_sequence<max_items> {});
    }
}

void check_line(FuzzedDataProvider& in)
{
    std::deque<std::string> texts; // the TextItems' characters live here
    std::vector<LineItem> items;
    std::string want(SHEET_LINE_WIDTH, ' ');
    std::int64_t column = 0;
    bool valid = true;
    auto place = [&](const std::string& s) {
        for (char c : s) {
            if (column < static_cast<std::int64_t>(want.size()))
                want[static_cast<std::size_t>(column)] = c;
            ++column;
        }
    };
    const auto count = in.ConsumeIntegralInRange<std::size_t>(0, max_items);
    for (std::size_t i = 0; i < count; ++i) {
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {
            const int n = in.ConsumeBool() ? width_from(in, -2, 140) : in.ConsumeIntegralInRange<int>(0, 20);
            items.push_back(Indent {n});
            if (n < 0)
                valid = false;
            else
                column += n;
            break;
        }
        case 1: {
            texts.push_back(in.ConsumeRandomLengthString(160));
            items.push_back(TextItem {AnsiView::from_bytes(texts.back())});
            place(texts.back());
            break;
        }
        case 2: {
            // Widths stay small: a field allocates its width, and the line
            // only keeps 132 characters of it.
            const int w = in.ConsumeIntegralInRange<int>(-2, 150);
            const auto v = in.ConsumeIntegral<std::int32_t>();
            items.push_back(IntegerField {w, v});
            if (w < 0)
                valid = false;
            else
                place(reference_integer(v, w));
            break;
        }
        default: {
            const int w = width_from(in, -2, MAX_FIXED_WIDTH + 2);
            const int d = width_from(in, -2, MAX_FIXED_DECIMALS + 2);
            const float v = float_from(in);
            items.push_back(FixedField {w, d, v});
            if (!valid_fixed(w, d))
                valid = false;
            else
                place(reference_fixed(v, w, d));
            break;
        }
        }
    }
    if (!valid)
        return;
    const SheetLine got = compose(items);
    if (got.view().size() != SHEET_LINE_WIDTH || got.view().bytes() != want)
        fail("compose_line gave '" + std::string(got.view().bytes()) + "', not '" + want + "'");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const float v = float_from(in);
    const int w = width_from(in, -3, MAX_FIXED_WIDTH + 3);
    const int d = width_from(in, -3, MAX_FIXED_DECIMALS + 3);
    check_fixed(v, w, d);
    // The same value in every supported field, so that each input tries all
    // of them.
    for (int fw = 0; fw <= MAX_FIXED_WIDTH; ++fw)
        for (int fd = 0; fd <= MAX_FIXED_DECIMALS; ++fd)
            check_fixed(v, fw, fd);
    check_integer(in.ConsumeIntegral<std::int32_t>(), in.ConsumeIntegralInRange<int>(-3, 24));
    check_line(in);
    return 0;
}
