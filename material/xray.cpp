#include "material/xray.h"

#include "input/element_values.h"
#include "input/numbers.h"

#include "probe_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace material {

namespace {

// The list of missing values, "xraylib gives no mass attenuation
// coefficient or cross-section at Cu Kα for Es (Z 99); no f′ at ... for ...":
// the values that the same elements lack go together, the source named once.
struct Missing {
    std::string_view what;
    // Not owned; the list must outlive this entry.
    const std::vector<Nuclide>* nuclides;
};

std::string missing_text(const XraySource& source, const std::string& at, std::span<const Missing> missing)
{
    std::string text;
    for (std::size_t k = 0; k < missing.size(); ++k) {
        if (missing[k].nuclides->empty())
            continue;
        // Joined with the next ones that name the same elements.
        std::size_t last = k;
        // Only neighbours are compared, so the order of the entries decides what can be joined. If
        // the first two both lack Es, they share one clause with "or" between them.
        while (last + 1 < missing.size() && *missing[last + 1].nuclides == *missing[k].nuclides)
            ++last;
        text += text.empty() ? std::string(source.name()) + " gives no " : std::string("; no ");
        for (std::size_t j = k; j <= last; ++j) {
            if (j > k)
                text += j == last ? " or " : ", ";
            text += missing[j].what;
        }
        text += " at " + at + " for " + detail::element_list(*missing[k].nuclides);
        // Skips the entries already named; the loop's own step moves on from the last of them.
        k = last;
    }
    return text;
}

// Whether the source's f′ is smeared across an edge of element z at this
// energy: where its f″ table and the photoabsorption f″ part by more than
// SMEARED_F2, the table that f′ comes from interpolates across the edge.
bool smeared(const ElementXray& values)
{
    return values.f2 && values.f2_tabulated && *values.f2 > 0
        && std::fabs(*values.f2_tabulated / *values.f2 - 1) > SMEARED_F2;
}

void find_edges(XrayResult& r, const Sample& sample, const XraySource& source, std::span<const int> smeared_z)
{
    const double keV = r.energy.keV;
    const XrayEdge* nearest = nullptr;
    const auto& parts = sample.composition;
    for (auto c = parts.begin(); c != parts.end(); ++c) {
        // Each element once, an isotope counting as its element.
        const int z = c->nuclide.z;
        if (std::any_of(parts.begin(), c, [z](const Component& earlier) { return earlier.nuclide.z == z; }))
            continue;
        for (const XrayEdge& edge : source.edge_view(z))
            if (std::fabs(edge.keV - keV) <= EDGE_WINDOW * keV)
                r.edges.push_back(edge);
    }
    if (r.edges.empty())
        return;
    std::sort(r.edges.begin(), r.edges.end(), [](const XrayEdge& a, const XrayEdge& b) { return a.keV < b.keV; });
    bool smear = false;
    for (const XrayEdge& edge : r.edges) {
        const bool near = std::fabs(edge.keV - keV) <= NEAR_EDGE_KEV;
        const bool smeared_here = std::fabs(edge.keV - keV) <= SMEAR_WINDOW * edge.keV
            && std::find(smeared_z.begin(), smeared_z.end(), edge.z) != smeared_z.end();
        if ((near || smeared_here) && (!nearest || std::fabs(edge.keV - keV) < std::fabs(nearest->keV - keV))) {
            nearest = &edge;
            smear = smeared_here;
        }
    }
    if (!nearest)
        return;
    const double ev = std::round((keV - nearest->keV) * 1e4) / 10;
    const std::string where = energy_label(r.energy) + " lies "
        + (ev == 0 ? std::string("at ") : shortest(std::fabs(ev)) + " eV " + (ev < 0 ? "below " : "above "))
        + edge_name(*nearest);
    Diagnostic d(0,
        smear ? where
                + ", where xraylib's f′ is smeared across the edge (its f″ there is more than 5 % from the "
                  "photoabsorption's): δ, the X-ray SLD and the critical angle are rough, μ and β are not; a real "
                  "sample's edge may also be shifted by its chemistry"
              : where
                + ": the X-ray values change steeply there, and a real sample's edge may be shifted by its chemistry",
        Field::energy,
        DiagnosticKind::warning,
        smear ? "an energy farther from the edge" : "an energy more than 50 eV from the edge");
    d.probe = r.energy.key.empty() ? energy_label(r.energy) : std::string(r.energy.key);
    r.near_edge = std::move(d);
}

} // namespace

std::string line_name(const XrayEnergy& energy)
{
    // A line_z of 0 means that the energy was not given as an emission line.
    if (energy.line_z == 0)
        return {};
    return std::string(symbol_of({energy.line_z, 0})) + "-" + std::string(energy.line);
}

std::string energy_label(const XrayEnergy& energy)
{
    // A name of its own comes first; otherwise the label is the line, if there is one, and the
    // number in keV.
    if (!energy.name.empty())
        return std::string(energy.name);
    const std::string line = line_name(energy);
    return (line.empty() ? line : line + ", ") + shortest(energy.keV) + " keV";
}

