#pragma once

// Curves sampled finely enough that straight lines between the points are
// the curve: a CSV or a picture of the points can be read between them.

#include "plot/ticks.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace plot {

struct SamplingOptions {
    // The spacing of the first points and of every halving: equal steps of
    // x, or equal ratios (which needs a > 0).
    Scale spacing = Scale::linear;
    // Linear interpolation between neighbouring points stays within this
    // fraction of the curve's value, |line − f| ≤ tolerance × |f|.
    double tolerance = 1e-3;
    // And within this much, for curves that come near 0, where a relative
    // tolerance alone would refine without end.
    double absolute_tolerance = 0;
    // Where a curve jumps, inside (a, b); others are ignored. Each is sampled
    // on both sides (see sample_curves).
    std::vector<double> edges;
    // Points the curve must pass through without a jump, inside (a, b): the
    // nodes of a tabulated curve, between which it is straight or smooth.
    // Each is one point; refinement goes on between them.
    std::vector<double> knots;
    // Refinement stops at this many points; Samples says whether the
    // tolerance was met by then.
    std::size_t max_points = 20000;
    // The first points, before any refinement, over the whole range.
    std::size_t initial_intervals = 32;
};

// The relative distance below an edge at which its lower side is taken: the
// side below is f at edge × (1 − edge_offset).
inline constexpr double edge_offset = 1e-9;

struct Samples {
    std::vector<double> x;
    std::vector<std::vector<double>> y; // one per curve, each as long as x
    bool within_tolerance = true;
};

// Fills y (one value per curve) for one x.
using CurveFunction = std::function<void(double x, std::span<double> y)>;

// Several curves over [a, b] at the same points, refined where any of them
// needs it: each interval whose midpoint is further than half the tolerance
// from the line through its ends is halved, the worst first, until none is
// or max_points is reached. An edge gives two points with the same x, the
// edge itself: first the value just below it (f at x × (1 − edge_offset)),
// then f at the edge; x never decreases. A value that is not finite is kept
// as it is and not refined around. Nothing for an empty, reversed or
// non-finite range, or for a ratio spacing that reaches 0.
Samples sample_curves(
    const CurveFunction& f, std::size_t curves, double a, double b, const SamplingOptions& options = {});

// One curve: y[0] of sample_curves.
Samples sample_curve(const std::function<double(double)>& f, double a, double b, const SamplingOptions& options = {});

} // namespace plot
