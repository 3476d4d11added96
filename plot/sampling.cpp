/*
 * Samples curves adaptively: a first grid is laid over the range, then the interval whose midpoint
 * strays furthest from its chord is halved, again and again. sample_curves turns away unusable
 * ranges and gives the rest to a Sampler, whose run lays the grid segment by segment, refines it
 * through a priority queue and ends in collect, which puts the points in order. Values of f go
 * into one shared pool that intervals refer to by offset, so a midpoint evaluated to measure an
 * error becomes an end point on halving without a second call of f.
 */
#include "plot/sampling.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace plot {

namespace {

// An interval between two sampled points, with its midpoint already
// evaluated: what halving it would add. Values are offsets into the pool.
struct Interval {
    // Index of the stretch between two neighbouring bounds; both halves of an interval inherit it.
    std::size_t segment;
    double x0, x1, mid;
    std::size_t y0, y1, y_mid;
    double error; // the worst relative error at the midpoint, in tolerances
};

// Good for one run, since the pool, intervals and queue are not reset. It holds references to f
// and the options, so both must outlive it.
class Sampler {
public:
    Sampler(const CurveFunction& f, std::size_t curves, const SamplingOptions& options)
        : f_(f)
        , curves_(std::max<std::size_t>(1, curves))
        , options_(options)
    {
    }

    Samples run(double a, double b)
    {
        // The range cut at its edges and knots, in order; at one x an edge
        // wins over a knot.
        struct Bound {
            double x;
            bool edge;
        };
        std::vector<Bound> cuts;
        for (double e : options_.edges)
            cuts.push_back({e, true});
        for (double k : options_.knots)
            cuts.push_back({k, false});
        std::sort(cuts.begin(), cuts.end(), [](Bound l, Bound r) { return l.x != r.x ? l.x < r.x : l.edge > r.edge; });
        std::vector<Bound> bounds {{a, false}};
        // Cuts outside (a, b) and repeats are dropped: range 0 to 5 with edges {2} and knots {2,
        // 3} gives the bounds 0, 2 (edge), 3, 5.
        for (Bound c : cuts)
            if (c.x > a && c.x < b && c.x != bounds.back().x)
                bounds.push_back(c);
        bounds.push_back({b, false});

        const double whole = coordinate(b) - coordinate(a);
        const std::size_t initial = std::max<std::size_t>(1, options_.initial_intervals);
        std::size_t points = 1;
        std::size_t previous = evaluate(a);
        for (std::size_t s = 0; s + 1 < bounds.size(); ++s) {
            const double from = bounds[s].x, to = bounds[s + 1].x;
            // The upper side of an edge is a point of its own.
            if (bounds[s].edge) {
                previous = evaluate(from);
                ++points;
            }
            segment_starts_at_edge_.push_back(bounds[s].edge);
            // Each segment gets its share of the initial intervals, rounded up: 32 of them over 0
            // to 10 with an edge at 4 split into 12.8 and 19.2, so 13 and 20.
            const auto share = (coordinate(to) - coordinate(from)) / whole * static_cast<double>(initial);
            const std::size_t n = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(share)));
            for (std::size_t i = 1; i <= n; ++i) {
                const double x = i == n ? to : between(from, to, static_cast<double>(i) / static_cast<double>(n));
                // The lower side of an edge, recorded at the edge's own x.
                const std::size_t next = i == n && bounds[s + 1].edge ? evaluate(below(to)) : evaluate(x);
                push(s, i == 1 ? from : intervals_.back().x1, x, previous, next);
                previous = next;
            }
            points += n;
        }

        while (!queue_.empty()) {
            const std::size_t worst = queue_.top();
            if (intervals_[worst].error <= 0.5)
                break;
            // Only an interval still out of tolerance gets this far, so stopping here means a
            // miss. The limit holds back halving, not the first grid.
            if (points >= options_.max_points) {
                within_ = false;
                break;
            }
            // The queue orders indices by the errors in intervals_, so an index must leave it
            // before its error changes and return afterwards. The interval is copied because its
            // slot is overwritten and push may reallocate the vector.
            queue_.pop();
            const Interval halved = intervals_[worst];
            intervals_[worst] = make(halved.segment, halved.x0, halved.mid, halved.y0, halved.y_mid);
            queue_.push(worst);
            push(halved.segment, halved.mid, halved.x1, halved.y_mid, halved.y1);
            ++points;
        }
        return collect();
    }

