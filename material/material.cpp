#include "material/material.h"

#include "material/data_notes.h"
#include "material/element_values.h"

#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <new>
#include <numbers>

namespace material {

namespace {

constexpr double four_pi = 4 * std::numbers::pi;

// The elements whose absorption does not scale as 1/v: Cd, Sm, Eu and Gd
// absorb most strongly near thermal energies.
constexpr int resonant_absorbers[] = {48, 62, 63, 64};

std::string number_text(double v)
{
    std::array<char, 32> digits {};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
    return std::string(digits.data(), end);
}

std::optional<Error> check_range(double v, double lo, double hi, std::string_view what, std::string_view unit)
{
    if (std::isfinite(v) && v >= lo && v <= hi)
        return std::nullopt;
    std::string message(what);
    message += std::isfinite(v) ? " " + number_text(v) + " is out of range" : " is not a finite number";
    message += ": give " + number_text(lo) + " to " + number_text(hi);
    message += unit;
    return Error {0, message};
}

std::optional<Error> check_options(const Options& o)
{
    if (o.density)
        if (auto e = check_range(*o.density, MIN_DENSITY, MAX_DENSITY, "the density", " g/cm3"))
            return e;
    if (auto e = check_range(o.thickness_cm, MIN_THICKNESS, MAX_THICKNESS, "the thickness", " cm"))
        return e;
    if (auto e = check_range(o.wavelength_A, MIN_WAVELENGTH, MAX_WAVELENGTH, "the wavelength", " Å"))
        return e;
    if (o.match_sld)
        if (auto e = check_range(*o.match_sld, -MAX_MATCH_SLD, MAX_MATCH_SLD, "the SLD to match", " 10^-6 Å^-2"))
            return e;
    if (auto e = check_range(o.h2o_density, MIN_DENSITY, MAX_DENSITY, "the H2O density", " g/cm3"))
        return e;
    if (auto e = check_range(o.d2o_density, MIN_DENSITY, MAX_DENSITY, "the D2O density", " g/cm3"))
        return e;
    return std::nullopt;
}

double molar_mass_of(const std::vector<ElementCount>& elements)
{
    double m = 0;
    for (const ElementCount& e : elements)
        m += e.count * atomic_weight(e.slot);
    return m;
}

// The formula unit of a mixture, nᵢ = Σₖ xₖ nᵢₖ with xₖ the parts' mole
// fractions, and the density of ideal mixing where every part has one.
// A single compound is its own unit and is not copied.
struct Unit {
    const std::vector<ElementCount>* single = nullptr;
    std::vector<ElementCount> mixed;
    std::optional<double> mixed_density;

    const std::vector<ElementCount>& elements() const { return single ? *single : mixed; }
};

Unit mix(const Formula& formula)
{
    Unit unit;
    const std::size_t n = formula.parts.size();
    if (n == 1) {
        unit.single = &formula.parts[0].elements;
        return unit;
    }
    // Each part's share as a fraction; the last takes the rest unless it
    // carries its own (which then completes 100).
    std::vector<double> share(n), mass(n), moles(n);
    double given = 0;
    for (std::size_t k = 0; k + 1 < n; ++k)
        given += share[k] = *formula.parts[k].percent / 100;
    share[n - 1] = formula.parts[n - 1].percent ? *formula.parts[n - 1].percent / 100 : 1 - given;

    bool all_dense = true;
    for (std::size_t k = 0; k < n; ++k) {
        mass[k] = molar_mass_of(formula.parts[k].elements);
        all_dense = all_dense && formula.parts[k].density.has_value();
    }
    double total = 0;
    for (std::size_t k = 0; k < n; ++k) {
        switch (formula.share) {
        case Share::volume:
            moles[k] = share[k] * *formula.parts[k].density / mass[k];
            break;
        case Share::mass:
            moles[k] = share[k] / mass[k];
            break;
        case Share::mole:
        case Share::none:
            moles[k] = share[k];
            break;
        }
        total += moles[k];
    }
    for (std::size_t k = 0; k < n; ++k) {
        const double x = moles[k] / total;
        for (const ElementCount& e : formula.parts[k].elements) {
            bool found = false;
            for (ElementCount& u : unit.mixed)
                if (u.slot == e.slot) {
                    u.count += x * e.count;
                    found = true;
                    break;
                }
            if (!found)
                unit.mixed.push_back({e.slot, x * e.count});
        }
    }
    if (all_dense) {
        double a = 0, b = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const double rho = *formula.parts[k].density;
            switch (formula.share) {
            case Share::volume:
                a += share[k] * rho;
                break;
            case Share::mass:
                a += share[k] / rho;
                break;
            case Share::mole:
            case Share::none:
                a += share[k] * mass[k];
                b += share[k] * mass[k] / rho;
                break;
            }
        }
        switch (formula.share) {
        case Share::volume:
            unit.mixed_density = a;
            break;
        case Share::mass:
            unit.mixed_density = 1 / a;
            break;
        case Share::mole:
        case Share::none:
            unit.mixed_density = a / b;
            break;
        }
    }
    return unit;
}

// The SLD in 10^-6 Å^-2 of N formula units per cm3 with scattering length b
// (10^-12 cm) each.
double sld_of(double n_per_cm3, double b)
{
    return n_per_cm3 * b * 1e-22;
}

double water_sld(int hydrogen, double density)
{
    const double mass = 2 * atomic_weight(hydrogen) + atomic_weight(8);
    const double b = 2 * neutron_values(hydrogen)->b_coh + neutron_values(8)->b_coh;
    return sld_of(density * AVOGADRO / mass, b);
}

std::string element_list(const std::vector<int>& slots)
{
    std::string text;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (k > 0)
            text += k + 1 == slots.size() ? " and " : ", ";
        text += symbol_of(slots[k]);
        if (slots[k] != DEUTERIUM)
            text += " (Z " + std::to_string(slots[k]) + ")";
    }
    return text;
}

