// The activation model's closed forms against sums worked by hand, where
// those sums are well-conditioned, and against limits where they are not.

#include "activation/activity.h"
#include "activation/reactions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using activation::Decay;
using activation::first_difference;
using activation::second_difference;

constexpr double LN2 = std::numbers::ln2;

const activation::Reaction& cobalt_row(std::string_view product, std::string_view kind)
{
    for (const activation::Reaction* r : activation::reactions_of(27, 59))
        if (r->product == product && r->kind == kind)
            return *r;
    ADD_FAILURE() << "no Co-59 row for " << product;
    return activation::all_reactions()[0];
}

// N target atoms captured at a, the product decaying at λ and burnt up at b:
// A(t) = N a λ (e^(−at) − e^(−(λ+b)t))/(λ + b − a), the sum as written.
double by_hand(double atoms, double a, double lambda, double b, double t)
{
    return atoms * a * lambda * (std::exp(-a * t) - std::exp(-(lambda + b) * t)) / (lambda + b - a);
}

TEST(Activity, CobaltWorkedByHandWithBurnUp)
{
    // 1 g of Co-59 (58.933194 u): Co-60 from 37.45 b with 71.1 b of resonance
    // integral, burnt up by its own 2 b and 4.1 b; Co-60m from 18.8 b and
    // 39.7 b, burnt up by 58 b and 230 b; half-lives 5.272 y (46182.72 h) and
    // 10.5 min (0.175 h).
    const double atoms = 6.02214076e23 / 58.933194;
    struct Case {
        double flux, cd_ratio, seconds;
    } cases[] = {
        {1e13, 0, 86400}, // a day: little burn-up
        {1e14, 50, 30 * 86400.0}, // a month, with the epithermal part
        {1e16, 0, 10 * 31557600.0}, // ten years at 1e16: the target nearly all burnt up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flux);
        const double epi = c.cd_ratio > 0 ? 1 / c.cd_ratio : 0;
        const activation::Beam beam {c.flux, c.cd_ratio, 0};
        const double lambda60 = LN2 / (46182.72 * 3600), lambda60m = LN2 / (0.175 * 3600);
        const double a60 = c.flux * (37.45 + epi * 71.1) * 1e-24, b60 = c.flux * (2 + epi * 4.1) * 1e-24;
        const double a60m = c.flux * (18.8 + epi * 39.7) * 1e-24, b60m = c.flux * (58 + epi * 230) * 1e-24;
        const Decay co60 = activation::irradiate(cobalt_row("Co-60", "act"), atoms, beam, c.seconds);
        const Decay co60m = activation::irradiate(cobalt_row("Co-60m", "act"), atoms, beam, c.seconds);
        EXPECT_NEAR(co60.end_bq / by_hand(atoms, a60, lambda60, b60, c.seconds), 1, 1e-9);
        EXPECT_NEAR(co60m.end_bq / by_hand(atoms, a60m, lambda60m, b60m, c.seconds), 1, 1e-9);
        // After the beam each only decays.
        EXPECT_NEAR(co60.at(31557600) / (co60.end_bq * std::exp(-lambda60 * 31557600)), 1, 1e-12);
        EXPECT_NEAR(co60m.at(600) / (co60m.end_bq * std::exp(-lambda60m * 600)), 1, 1e-12);
    }
    // Burn-up at 1e16 for ten years: the Co-60 left is far below what a beam
    // that used nothing up would leave, N σφ (1 − e^(−λt)).
    const Decay burnt = activation::irradiate(cobalt_row("Co-60", "act"), atoms, {1e16, 0, 0}, 10 * 31557600.0);
    const double unburnt = atoms * 1e16 * 37.45e-24 * -std::expm1(-LN2 / (46182.72 * 3600) * 10 * 31557600.0);
    EXPECT_LT(burnt.end_bq, 0.05 * unburnt);
}