private:
    double coordinate(double x) const { return options_.spacing == Scale::linear ? x : std::log(x); }

    double between(double from, double to, double t) const
    {
        // The middle of 1 and 100 is 50.5 in linear spacing and 10 in ratio spacing.
        return options_.spacing == Scale::linear ? from + t * (to - from) : from * std::exp(t * std::log(to / from));
    }

    static double below(double edge)
    {
        // Taking off a part of |edge| moves down for a negative edge too. At 0 that part is 0, so
        // the next double below is used instead.
        const double x = edge - edge_offset * std::abs(edge);
        return x < edge ? x : std::nextafter(edge, -HUGE_VAL);
    }

    std::size_t evaluate(double x)
    {
        // An offset stays valid when a later resize moves the pool; a pointer would not.
        const std::size_t at = pool_.size();
        pool_.resize(at + curves_);
        f_(x, std::span<double>(pool_.data() + at, curves_));
        return at;
    }

    Interval make(std::size_t segment, double x0, double x1, std::size_t y0, std::size_t y1)
    {
        const double mid = between(x0, x1, 0.5);
        if (!(mid > x0 && mid < x1)) {
            // Neighbouring doubles: a jump between them is a step that was
            // not declared as an edge, which no refinement can follow.
            for (std::size_t k = 0; k < curves_; ++k) {
                const double v0 = pool_[y0 + k], v1 = pool_[y1 + k];
                if (std::abs(v1 - v0)
                    > std::max(options_.tolerance * std::max(std::abs(v0), std::abs(v1)), options_.absolute_tolerance))
                    within_ = false;
            }
            // Error 0 keeps this interval from ever being halved; y0 merely fills the place of the
            // midpoint's value.
            return {segment, x0, x1, mid, y0, y1, y0, 0};
        }
        const std::size_t y_mid = evaluate(mid);
        double error = 0;
        // The midpoint's position in plain x, whatever the spacing, because the points are joined
        // by straight lines in x: between 1 and 100 in ratio spacing, mid is 10 and t is 9/99, not
        // 0.5.
        const double t = (mid - x0) / (x1 - x0);
        for (std::size_t k = 0; k < curves_; ++k) {
            const double v0 = pool_[y0 + k], v1 = pool_[y1 + k], v = pool_[y_mid + k];
            if (!std::isfinite(v0) || !std::isfinite(v1) || !std::isfinite(v))
                continue;
            const double line = v0 + t * (v1 - v0);
            const double deviation = std::abs(line - v);
            if (deviation == 0)
                continue;
            // With tolerance 1e-3, v = 2 and a deviation of 0.0015 the error is 0.0015 / 0.002 =
            // 0.75, above the 0.5 at which run stops. The curve that fits worst decides for all.
            error
                = std::max(error, deviation / std::max(options_.tolerance * std::abs(v), options_.absolute_tolerance));
        }
        return {segment, x0, x1, mid, y0, y1, y_mid, error};
    }

    void push(std::size_t segment, double x0, double x1, std::size_t y0, std::size_t y1)
    {
        intervals_.push_back(make(segment, x0, x1, y0, y1));
        queue_.push(intervals_.size() - 1);
    }

    Samples collect()
    {
        std::vector<std::size_t> order(intervals_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Halving leaves the left half in its old slot and appends the right one, so storage order
        // is not x order.
        std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
            const Interval &a = intervals_[l], &b = intervals_[r];
            return a.segment != b.segment ? a.segment < b.segment : a.x0 < b.x0;
        });
        Samples out;
        out.within_tolerance = within_;
        out.y.assign(curves_, {});
        auto add = [&](double x, std::size_t y) {
            out.x.push_back(x);
            for (std::size_t k = 0; k < curves_; ++k)
                out.y[k].push_back(pool_[y + k]);
        };
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Interval& v = intervals_[order[i]];
            // An interval starts where the one before it ends, so normally only its end is added.
            // With points at 0, 1 and 2, a knot at 1 gives x = 0, 1, 2, and an edge at 1 gives 0,
            // 1, 1, 2.
            if (i == 0 || (intervals_[order[i - 1]].segment != v.segment && segment_starts_at_edge_[v.segment]))
                add(v.x0, v.y0);
            add(v.x1, v.y1);
        }
        return out;
    }

    // Points at the vector rather than its elements, so it survives reallocation; the largest
    // error comes out on top.
    struct ByError {
        const std::vector<Interval>* intervals;
        bool operator()(std::size_t l, std::size_t r) const { return (*intervals)[l].error < (*intervals)[r].error; }
    };

    const CurveFunction& f_;
    std::size_t curves_;
    const SamplingOptions& options_;
    std::vector<double> pool_;
    std::vector<Interval> intervals_;
    std::vector<bool> segment_starts_at_edge_;
    std::priority_queue<std::size_t, std::vector<std::size_t>, ByError> queue_ {ByError {&intervals_}};
    bool within_ = true;
};

} // namespace

Samples sample_curves(const CurveFunction& f, std::size_t curves, double a, double b, const SamplingOptions& options)
{
    if (!std::isfinite(a) || !std::isfinite(b) || !(a < b) || (options.spacing == Scale::logarithmic && !(a > 0)))
        return {};
    return Sampler(f, curves, options).run(a, b);
}

Samples sample_curve(const std::function<double(double)>& f, double a, double b, const SamplingOptions& options)
{
    return sample_curves([&](double x, std::span<double> y) { y[0] = f(x); }, 1, a, b, options);
}

} // namespace plot
