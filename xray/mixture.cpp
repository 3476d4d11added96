/*
 * Sums each part's fraction times its μ/ρ, stopping at the first element without a value; an empty
 * list gives 0.
 */
#include "xray/mixture.h"

#include "xray/element_xray.h"

namespace xray {

std::optional<double> mu_over_rho_of_mixture(std::span<const MassFraction> parts, double energy_kev)
{
    double sum = 0;
    for (const MassFraction& part : parts) {
        auto mu = mu_over_rho_cm2_per_g(part.z, energy_kev);
        if (!mu)
            return std::nullopt;
        sum += part.fraction * *mu;
    }
    return sum;
}

} // namespace xray
