// Adaptive sampling: straight lines between the points stay within the
// tolerance of the curve everywhere, checked on a grid far finer than the
// points, and each edge is sampled on both sides.

#include "plot/chart_geometry.h"
#include "plot/sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace plot;

namespace {

// The worst relative distance between the sampled line and f on a grid of
// n points per sampled interval, and that x is never decreasing.
double worst_error(const Samples& s, const std::function<double(double)>& f, int n = 23)
{
    double worst = 0;
    const Series line {"", s.x, s.y[0]};
    for (std::size_t i = 1; i < s.x.size(); ++i) {
        EXPECT_LE(s.x[i - 1], s.x[i]);
        if (s.x[i - 1] == s.x[i])
            continue; // an edge
        for (int k = 1; k < n; ++k) {
            const double x = s.x[i - 1] + (s.x[i] - s.x[i - 1]) * k / n;
            const double t = (x - s.x[i - 1]) / (s.x[i] - s.x[i - 1]);
            const double between = s.y[0][i - 1] + t * (s.y[0][i] - s.y[0][i - 1]);
            worst = std::max(worst, std::abs(between - f(x)) / std::abs(f(x)));
        }
    }
    return worst;
}

} // namespace

TEST(Sampling, SmoothCurvesAreWithinTheTolerance)
{
    struct Case {
        const char* what;
        std::function<double(double)> f;
        double a, b;
        Scale spacing;
        double tolerance;
    };
    const Case cases[] = {
        {"exp(-x)", [](double x) { return std::exp(-x); }, 0, 10, Scale::linear, 1e-3},
        {"exp(-x), steep", [](double x) { return std::exp(-x); }, 0, 60, Scale::linear, 1e-3},
        {"exp(-x), fine", [](double x) { return std::exp(-x); }, 0, 10, Scale::linear, 1e-5},
        {"a transmission against wavelength",
            [](double x) { return std::exp(-0.9 * x / 1.798); },
            0.5,
            20,
            Scale::linear,
            1e-3},
        {"1/x^3 over two decades", [](double x) { return 1 / (x * x * x); }, 1, 100, Scale::logarithmic, 1e-3},
        {"a bump", [](double x) { return 1 + 0.5 / (1 + 100 * (x - 3) * (x - 3)); }, 0, 10, Scale::linear, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SamplingOptions options;
        options.spacing = c.spacing;
        options.tolerance = c.tolerance;
        const Samples s = sample_curve(c.f, c.a, c.b, options);
        ASSERT_GE(s.x.size(), 3u);
        EXPECT_TRUE(s.within_tolerance);
        EXPECT_EQ(s.x.front(), c.a);
        EXPECT_EQ(s.x.back(), c.b);
        ASSERT_EQ(s.y.size(), 1u);
        ASSERT_EQ(s.y[0].size(), s.x.size());
        for (std::size_t i = 0; i < s.x.size(); ++i)
            EXPECT_EQ(s.y[0][i], c.f(s.x[i]));
        EXPECT_LE(worst_error(s, c.f), c.tolerance);
    }
}

// Refinement goes where the curve bends: a curve that is a straight line
// keeps its first points, and a tighter tolerance takes more.
TEST(Sampling, PointsGoWhereTheyAreNeeded)
{
    const Samples line = sample_curve([](double x) { return 2 * x + 1; }, 0, 10);
    EXPECT_EQ(line.x.size(), 33u);
    const auto f = [](double x) { return std::exp(-x); };
    SamplingOptions coarse, fine;
    fine.tolerance = 1e-5;
    const Samples a = sample_curve(f, 0, 10, coarse), b = sample_curve(f, 0, 10, fine);
    EXPECT_GT(b.x.size(), 3 * a.x.size());
    // The 0.1 % curve of a transmission needs a few hundred points at most:
    // what a CSV row per point and a 500-point chart assume.
    EXPECT_LT(a.x.size(), 500u);
}

// 1/x with a step at 3 (to 2/x above it): both sides of the edge are there,
// at the edge's own x, and each side is within the tolerance.
TEST(Sampling, AnEdgeIsSampledOnBothSides)
{
    const auto f = [](double x) { return x < 3 ? 1 / x : 2 / x; };
    SamplingOptions options;
    options.edges = {3, 42 /* outside: ignored */};
    const Samples s = sample_curve(f, 1, 10, options);
    ASSERT_GE(s.x.size(), 4u);
    std::size_t at = 0;
    for (std::size_t i = 1; i < s.x.size(); ++i)
        if (s.x[i] == s.x[i - 1])
            at = i;
    ASSERT_NE(at, 0u);
    EXPECT_EQ(s.x[at], 3);
    EXPECT_EQ(s.y[0][at - 1], f(3 * (1 - edge_offset)));
    EXPECT_NEAR(s.y[0][at - 1], 1.0 / 3, 1e-8);
    EXPECT_EQ(s.y[0][at], 2.0 / 3);
    EXPECT_LE(worst_error(s, f), 1e-3);
    // The readout at the edge is its upper side, just below it the lower.
    const Series curve {"", s.x, s.y[0]};
    EXPECT_EQ(*series_value_at(curve, 3), 2.0 / 3);
    EXPECT_NEAR(*series_value_at(curve, 3 - 1e-6), 1.0 / 3, 1e-3 / 3);
    // Without the edge declared the step cannot be met: the sampler says so.
    SamplingOptions blind;
    blind.max_points = 2000;
    const Samples missed = sample_curve(f, 1, 10, blind);
    EXPECT_FALSE(missed.within_tolerance);
    EXPECT_LE(missed.x.size(), 2000u);
}

// A tabulated curve, straight between its nodes: with the nodes as knots
// each is one point and nothing needs refining; without them every kink
// costs points.
TEST(Sampling, KnotsOfATabulatedCurveAreItsPoints)
{
    const std::vector<double> nodes {1, 2.5, 4, 7, 10}, values {5, 1, 3, 0.5, 0.5};
    const Series table {"", nodes, values};
    const auto f = [&](double x) { return *series_value_at(table, x); };
    SamplingOptions options;
    options.knots = {2.5, 4, 7};
    const Samples s = sample_curve(f, 1, 10, options);
    EXPECT_TRUE(s.within_tolerance);
    EXPECT_LE(s.x.size(), 33u + 3u);
    for (double k : options.knots)
        EXPECT_EQ(std::count(s.x.begin(), s.x.end(), k), 1) << k;
    EXPECT_LE(worst_error(s, f), 1e-12);
    const Samples blind = sample_curve(f, 1, 10);
    EXPECT_GT(blind.x.size(), s.x.size() + 20);
    EXPECT_LE(worst_error(blind, f), 1e-3);
}

TEST(Sampling, SeveralCurvesShareTheirPoints)
{
    const CurveFunction f = [](double x, std::span<double> y) {
        y[0] = std::exp(-0.1 * x);
        y[1] = std::exp(-x);
        y[2] = x < 7.112 ? 0.5 : 0.25;
    };
    SamplingOptions options;
    options.spacing = Scale::logarithmic;
    options.edges = {7.112};
    const Samples s = sample_curves(f, 3, 1, 100, options);
    ASSERT_EQ(s.y.size(), 3u);
    EXPECT_TRUE(s.within_tolerance);
    for (const auto& y : s.y)
        EXPECT_EQ(y.size(), s.x.size());
    // The steepest curve decides the points, and the others are as good.
    EXPECT_LE(worst_error({s.x, {s.y[0]}, true}, [](double x) { return std::exp(-0.1 * x); }), 1e-3);
    EXPECT_LE(worst_error({s.x, {s.y[1]}, true}, [](double x) { return std::exp(-x); }), 1e-3);
}

TEST(Sampling, BoundsAndRangesThatCannotBeSampled)
{
    SamplingOptions few;
    few.max_points = 50;
    few.tolerance = 1e-9;
    const Samples s = sample_curve([](double x) { return std::exp(-x); }, 0, 50, few);
    EXPECT_LE(s.x.size(), 50u);
    EXPECT_FALSE(s.within_tolerance);
    // A curve that reaches 0 is refined to the absolute tolerance, not forever.
    SamplingOptions near_zero;
    near_zero.absolute_tolerance = 1e-12;
    const Samples zero = sample_curve([](double x) { return x < 5 ? std::exp(-20 * x) : 0.0; }, 0, 10, near_zero);
    EXPECT_TRUE(zero.within_tolerance);
    EXPECT_LT(zero.x.size(), 2000u);

    const auto f = [](double x) { return x; };
    EXPECT_TRUE(sample_curve(f, 2, 1).x.empty());
    EXPECT_TRUE(sample_curve(f, 1, 1).x.empty());
    EXPECT_TRUE(sample_curve(f, 0, INFINITY).x.empty());
    SamplingOptions ratios;
    ratios.spacing = Scale::logarithmic;
    EXPECT_TRUE(sample_curve(f, 0, 1, ratios).x.empty());
}
