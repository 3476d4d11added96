#include "material/xray.h"

#include "material/element_values.h"

#include "probe_text.h"

#include <cmath>

namespace material {

XrayResult xray_at(const Sample& sample, const XrayEnergy& energy, double thickness_cm, const XraySource& source)
{
    XrayResult r;
    r.energy = energy;
    std::vector<Nuclide> missing_mu, missing_sigma;
    double mu_over_rho = 0, sigma = 0;
    for (const Component& c : sample.composition) {
        std::optional<double> mu = source.mass_attenuation(c.nuclide.z, energy.keV);
        // An isotope scatters X-rays per atom as its element does.
        if (mu && c.nuclide.a != 0)
            mu = *mu * atomic_weight(element_of(c.nuclide)) / atomic_weight(c.nuclide);
        if (mu)
            mu_over_rho += c.mass_fraction * *mu;
        else
            missing_mu.push_back(c.nuclide);
        if (const auto s = source.cross_section(c.nuclide.z, energy.keV))
            sigma += c.count * *s;
        else
            missing_sigma.push_back(c.nuclide);
    }
    if (missing_mu.empty()) {
        r.mu_over_rho = mu_over_rho;
        r.mu = sample.density * mu_over_rho;
        r.attenuation_length = 1 / *r.mu;
        r.transmission = std::exp(-*r.mu * thickness_cm);
    }
    if (missing_sigma.empty())
        r.sigma = sigma;
    const std::string name(energy.name);
    std::string text;
    if (!missing_mu.empty())
        text
            = "the store gives no mass attenuation coefficient at " + name + " for " + detail::element_list(missing_mu);
    if (!missing_sigma.empty()) {
        text += text.empty() ? "the store gives no " : "; no ";
        text += "cross-section at " + name + " for " + detail::element_list(missing_sigma);
    }
    if (!text.empty())
        r.unavailable = detail::unavailable(energy.key, std::move(text));
    return r;
}

} // namespace material