TEST(Activity, DifferencesStayExactWhereTheSumsWouldCancel)
{
    // Equal rates: the limits t e^(−xt) and t²/2 e^(−xt).
    EXPECT_DOUBLE_EQ(first_difference(2, 2, 3), 3 * std::exp(-6));
    EXPECT_NEAR(second_difference(0.5, 0.5, 0.5, 2) / (2 * std::exp(-1)), 1, 1e-12);
    // Two equal of three: g[1,1,2] = e^(−2t) − e^(−t) + t e^(−t).
    const double t = 1.5;
    const double g112 = std::exp(-2 * t) - std::exp(-t) + t * std::exp(-t);
    EXPECT_NEAR(second_difference(1, 1 + 1e-9, 2, t) / g112, 1, 1e-7);
    EXPECT_NEAR(second_difference(2, 1, 1, t) / g112, 1, 1e-12);
    // A product of 1e17 h (Gd-152) after a parent of 13.5 y: λt of 1e-17,
    // where the three exponentials' sum loses every digit; the limit for
    // λ → 0 is (e^(−ct) − 1 + ct)/c².
    const double c = LN2 / (13.537 * 31557600), t2 = 3600;
    const double tiny = LN2 / (9.636e17 * 3600);
    EXPECT_NEAR(second_difference(0, c, tiny, t2) / ((std::expm1(-c * t2) + c * t2) / (c * c)), 1, 1e-9);
    // Well-conditioned arguments: the plain sums agree.
    const double x1 = 0.1, x2 = 0.7, x3 = 2.0, s = 1.3;
    const double sum = std::exp(-x1 * s) / ((x2 - x1) * (x3 - x1)) + std::exp(-x2 * s) / ((x1 - x2) * (x3 - x2))
        + std::exp(-x3 * s) / ((x1 - x3) * (x2 - x3));
    EXPECT_NEAR(second_difference(x3, x1, x2, s) / sum, 1, 1e-12);
    EXPECT_NEAR(first_difference(0.7, 0.1, s) / ((std::exp(-0.1 * s) - std::exp(-0.7 * s)) / 0.6), 1, 1e-12);
}

TEST(Activity, EveryRowGivesAFiniteActivityAtTheExtremes)
{
    const double atoms = 1e22;
    for (const activation::Beam beam : {activation::Beam {1, 0, 0}, activation::Beam {1e16, 1, 0.001}})
        for (double seconds : {1e-3, 100 * 31557600.0})
            for (const activation::Reaction& r : activation::all_reactions()) {
                if (!activation::makes(r, beam))
                    continue;
                const Decay d = activation::irradiate(r, atoms, beam, seconds);
                SCOPED_TRACE(std::string(r.product) + " " + std::string(r.kind));
                EXPECT_TRUE(std::isfinite(d.end_bq) && d.end_bq >= 0) << d.end_bq;
                EXPECT_TRUE(std::isfinite(d.at(1e9)) && d.at(1e9) >= 0);
            }
}

TEST(Activity, TimeToLimit)
{
    // One decay: ln(A₀/limit)/λ exactly.
    const double lambda = LN2 / 3600;
    const std::vector<Decay> one {{1000, lambda, 0, 0}};
    EXPECT_NEAR(activation::time_to_limit(one, 10), std::log(100) / lambda, 1e-6);
    EXPECT_EQ(activation::time_to_limit(one, 2000), 0); // below it from the start
    // Two: the total at the answer is the limit.
    const std::vector<Decay> two {{1e6, LN2 / 60, 0, 0}, {50, LN2 / 86400, 0, 0}};
    const double t = activation::time_to_limit(two, 20);
    EXPECT_NEAR(two[0].at(t) + two[1].at(t), 20, 1e-6);
    // A daughter its parent feeds after the beam, below the limit at the
    // end, above it a while later: the time is the last crossing.
    const std::vector<Decay> fed {{1, LN2 / 600, 1e6, LN2 / 86400}};
    const double crossing = activation::time_to_limit(fed, 100);
    EXPECT_LT(fed[0].at(0), 100);
    EXPECT_NEAR(fed[0].at(crossing), 100, 1e-6);
    EXPECT_GT(crossing, 86400); // after the parent has mostly gone
    for (double later : {1.001, 1.5, 3.0})
        EXPECT_LE(fed[0].at(crossing * later), 100);
}

TEST(Reactions, TheTableHoldsTogether)
{
    int rows = 0;
    for (const activation::Reaction& r : activation::all_reactions()) {
        ++rows;
        SCOPED_TRACE(std::string(r.product));
        EXPECT_GT(r.half_life_h, 0);
        EXPECT_TRUE(r.thermal_b && *r.thermal_b >= 0);
        EXPECT_GT(r.z, 0);
        EXPECT_GE(r.a, r.z);
        const bool chained = r.kind == "b" || r.kind == "2n";
        EXPECT_EQ(chained, r.parent_half_life_h.has_value());
        EXPECT_EQ(chained, !r.parent.empty());
        // The product is near its target: a few nucleons away at most.
        const std::string_view mass = r.product.substr(r.product.find('-') + 1);
        const int a = std::stoi(std::string(mass));
        EXPECT_LE(std::abs(a - r.a), 4);
    }
    EXPECT_EQ(rows, 513);
}

} // namespace
