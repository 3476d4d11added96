/*
 * Chooses round tick positions and their labels for linear and logarithmic axes, and widens ranges
 * to round ends. All functions are stateless. axis_ticks filters the range through usable, then
 * hands it to linear_ticks or logarithmic_ticks; the latter falls back to the former on a narrow
 * range. linear_step picks the spacing for both linear_ticks and rounded_range.
 */
#include "plot/ticks.h"

#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace plot {

namespace {

// A tick's position is counted in whole steps from 0 so that no rounding
// adds up along the axis; this much of a step is still "on" an end.
constexpr double on_tick = 1e-9;

// Kept as two integers rather than one double, so that round_label can tell from the exponent how
// many decimals a label needs.
struct Step {
    int mantissa; // 1, 2 or 5
    int exponent;
    double size() const { return mantissa * std::pow(10.0, exponent); }
};

// Fixed decimals for the usual magnitudes, the shortest exponent form
// ("1e-05", "2e+08") beyond them.
std::string round_label(int mantissa, int exponent, long long multiple)
{
    // The value is multiple × mantissa × 10^exponent; in fixed notation it
    // needs -exponent decimals.
    const double value = static_cast<double>(multiple) * mantissa * std::pow(10.0, exponent);
    // Multiple 3 of step 2 × 10^-1 is 0.6, written with one decimal.
    if (exponent >= -4 && std::abs(value) < 1e7) {
        return base::decimals(value, std::max(0, -exponent));
    }
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

long long first_multiple(double low, double step)
{
    return static_cast<long long>(std::ceil(low / step - on_tick));
}

long long last_multiple(double high, double step)
{
    // The tolerance keeps an end that rounding puts just short of a tick: 0.6 / 0.2 comes out as
    // 2.9999999999999996, which floor alone would turn into 2.
    return static_cast<long long>(std::floor(high / step + on_tick));
}

Step linear_step(double low, double high, int max_labels)
{
    // At least 2, which avoids a division by zero and lets the search end: a range containing 0
    // has a tick there at every step size.
    const int labels = std::max(2, max_labels);
    // Starts at a power of ten no larger than the range per label; any finer step would give too
    // many ticks. For 0 to 1 with 7 labels it starts at 0.1 (11 ticks) and settles on 0.2 (6
    // ticks).
    int exponent = static_cast<int>(std::floor(std::log10((high - low) / labels)));
    for (;; ++exponent)
        for (int mantissa : {1, 2, 5}) {
            const Step step {mantissa, exponent};
            if (last_multiple(high, step.size()) - first_multiple(low, step.size()) + 1 <= labels)
                return step;
        }
}

bool usable(Scale scale, double low, double high)
{
    // Must hold before any logarithm or integer conversion of the ends.
    return std::isfinite(low) && std::isfinite(high) && low < high && (scale == Scale::linear || low > 0);
}

std::vector<Tick> linear_ticks(double low, double high, int max_labels)
{
    const Step step = linear_step(low, high, max_labels);
    std::vector<Tick> ticks;
    for (long long i = first_multiple(low, step.size()); i <= last_multiple(high, step.size()); ++i)
        ticks.push_back({static_cast<double>(i) * step.mantissa * std::pow(10.0, step.exponent),
            round_label(step.mantissa, step.exponent, i)});
    return ticks;
}

std::vector<Tick> logarithmic_ticks(double low, double high, int max_labels)
{
    const int labels = std::max(2, max_labels);
    const int first_decade = static_cast<int>(std::floor(std::log10(low)));
    const int last_decade = static_cast<int>(std::floor(std::log10(high) + on_tick));
    auto inside = [&](double v) { return v >= low * (1 - on_tick) && v <= high * (1 + on_tick); };
    // decades counts the powers of ten inside the range, not its span: 2 to 50 has one decade and
    // five 1-2-5 values, so 2, 5, 10, 20 and 50 get labels.
    int decades = 0, one_two_five = 0;
    for (int k = first_decade; k <= last_decade; ++k)
        for (int m : {1, 2, 5})
            if (inside(m * std::pow(10.0, k))) {
                decades += m == 1;
                ++one_two_five;
            }

    std::vector<Tick> ticks;
    // 1, 2 and 5 of each decade where there are few decades and those fit.
    if (decades < 3 && one_two_five >= 2 && one_two_five <= labels) {
        for (int k = first_decade; k <= last_decade; ++k)
            for (int m = 1; m <= 9; ++m)
                if (const double v = m * std::pow(10.0, k); inside(v))
                    ticks.push_back({v, m == 1 || m == 2 || m == 5 ? round_label(m, k, 1) : std::string()});
        return ticks;
    }
    if (decades < 2)
        return linear_ticks(low, high, max_labels);
    // Every decade, or every 2nd, 5th, 10th ... where there would be too many
    // labels; the minor ticks would merge into a bar over many decades.
    int every = 1;
    // The stride runs 1, 2, 5, 10, 20 and so on, and labels fall on exponents divisible by it.
    // From 1e-20 to 1 with 7 labels, strides 1 and 2 give 21 and 11, and stride 5 gives 5.
    for (int step = 0;; ++step) {
        every = (step % 3 == 0 ? 1 : step % 3 == 1 ? 2 : 5) * static_cast<int>(std::pow(10.0, step / 3));
        int count = 0;
        for (int k = first_decade; k <= last_decade; ++k)
            count += k % every == 0 && inside(std::pow(10.0, k));
        if (count <= labels && count >= 1)
            break;
    }
    // Without minors, the decades the stride skips still get unlabelled ticks.
    const bool minors = decades <= 3 * labels;
    for (int k = first_decade; k <= last_decade; ++k)
        for (int m = 1; m <= (minors ? 9 : 1); ++m)
            if (const double v = m * std::pow(10.0, k); inside(v))
                ticks.push_back({v, m == 1 && k % every == 0 ? round_label(1, k, 1) : std::string()});
    return ticks;
}

} // namespace

std::vector<Tick> axis_ticks(Scale scale, double low, double high, int max_labels)
{
    if (!usable(scale, low, high))
        return {};
    return scale == Scale::linear ? linear_ticks(low, high, max_labels) : logarithmic_ticks(low, high, max_labels);
}

AxisRange rounded_range(Scale scale, double low, double high, int max_labels)
{
    if (!std::isfinite(low) || !std::isfinite(high))
        return {};
    // Reversed ends are swapped here, whereas axis_ticks returns nothing for them.
    if (high < low)
        std::swap(low, high);
    if (scale == Scale::logarithmic) {
        if (!(low > 0))
            return {};
        if (low == high) {
            low /= 10;
            high *= 10;
        }
        // 0.003 to 40 becomes 0.001 to 100; the tolerance keeps an end already on a decade from
        // moving out by another.
        return {std::pow(10.0, std::floor(std::log10(low) + on_tick)),
            std::pow(10.0, std::ceil(std::log10(high) - on_tick))};
    }
    if (low == high) {
        // A single value 5 becomes 4.5 to 5.5; 0 has no size to scale by, so it becomes -1 to 1.
        const double half = low == 0 ? 1 : std::abs(low) / 10;
        low -= half;
        high += half;
    }
    const double step = linear_step(low, high, max_labels).size();
    return {std::floor(low / step + on_tick) * step, std::ceil(high / step - on_tick) * step};
}

} // namespace plot
