// Ticks at round values: 1-2-5 steps on linear axes, decades with minor
// ticks on logarithmic ones.

#include "plot/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace plot;

namespace {

std::vector<std::string> labels(const std::vector<Tick>& ticks)
{
    std::vector<std::string> out;
    for (const Tick& t : ticks)
        if (!t.label.empty())
            out.push_back(t.label);
    return out;
}

std::size_t minors(const std::vector<Tick>& ticks)
{
    std::size_t n = 0;
    for (const Tick& t : ticks)
        n += t.label.empty();
    return n;
}

} // namespace

TEST(Ticks, LabelsForATableOfRanges)
{
    struct Case {
        Scale scale;
        double low, high;
        int max_labels;
        std::vector<std::string> want;
        std::size_t minor_ticks;
    };
    const Case cases[] = {
        // The neutron band: steps of 5 Å give five labels of at most seven.
        {Scale::linear, 0.5, 20, 7, {"5", "10", "15", "20"}, 0},
        {Scale::linear, 0, 20, 7, {"0", "5", "10", "15", "20"}, 0},
        {Scale::linear, 0, 1, 7, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}, 0},
        {Scale::linear, 0, 1, 11, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}, 0},
        {Scale::linear, -1, 1, 5, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}, 0},
        {Scale::linear, 0.9, 1.0, 7, {"0.90", "0.92", "0.94", "0.96", "0.98", "1.00"}, 0},
        {Scale::linear, 1200, 4300, 7, {"1500", "2000", "2500", "3000", "3500", "4000"}, 0},
        {Scale::linear, 0.0001, 0.00035, 4, {"0.0001", "0.0002", "0.0003"}, 0},
        // The X-ray band over two decades, each with 2 to 9 between.
        {Scale::logarithmic, 1, 100, 7, {"1", "10", "100"}, 16},
        {Scale::logarithmic, 1e-6, 1, 7, {"1e-06", "1e-05", "0.0001", "0.001", "0.01", "0.1", "1"}, 48},
        // Twelve decades: every second one labelled.
        {Scale::logarithmic, 1e-12, 1, 7, {"1e-12", "1e-10", "1e-08", "1e-06", "0.0001", "0.01", "1"}, 102},
        // Within two decades: 1, 2 and 5 of each.
        {Scale::logarithmic, 0.5, 20, 7, {"0.5", "1", "2", "5", "10", "20"}, 10},
        {Scale::logarithmic, 3, 40, 7, {"5", "10", "20"}, 8},
        // Too narrow for any of those: the linear steps.
        {Scale::logarithmic, 2.1, 4.9, 7, {"2.5", "3.0", "3.5", "4.0", "4.5"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const std::vector<Tick> ticks = axis_ticks(c.scale, c.low, c.high, c.max_labels);
        EXPECT_EQ(labels(ticks), c.want);
        EXPECT_EQ(minors(ticks), c.minor_ticks);
    }
}

// Whatever the range: inside it, increasing, at round values, never more
// labels than allowed, and each label reading back as its tick.
TEST(Ticks, EveryTickIsInsideRoundAndLabelledByItsValue)
{
    for (Scale scale : {Scale::linear, Scale::logarithmic})
        for (double low : {0.013, 0.5, 1.0, 7.3, 110.0, 2.5e4})
            for (double ratio : {1.3, 2.0, 9.0, 40.0, 1e3, 1e9})
                for (int max_labels : {2, 5, 7, 10}) {
                    const double high = low * ratio;
                    SCOPED_TRACE(
                        std::to_string(low) + " to " + std::to_string(high) + " at most " + std::to_string(max_labels));
                    const std::vector<Tick> ticks = axis_ticks(scale, low, high, max_labels);
                    ASSERT_FALSE(ticks.empty());
                    EXPECT_LE(labels(ticks).size(), static_cast<std::size_t>(max_labels));
                    EXPECT_GE(labels(ticks).size(), 1u);
                    for (std::size_t i = 0; i < ticks.size(); ++i) {
                        EXPECT_GE(ticks[i].value, low * (1 - 1e-9));
                        EXPECT_LE(ticks[i].value, high * (1 + 1e-9));
                        if (i > 0) {
                            EXPECT_GT(ticks[i].value, ticks[i - 1].value);
                        }
                        if (!ticks[i].label.empty()) {
                            EXPECT_NEAR(std::stod(ticks[i].label), ticks[i].value, 1e-9 * ticks[i].value);
                        }
                    }
                }
}

TEST(Ticks, NoTicksForRangesThatCannotBeDrawn)
{
    EXPECT_TRUE(axis_ticks(Scale::linear, 1, 1).empty());
    EXPECT_TRUE(axis_ticks(Scale::linear, 2, 1).empty());
    EXPECT_TRUE(axis_ticks(Scale::linear, 0, INFINITY).empty());
    EXPECT_TRUE(axis_ticks(Scale::linear, NAN, 1).empty());
    EXPECT_TRUE(axis_ticks(Scale::logarithmic, 0, 10).empty());
    EXPECT_TRUE(axis_ticks(Scale::logarithmic, -1, 10).empty());
}

TEST(Ticks, RoundedRangesEndOnTicks)
{
    struct Case {
        Scale scale;
        double low, high, want_low, want_high;
    };
    const Case cases[] = {
        {Scale::linear, 0.13, 0.97, 0.0, 1.0},
        {Scale::linear, 0.5, 20, 0, 20},
        // One value: widened by a tenth each way, then out to the 0.2 steps.
        {Scale::linear, 5, 5, 4.4, 5.6},
        {Scale::linear, 0, 0, -1, 1},
        {Scale::logarithmic, 3e-5, 0.8, 1e-5, 1},
        {Scale::logarithmic, 1, 100, 1, 100},
        {Scale::logarithmic, 7, 7, 0.1, 100},
        // Reversed ends are taken in order.
        {Scale::linear, 0.97, 0.13, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const AxisRange r = rounded_range(c.scale, c.low, c.high);
        EXPECT_NEAR(r.low, c.want_low, 1e-12 * std::abs(c.want_high));
        EXPECT_NEAR(r.high, c.want_high, 1e-12 * std::abs(c.want_high));
    }
}
