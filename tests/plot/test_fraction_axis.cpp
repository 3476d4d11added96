// The transmission axis fitted to its curves: logarithmic past two decades,
// a linear range around the values otherwise, the user's choice kept.

#include "plot/fraction_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using plot::Scale;
using plot::ScaleChoice;

// Checks plot::fraction_axis from two sides. A table pairs y values and a scale choice with the
// scale and ends they must give; a sweep over pairs of values then tests rules that hold whatever
// axis comes back. Both wrap the values in a single series and call the function directly, so
// nothing is drawn.
struct Case {
    const char* what;
    std::vector<double> y;
    ScaleChoice choice;
    Scale scale;
    double low, high;
};

} // namespace

TEST(FractionAxis, FitsTheValuesOnTheScaleTheySuit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Logarithmic ends fall on whole decades: 1.7e-53 goes down to 1e-53 and 2e-20 up to 1e-19.
    // The automatic scale turns on the ratio of the values: 1 / 0.01 = 100 stays linear, 0.9 /
    // 0.005 = 180 does not.
    const Case cases[] = {
        {"D2O's curves near the top", {0.93, 0.97, 0.99}, ScaleChoice::automatic, Scale::linear, 0.92, 1},
        {"a wide linear range", {0.2, 0.9}, ScaleChoice::automatic, Scale::linear, 0.1, 1},
        {"two decades exactly stay linear", {0.01, 1}, ScaleChoice::automatic, Scale::linear, 0, 1},
        {"Gd2O3 at 1 mm", {1.7e-53, 3e-40, 2e-20}, ScaleChoice::automatic, Scale::logarithmic, 1e-53, 1e-19},
        {"more than two decades", {0.005, 0.9}, ScaleChoice::automatic, Scale::logarithmic, 1e-3, 1},
        {"log asked of a narrow range", {0.93, 0.99}, ScaleChoice::logarithmic, Scale::logarithmic, 0.1, 1},
        {"linear asked of a wide one", {1e-10, 0.5}, ScaleChoice::linear, Scale::linear, 0, 0.6},
        {"a flat curve at 1", {1, 1}, ScaleChoice::automatic, Scale::linear, 0.9, 1},
        {"zeros on a log axis leave the positive values",
            {0, 1e-5, 0.1},
            ScaleChoice::automatic,
            Scale::logarithmic,
            1e-5,
            0.1},
        {"no positive value for a log axis", {0, 0}, ScaleChoice::logarithmic, Scale::linear, 0, 1},
        {"nothing drawable", {nan, 2, -1}, ScaleChoice::automatic, Scale::linear, 0, 1},
        {"no values", {}, ScaleChoice::automatic, Scale::linear, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<plot::Series> series {{"t", std::vector<double>(c.y.size(), 1.0), c.y}};
        const plot::Axis axis = plot::fraction_axis(series, c.choice);
        EXPECT_EQ(axis.scale, c.scale);
        // The tolerance is relative, as an absolute one would accept any tiny low end where 1e-53
        // is expected. For an expected 0 it shrinks to about 1e-309.
        EXPECT_NEAR(axis.low, c.low, 1e-9 * std::max(1e-300, c.low)) << axis.low;
        EXPECT_NEAR(axis.high, c.high, 1e-9 * std::max(1e-300, c.high)) << axis.high;
    }
}

// Whatever the values, every value in range lies on the axis and the axis
// stays within 0 to 1, with room between its ends.
TEST(FractionAxis, HoldsEveryValueWithinZeroToOne)
{
    // Each least value meets an equal, a barely larger, a roughly threefold and the full upper
    // value, capped at 1: 0.3 gives 0.3, 0.300000001, 0.9 and 1.
    for (double least : {0.0, 1e-300, 1e-7, 0.3, 0.999999, 1.0})
        for (double most : {least, std::min(1.0, least + 1e-9), std::min(1.0, least * 3 + 1e-12), 1.0})
            for (ScaleChoice choice : {ScaleChoice::automatic, ScaleChoice::linear, ScaleChoice::logarithmic}) {
                SCOPED_TRACE(testing::Message() << least << " " << most << " " << static_cast<int>(choice));
                const std::vector<plot::Series> series {{"t", {1, 2}, {least, most}}};
                const plot::Axis a = plot::fraction_axis(series, choice);
                EXPECT_GE(a.low, 0);
                EXPECT_LE(a.high, 1);
                EXPECT_LT(a.low, a.high);
                // A zero has no place on a logarithmic axis, so it is checked only on a linear
                // one, where the slack vanishes and low must be exactly 0.
                for (double y : {least, most})
                    if (a.scale == Scale::linear || y > 0) {
                        EXPECT_LE(a.low, y * (1 + 1e-12));
                        EXPECT_GE(a.high, y * (1 - 1e-12));
                    }
            }
}