void neutron_part(Material& m, const std::vector<ElementCount>& unit, const Options& o)
{
    NeutronResult& r = m.neutron;
    const double lambda = o.wavelength_A;
    r.wavelength_A = lambda;
    const double lambda_m = lambda * 1e-10;
    r.velocity_m_per_s = PLANCK / (NEUTRON_MASS * lambda_m);
    r.energy_meV = PLANCK * PLANCK / (2 * NEUTRON_MASS * lambda_m * lambda_m) / ELECTRONVOLT * 1e3;

    std::vector<int> missing;
    double b = 0, coh = 0, inc = 0, abs = 0;
    for (const ElementCount& e : unit) {
        const auto v = neutron_values(e.slot);
        if (!v) {
            missing.push_back(e.slot);
            continue;
        }
        b += e.count * v->b_coh;
        coh += e.count * four_pi * v->b_coh * v->b_coh;
        inc += e.count * v->sigma_inc;
        abs += e.count * v->sigma_abs;
    }
    if (!missing.empty()) {
        m.unavailable.push_back(
            {"neutron", "the store gives no neutron scattering length or cross-sections for " + element_list(missing)});
        return;
    }
    abs *= lambda / THERMAL_WAVELENGTH;
    const double n = m.formula_units_per_cm3;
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
    const double t = o.thickness_cm;
    auto length = [](double sigma) { return sigma > 0 ? std::optional<double>(1 / sigma) : std::nullopt; };
    r.penetration_abs = length(*r.Sigma_abs);
    r.penetration_abs_inc = length(*r.Sigma_abs + *r.Sigma_inc);
    r.penetration = length(*r.Sigma_total);
    r.transmission_abs = std::exp(-*r.Sigma_abs * t);
    r.transmission_abs_inc = std::exp(-(*r.Sigma_abs + *r.Sigma_inc) * t);
    r.transmission = std::exp(-*r.Sigma_total * t);
}

void contrast_match(Material& m, const Options& o)
{
    D2OMatch& d = m.d2o_match;
    d.h2o_density = o.h2o_density;
    d.d2o_density = o.d2o_density;
    d.sld_h2o = water_sld(1, o.h2o_density);
    d.sld_d2o = water_sld(DEUTERIUM, o.d2o_density);
    d.target_given = o.match_sld.has_value();
    d.target_sld = o.match_sld ? o.match_sld : m.neutron.sld;
    if (!d.target_sld)
        return;
    const double x = (*d.target_sld - d.sld_h2o) / (d.sld_d2o - d.sld_h2o);
    d.d2o_volume_fraction = x;
    d.matchable = x >= 0 && x <= 1;
}

void xray_part(Material& m, const std::vector<Component>& composition, XrayLine line, const Options& o)
{
    XrayResult& r = line == XrayLine::cu_ka ? m.cu_ka : m.mo_ka;
    std::vector<int> missing_mu, missing_sigma;
    double mu_over_rho = 0, sigma = 0;
    for (const Component& c : composition) {
        if (const auto mu = mass_attenuation(c.slot, line))
            mu_over_rho += c.mass_fraction * *mu;
        else
            missing_mu.push_back(c.slot);
        if (const auto s = xray_cross_section(c.slot, line))
            sigma += c.count * *s;
        else
            missing_sigma.push_back(c.slot);
    }
    const std::string name = line == XrayLine::cu_ka ? "Cu Kα" : "Mo Kα";
    if (missing_mu.empty()) {
        r.mu_over_rho = mu_over_rho;
        r.mu = m.density * mu_over_rho;
        r.attenuation_length = 1 / *r.mu;
        r.transmission = std::exp(-*r.mu * o.thickness_cm);
    }
    if (missing_sigma.empty())
        r.sigma = sigma;
    std::string text;
    if (!missing_mu.empty())
        text = "the store gives no mass attenuation coefficient at " + name + " for " + element_list(missing_mu);
    if (!missing_sigma.empty()) {
        text += text.empty() ? "the store gives no " : "; no ";
        text += "cross-section at " + name + " for " + element_list(missing_sigma);
    }
    if (!text.empty())
        m.unavailable.push_back({line == XrayLine::cu_ka ? "cu_ka" : "mo_ka", text});
}