std::string edge_name(const XrayEdge& edge)
{
    return std::string(symbol_of({edge.z, 0})) + " " + edge.shell + " " + shortest(edge.keV) + " keV";
}

XrayResult xray_at(const Sample& sample, const XrayEnergy& energy, double thickness_cm, const XraySource& source)
{
    XrayResult r;
    r.energy = energy;
    // A missing library is the cause of every missing value: said as such,
    // not as each element lacking each value.
    if (std::string problem = source.problem(); !problem.empty()) {
        r.answered = false;
        r.unavailable = detail::unavailable(
            energy.key.empty() ? energy_label(energy) : std::string(energy.key), std::move(problem));
        return r;
    }
    std::vector<Nuclide> missing_mu, missing_sigma, missing_f1, missing_f2;
    double mu_over_rho = 0, sigma = 0, electrons = 0, absorbing = 0;
    // The few elements whose f′ is smeared here; most samples have none.
    std::array<int, 8> smeared_z {};
    std::size_t n_smeared = 0;
    for (const Component& c : sample.composition) {
        const ElementXray values = source.element(c.nuclide.z, energy.keV);
        if (n_smeared < smeared_z.size() && smeared(values))
            smeared_z[n_smeared++] = c.nuclide.z;
        std::optional<double> mu = values.mass_attenuation;
        // An isotope scatters X-rays per atom as its element does.
        if (mu && c.nuclide.a != 0)
            mu = *mu * atomic_weight(element_of(c.nuclide)) / atomic_weight(c.nuclide);
        if (mu)
            mu_over_rho += c.mass_fraction * *mu;
        else
            missing_mu.push_back(c.nuclide);
        if (const auto& s = values.cross_section)
            sigma += c.count * *s;
        else
            missing_sigma.push_back(c.nuclide);
        if (const auto& f1 = values.f1)
            electrons += c.count * (electrons_of(c.nuclide) + *f1);
        else
            missing_f1.push_back(c.nuclide);
        if (const auto& f2 = values.f2)
            absorbing += c.count * *f2;
        else
            missing_f2.push_back(c.nuclide);
    }
    if (missing_mu.empty()) {
        r.mu_over_rho = mu_over_rho;
        r.mu = sample.density * mu_over_rho;
        r.attenuation_length = 1 / *r.mu;
        r.transmission = std::exp(-*r.mu * thickness_cm);
    }
    if (missing_sigma.empty())
        r.sigma = sigma;
    // Formula units per Å3 times r_e gives the SLD per scattering electron;
    // δ = λ²·SLD/(2π) with λ in Å.
    const double per_A3 = sample.formula_units_per_cm3 * 1e-24;
    const double wavelength = HC_KEV_A / energy.keV;
    const double to_index = wavelength * wavelength / (2 * std::numbers::pi);
    if (missing_f1.empty()) {
        const double sld = CLASSICAL_ELECTRON_RADIUS_A * per_A3 * electrons;
        r.sld = sld * 1e6;
        r.delta = to_index * sld;
        // θc = √(2δ) and Qc = 4√(π·SLD) hold for 0 < δ ≪ 1, which is every
        // hard X-ray; far below 1 keV the index is no longer near 1.
        if (sld > 0 && *r.delta < MAX_SMALL_ANGLE_DELTA) {
            r.critical_angle_mrad = 1e3 * std::sqrt(2 * *r.delta);
            r.critical_q = 4 * std::sqrt(std::numbers::pi * sld);
        }
    }
    if (missing_f2.empty()) {
        const double sld_imag = CLASSICAL_ELECTRON_RADIUS_A * per_A3 * absorbing;
        r.sld_imag = sld_imag * 1e6;
        r.beta = to_index * sld_imag;
    }
    find_edges(r, sample, source, std::span<const int>(smeared_z.data(), n_smeared));

    const bool complete = missing_mu.empty() && missing_sigma.empty()
        && (!source.gives_scattering_factors() || (missing_f1.empty() && missing_f2.empty()));
    if (complete)
        return r;
    const std::vector<Nuclide> none;
    const bool factors = source.gives_scattering_factors();
    const Missing missing[] = {{"mass attenuation coefficient", &missing_mu},
        {"cross-section", &missing_sigma},
        {"f′", factors ? &missing_f1 : &none},
        {"f″", factors ? &missing_f2 : &none}};
    std::string text = missing_text(source, energy_label(energy), missing);
    // "8048" for Cu Kα in eV: a plain number is keV, and the source that has
    // nothing there has the value at a thousandth of it.
    std::string fix;
    if (energy.bare && !missing_mu.empty() && source.mass_attenuation(missing_mu[0].z, energy.keV / 1000)) {
        fix = shortest(energy.keV) + " eV";
        text += "; a plain number is in keV: for " + shortest(energy.keV / 1000) + " keV write " + fix;
    }
    if (!text.empty()) {
        r.unavailable
            = detail::unavailable(energy.key.empty() ? energy_label(energy) : std::string(energy.key), std::move(text));
        r.unavailable->fix = fix;
    }
    return r;
}

} // namespace material
