#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace base {

namespace {

using std::size_t;

template <typename T>
void append_to_chars(std::string& out, T v)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, static_cast<size_t>(end - buffer));
}

template <typename T>
std::string fixed(T v)
{
    char buffer[512];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (error != std::errc())
        return shortest(v);
    return std::string(buffer, end);
}

// v's six significant digits as to_chars(general, 6) rounds them, without
// its arbitrary-precision arithmetic, which costs more than the rest of a
// batch line: v scaled to [1e5, 1e6) by one multiplication or division by
// an exact power of ten is off the true product by at most half an ulp, so
// rounding it to an integer gives the true digits unless its fraction is
// that close to one half. Nothing (false) there, and for the magnitudes no
// exact power reaches; the caller falls back to to_chars.
bool six_digits(double v, std::uint32_t& digits, int& exponent)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // v is positive and finite: 2^binary <= v < 2^(binary + 1).
    const int binary = static_cast<int>(bits >> 52) - 1023;
    if (binary < -1022)
        return false; // subnormal
    // binary·log10(2), rounded down: floor(log10(v)), or one off.
    int e = (binary * 1233) >> 12;
    for (int tries = 0; tries < 3; ++tries) {
        const int k = 5 - e;
        if (k > 22 || k < -22)
            return false;
        const double m = k >= 0 ? v * EXACT_POWERS_OF_TEN[static_cast<std::size_t>(k)]
                                : v / EXACT_POWERS_OF_TEN[static_cast<std::size_t>(-k)];
        if (m >= 1e6) {
            ++e;
            continue;
        }
        if (m < 1e5) {
            --e;
            continue;
        }
        auto n = static_cast<std::uint32_t>(m);
        const double fraction = m - n;
        if (std::fabs(fraction - 0.5) < 1e-9)
            return false;
        n += fraction > 0.5 ? 1u : 0u;
        if (n == 1000000) {
            n = 100000;
            ++e;
        }
        digits = n;
        exponent = e;
        return true;
    }
    return false;
}

// digits (100000 to 999999) times 10^(exponent - 5) as %g writes it with six
// digits: trailing zeros dropped, fixed from 10^-4 to below 10^6, else with
// an exponent of at least two digits. The text goes straight into out in a
// few word-sized stores: bytes stored one by one and read back as words stall
// the processor's store forwarding, and loops over the digits mispredict.
void append_general(std::string& out, bool negative, std::uint32_t digits, int exponent)
{
    static constexpr std::string_view pairs = "0001020304050607080910111213141516171819"
                                              "2021222324252627282930313233343536373839"
                                              "4041424344454647484950515253545556575859"
                                              "6061626364656667686970717273747576777879"
                                              "8081828384858687888990919293949596979899";
    // The six digit characters in one word, the first in its lowest byte.
    auto pair = [](std::uint32_t two) {
        std::uint16_t p = 0;
        std::memcpy(&p, pairs.data() + 2 * two, 2);
        return static_cast<std::uint64_t>(p);
    };
    const std::uint64_t text6 = pair(digits / 10000) | pair(digits / 100 % 100) << 16 | pair(digits % 100) << 32;
    std::size_t size = 6; // without the trailing zeros
    for (std::uint32_t rest = digits; rest % 10 == 0; rest /= 10)
        --size;

    const std::size_t start = out.size();
    out.append(16, '\0');
    char* text = out.data() + start;
    std::size_t n = negative ? 1 : 0;
    text[0] = '-';
    if (exponent >= 0 && exponent < 6) {
        // The whole part, digits past the sixth being zeros, then the point
        // and the rest where there is any.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        const std::uint64_t rest = whole < 6 ? text6 >> (8 * whole) : 0;
        std::memcpy(text + n, &text6, 8);
        text[n + whole] = '.';
        std::memcpy(text + n + whole + 1, &rest, 8);
        n += size > whole ? size + 1 : whole;
    } else if (exponent < 0 && exponent >= -4) {
        const auto zeros = static_cast<std::size_t>(-exponent - 1);
        std::memcpy(text + n, "0.000", 5);
        std::memcpy(text + n + 2 + zeros, &text6, 8);
        n += 2 + zeros + size;
    } else {
        char d[8];
        std::memcpy(d, &text6, 8);
        text[n++] = d[0];
        if (size > 1) {
            text[n++] = '.';
            for (std::size_t i = 1; i < size; ++i)
                text[n++] = d[i];
        }
        text[n++] = 'e';
        text[n++] = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100)
            text[n++] = static_cast<char>('0' + magnitude / 100);
        text[n++] = static_cast<char>('0' + magnitude / 10 % 10);
        text[n++] = static_cast<char>('0' + magnitude % 10);
    }
    out.resize(start + n);
}

} // namespace

void append_shortest(std::string& out, double v)
{
    append_to_chars(out, v);
}

std::string shortest(double v)
{
    std::string text;
    append_to_chars(text, v);
    return text;
}

std::string shortest(float v)
{
    std::string text;
    append_to_chars(text, v);
    return text;
}

std::string plain_decimal(double v)
{
    return fixed(v);
}

std::string plain_decimal(float v)
{
    return fixed(v);
}

std::string significant(double v, int digits)
{
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, digits).ptr;
    return std::string(buffer, end);
}

std::string decimals(double v, int places)
{
    char buffer[512];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, places);
    if (error != std::errc())
        return shortest(v);
    return std::string(buffer, end);
}

void append_six_digits(std::string& out, double v)
{
    if (!std::isfinite(v))
        return;
    if (v == 0) {
        out += '0'; // no "-0"
        return;
    }
    std::uint32_t digits = 0;
    int exponent = 0;
    if (six_digits(std::fabs(v), digits, exponent)) {
        append_general(out, v < 0, digits, exponent);
        return;
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6).ptr;
    out.append(buffer, static_cast<size_t>(end - buffer));
}

} // namespace base
