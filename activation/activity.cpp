#include "activation/activity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace activation {

namespace {

constexpr double BARN_CM2 = 1e-24;
constexpr double SECONDS_PER_HOUR = 3600;

double lambda_of(double half_life_h)
{
    return std::numbers::ln2 / (half_life_h * SECONDS_PER_HOUR);
}

// (1 − e^(−z))/z, 1 at 0; decreasing for z ≥ 0.
double phi(double z)
{
    return z == 0 ? 1 : -std::expm1(-z) / z;
}

// −φ′(z) = (1 − e^(−z)(1 + z))/z², ½ at 0; by its series near 0, where the
// closed form loses digits.
double minus_phi_prime(double z)
{
    if (z < 1e-2)
        return 0.5 - z * (1.0 / 3 - z * (1.0 / 8 - z * (1.0 / 30 - z / 144)));
    return (-std::expm1(-z) - z * std::exp(-z)) / (z * z);
}

double effective_cross_section(std::optional<double> thermal, std::optional<double> resonance, const Beam& beam)
{
    const double epithermal = beam.cd_ratio >= 1 ? 1 / beam.cd_ratio : 0;
    return (thermal.value_or(0) + epithermal * resonance.value_or(0)) * BARN_CM2;
}

} // namespace

bool makes(const Reaction& r, const Beam& beam)
{
    return !r.fast || beam.fast_ratio > 0;
}

double first_difference(double x1, double x2, double t)
{
    const double lo = std::min(x1, x2), hi = std::max(x1, x2);
    return std::exp(-lo * t) * t * phi((hi - lo) * t);
}

double second_difference(double x1, double x2, double x3, double t)
{
    std::array<double, 3> x {x1, x2, x3};
    std::sort(x.begin(), x.end());
    // Shifted by the smallest, e^(−x₁t) times the difference at 0, u/t, v/t.
    const double u = (x[1] - x[0]) * t, v = (x[2] - x[0]) * t;
    double g;
    if (v - u <= 1e-4 * std::max(v, 1.0))
        g = minus_phi_prime((u + v) / 2); // φ's slope: the difference would cancel
    else
        g = (phi(u) - phi(v)) / (v - u);
    return std::exp(-x[0] * t) * t * t * g;
}

double Decay::at(double t) const
{
    double a = end_bq * std::exp(-lambda * t);
    if (parent_end_bq > 0)
        a += parent_end_bq * lambda * first_difference(parent_lambda, lambda, t);
    return a;
}

double Decay::falling_after() const
{
    if (parent_end_bq <= 0)
        return 0;
    // The fed part λ·Ap·D(λp, λ; t) peaks at ln(λ/λp)/(λ − λp) (1/λ where
    // they are equal) and the own part only falls, so the sum falls after that.
    const double lo = std::min(lambda, parent_lambda), hi = std::max(lambda, parent_lambda);
    if (hi - lo <= 1e-9 * hi)
        return 1 / hi;
    return std::log1p((hi - lo) / lo) / (hi - lo);
}

Decay irradiate(const Reaction& r, double atoms, const Beam& beam, double t)
{
    const double flux = r.fast ? beam.flux / beam.fast_ratio : beam.flux;
    const double a = flux * effective_cross_section(r.thermal_b, r.resonance_b, beam);
    const double second = beam.flux * effective_cross_section(r.second_thermal_b, r.second_resonance_b, beam);
    const double lambda = lambda_of(r.half_life_h);
    const double rate = atoms * a; // target atoms reacting per second at the start
    Decay d;
    d.lambda = lambda;
    if (r.kind == "2n") {
        const double lp = lambda_of(*r.parent_half_life_h);
        d.end_bq = rate * second * lambda * second_difference(a, second + lp, lambda, t);
    } else if (r.kind == "b") {
        const double lp = lambda_of(*r.parent_half_life_h);
        d.end_bq = rate * lp * lambda * second_difference(a, lp, lambda, t);
        d.parent_end_bq = rate * lp * first_difference(a, lp, t);
        d.parent_lambda = lp;
    } else {
        d.end_bq = rate * lambda * first_difference(a, lambda + second, t);
    }
    return d;
}

double time_to_limit(std::span<const Decay> decays, double limit)
{
    const auto total = [&](double t) {
        double s = 0;
        for (const Decay& d : decays)
            s += d.at(t);
        return s;
    };
    double falling = 0;
    for (const Decay& d : decays)
        falling = std::max(falling, d.falling_after());
    // A bracket [lo, hi] with the sum above the limit at lo, at or below it
    // from hi on.
    double lo = 0, hi = 0;
    if (total(falling) > limit) {
        // From here the sum only falls: doubling finds where it is below.
        lo = falling;
        hi = std::max(2 * falling, 1.0);
        while (total(hi) > limit) {
            lo = hi;
            hi *= 2;
        }
    } else {
        // A parent's feed may have lifted the sum above the limit for a
        // while: the last time it was, on a grid growing by 5 % from a second.
        std::optional<double> above;
        if (total(0) > limit)
            above = 0;
        for (double t = std::min(1.0, falling); t < falling; t *= 1.05)
            if (total(t) > limit)
                above = t;
        if (!above)
            return 0;
        lo = *above;
        hi = std::min(falling, std::max(lo * 1.05, 1.0));
    }
    // Bisection, to a relative width of 1e-12.
    for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
        const double mid = lo + (hi - lo) / 2;
        (total(mid) > limit ? lo : hi) = mid;
    }
    return hi;
}

} // namespace activation
