#pragma once

// The activity that a neutron beam leaves in a sample: for each reaction of
// the table (reactions.h) the product's activity at the end of an
// irradiation and at rest times after it, and the time after which a sum
// of them falls below a limit.
//
// The model, per reaction, with N target atoms in a thermal flux φ:
//   the reaction rate per target atom is a = φ' (σ + I/R_Cd), φ' = φ for a
//   thermal reaction and φ/R_fast for a fast one, σ the thermal cross-section,
//   I the resonance integral and R_Cd the cadmium ratio (no epithermal part
//   below 1); fast reactions are left out without a fast ratio;
//   the target burns up at a; the product (decay constant λ) burns up at
//   b = φ (σ₂ + I₂/R_Cd) with its own cross-sections where the table gives
//   them; "2n" makes the product by a second capture, at φ (σ₂ + I₂/R_Cd), on
//   the radioactive intermediate (decay λp) of a first; "b" makes it by the
//   decay of a radioactive parent (λp) that the reaction makes, all of whose
//   decays are taken to give the product, and the parent goes on feeding it
//   at rest.
// Each is a chain of first-order steps, solved in closed form as divided
// differences of exp(-x t) written with expm1, so that no difference of
// nearly equal exponentials is formed: half-lives of 1e17 h, a flux of
// 1e16 n/cm²/s and rates that nearly coincide all stay exact to rounding.
// Not in the model: self-shielding of the beam by the sample, activation
// of the decay products, branching of a parent's decay, the target's loss
// to its other reactions; it is a gross estimate.

#include "activation/reactions.h"

#include <optional>
#include <span>
#include <vector>

namespace activation {

inline constexpr double BQ_PER_CI = 3.7e10;
inline constexpr double BQ_PER_MICROCURIE = 3.7e4;

struct Beam {
    double flux = 1e8; // thermal, n/cm²/s
    double cd_ratio = 0; // below 1: no epithermal part
    double fast_ratio = 0; // thermal over fast flux; 0: no fast reactions
};

// Whether the beam makes the reaction at all: a fast one needs a fast ratio.
bool makes(const Reaction& r, const Beam& beam);

// A product's activity t seconds after the end of the irradiation:
// A(t) = end·e^(−λt) + parent_end·λ·(e^(−λp t) − e^(−λt))/(λ − λp), the
// second term for a "b" product only (its parent's activity at the end).
struct Decay {
    double end_bq = 0;
    double lambda = 0; // 1/s
    double parent_end_bq = 0;
    double parent_lambda = 0;

    double at(double t_s) const;
    // The time after which the activity only falls: 0 but for a "b"
    // product that its parent still feeds.
    double falling_after() const;
};

// The product of `atoms` target atoms after `time_s` in the beam. The
// reaction must be made by the beam (makes) and the time positive.
Decay irradiate(const Reaction& r, double atoms, const Beam& beam, double time_s);

// (e^(−x₁t) − e^(−x₂t))/(x₂ − x₁) and the second divided difference of
// e^(−xt) at x₁, x₂, x₃, for x ≥ 0 in any order, equal ones included; both
// ≥ 0 and exact to rounding.
double first_difference(double x1, double x2, double t);
double second_difference(double x1, double x2, double x3, double t);

// The earliest time after the end of the irradiation from which the sum of
// the decays stays at or below limit_bq: 0 when it does from the start.
double time_to_limit(std::span<const Decay> decays, double limit_bq);

} // namespace activation