void add_warnings(Material& m, const Options& o)
{
    std::bitset<DEUTERIUM + 1> slots;
    for (const Component& c : m.composition)
        slots.set(static_cast<std::size_t>(c.slot));
    auto present = [&](int slot) { return slots.test(static_cast<std::size_t>(slot)); };
    if (std::fabs(o.wavelength_A - THERMAL_WAVELENGTH) > 1e-12 && m.neutron.sigma_abs) {
        std::vector<int> found;
        for (int slot : resonant_absorbers)
            if (present(slot))
                found.push_back(slot);
        if (!found.empty())
            m.warnings.push_back(element_list(found) + (found.size() == 1 ? " does" : " do")
                + " not absorb as 1/v: the absorption scaled from 1.798 Å to " + number_text(o.wavelength_A)
                + " Å is only a rough estimate");
    }
    for (const DataNote& note : data_notes()) {
        if (!present(note.slot) || !still_stored(note))
            continue;
        if (note.field == StoreField::density && m.density_source != DensitySource::store)
            continue;
        m.warnings.push_back(describe(note));
    }
}

Result<Material> compute(const Formula& formula, std::string_view text, const Options& o)
{
    if (auto e = check_options(o))
        return *e;
    // Built in place: a Material is large, and a batch makes millions.
    Result<Material> result {std::in_place};
    Material& m = result.value();
    m.formula = std::string(text);
    m.thickness_cm = o.thickness_cm;
    m.wavelength_A = o.wavelength_A;

    const Unit unit = mix(formula);
    const std::vector<ElementCount>& elements = unit.elements();
    if (o.density) {
        m.density = *o.density;
        m.density_source = DensitySource::argument;
    } else if (formula.parts.size() == 1 && formula.parts[0].density) {
        m.density = *formula.parts[0].density;
        m.density_source = DensitySource::formula;
    } else if (formula.parts.size() > 1 && unit.mixed_density) {
        m.density = *unit.mixed_density;
        m.density_source = DensitySource::mixture;
    } else if (std::optional<double> d;
               formula.parts.size() == 1 && elements.size() == 1 && (d = stored_density(elements[0].slot))) {
        m.density = *d;
        m.density_source = DensitySource::store;
    } else if (formula.parts.size() > 1) {
        return Error {0, "a density is needed: give one, or write @G_CM3 after every part of the mixture"};
    } else if (elements.size() == 1) {
        return Error {0, "a density is needed: the store gives none for " + std::string(symbol_of(elements[0].slot))};
    } else {
        return Error {0, "a density is needed: give one, or write it after the formula as @G_CM3"};
    }
    if (auto e = check_range(m.density, MIN_DENSITY, MAX_DENSITY, "the density of the mixture", " g/cm3"))
        return *e;

    m.molar_mass = molar_mass_of(elements);
    double atoms = 0, electrons = 0;
    m.composition.reserve(elements.size());
    for (const ElementCount& e : elements) {
        m.composition.push_back({e.slot, e.count, e.count * atomic_weight(e.slot) / m.molar_mass});
        atoms += e.count;
        electrons += e.count * electrons_of(e.slot);
    }
    m.formula_units_per_cm3 = m.density * AVOGADRO / m.molar_mass;
    m.atoms_per_cm3 = m.formula_units_per_cm3 * atoms;
    m.electrons_per_A3 = m.formula_units_per_cm3 * electrons * 1e-24;

    neutron_part(m, elements, o);
    contrast_match(m, o);
    xray_part(m, m.composition, XrayLine::cu_ka, o);
    xray_part(m, m.composition, XrayLine::mo_ka, o);
    add_warnings(m, o);
    return result;
}

} // namespace

Result<Material> calculate(const Formula& parsed, std::string_view text, const Options& options)
{
    try {
        return compute(parsed, text, options);
    } catch (const std::bad_alloc&) {
        return Error {0, "out of memory"};
    }
}

Result<Material> calculate(std::string_view formula, const Options& options)
{
    auto parsed = parse_formula(formula);
    if (!parsed)
        return parsed.error();
    return calculate(parsed.value(), formula, options);
}

} // namespace material
