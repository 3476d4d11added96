#pragma once

// The mass-weighted mixing of μ/ρ, kept here only so that the units of the
// per-element values can be checked against xraylib's compound functions.
// The engine that owns samples does its own mixing.

#include <optional>
#include <span>

namespace xray {

struct MassFraction {
    int z = 0;
    double fraction = 0;
};

// Σ w_i (μ/ρ)_i in cm²/g, the fractions used as given (the caller makes them
// add up to 1); nothing when any element lacks a value at that energy.
std::optional<double> mu_over_rho_of_mixture(std::span<const MassFraction> parts, double energy_kev);

} // namespace xray
