#include "material/neutron.h"

#include "material/element_values.h"

#include "probe_text.h"

#include <cmath>
#include <numbers>

namespace material {

namespace {

constexpr double four_pi = 4 * std::numbers::pi;

} // namespace

NeutronResult neutron_at(const Sample& sample, double lambda, double thickness_cm)
{
    NeutronResult r;
    r.wavelength_A = lambda;
    const double lambda_m = lambda * 1e-10;
    r.velocity_m_per_s = PLANCK / (NEUTRON_MASS * lambda_m);
    r.energy_meV = PLANCK * PLANCK / (2 * NEUTRON_MASS * lambda_m * lambda_m) / ELECTRONVOLT * 1e3;

    std::vector<Nuclide> missing;
    double b = 0, coh = 0, inc = 0, abs = 0;
    for (const Component& c : sample.composition) {
        const auto v = neutron_values(c.nuclide);
        if (!v) {
            missing.push_back(c.nuclide);
            continue;
        }
        b += c.count * v->b_coh;
        coh += c.count * four_pi * (v->b_coh * v->b_coh + v->b_coh_imag * v->b_coh_imag);
        inc += c.count * v->sigma_inc;
        abs += c.count * v->sigma_abs;
    }
    if (!missing.empty()) {
        r.unavailable = detail::unavailable("neutron",
            "the store gives no neutron scattering length or cross-sections for " + detail::element_list(missing));
        return r;
    }
    abs *= lambda / THERMAL_WAVELENGTH;
    const double n = sample.formula_units_per_cm3;
    r.b_coh_sum = b;
    r.sld = sld_of(n, b);
    r.sigma_coh = coh;
    r.sigma_inc = inc;
    r.sigma_abs = abs;
    r.Sigma_coh = n * coh * 1e-24;
    r.Sigma_inc = n * inc * 1e-24;
    r.Sigma_abs = n * abs * 1e-24;
    r.Sigma_total = *r.Sigma_coh + *r.Sigma_inc + *r.Sigma_abs;
    r.sld_imag = *r.Sigma_abs / (2 * lambda) * 1e-2;
    if (*r.sld > 0)
        r.critical_q = 4 * std::sqrt(std::numbers::pi * *r.sld * 1e-6);
    // Every element with data absorbs a little, so Σ_abs > 0; the tests keep
    // a division by zero from ever printing as infinity.
    const double t = thickness_cm;
    auto length = [](double sigma) { return sigma > 0 ? std::optional<double>(1 / sigma) : std::nullopt; };
    r.penetration_abs = length(*r.Sigma_abs);
    r.penetration_abs_inc = length(*r.Sigma_abs + *r.Sigma_inc);
    r.penetration = length(*r.Sigma_total);
    r.transmission_abs = std::exp(-*r.Sigma_abs * t);
    r.transmission_abs_inc = std::exp(-(*r.Sigma_abs + *r.Sigma_inc) * t);
    r.transmission = std::exp(-*r.Sigma_total * t);
    return r;
}

std::optional<double> sample_sld(const Sample& sample)
{
    double b = 0;
    for (const Component& c : sample.composition) {
        const auto v = neutron_values(c.nuclide);
        if (!v)
            return std::nullopt;
        b += c.count * v->b_coh;
    }
    return sld_of(sample.formula_units_per_cm3, b);
}

} // namespace material
