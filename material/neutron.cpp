#include "material/neutron.h"

#include "input/element_values.h"

#include "isotopes/nuclides.h"
#include "isotopes/resonances.h"

#include "probe_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace material {

namespace {

constexpr double four_pi = 4 * std::numbers::pi;

// A nuclide whose length comes from a resonance table: the table's share of
// it and the rest, a fixed b′ − i b″ (fm). Natural lutetium, which Lynn and
// Seeger do not tabulate, is its isotopes by abundance, Lu-176 from its table
// and Lu-175 with its bound length and the b″ of its 1/v absorption, as
// python3-periodictable mixes it; every other tabulated nuclide is its table.
struct Tabulated {
    const isotopes::ResonanceTable* table = nullptr;
    double share = 1;
    double rest_re = 0;
    double rest_im = 0;
};

std::optional<Tabulated> lutetium()
{
    const auto* table = isotopes::find_resonance_table(71, 176);
    const auto* lu175 = isotopes::find(71, 175);
    const auto* lu176 = isotopes::find(71, 176);
    if (!table || !lu175 || !lu176 || !lu175->abundance_percent || !lu176->abundance_percent || !lu175->b_coh_fm)
        return std::nullopt;
    const double rest = *lu175->abundance_percent / 100;
    return Tabulated {table,
        *lu176->abundance_percent / 100,
        rest * *lu175->b_coh_fm,
        rest * isotopes::absorption_b_imag_fm(*lu175).value_or(0)};
}

// The tabulated nuclide's entry, or null. Every entry is made once, so that
// a batch of samples without a resonant absorber pays one array read per
// component for them.
const Tabulated* table_of(Nuclide n)
{
    struct Entries {
        std::array<std::optional<Tabulated>, 128> natural;
        std::vector<std::pair<Nuclide, Tabulated>> isotopes;
    };
    static const Entries entries = [] {
        Entries e;
        for (const auto& t : isotopes::resonance_tables()) {
            if (t.a == 0 && t.z >= 0 && t.z < 128)
                e.natural[static_cast<std::size_t>(t.z)] = Tabulated {&t};
            else if (t.a != 0)
                e.isotopes.push_back({Nuclide {t.z, t.a}, Tabulated {&t}});
        }
        if (!e.natural[71])
            e.natural[71] = lutetium();
        return e;
    }();
    if (n.a == 0) {
        if (n.z < 0 || n.z >= 128)
            return nullptr;
        const auto& entry = entries.natural[static_cast<std::size_t>(n.z)];
        return entry ? &*entry : nullptr;
    }
    for (const auto& [nuclide, entry] : entries.isotopes)
        if (nuclide == n)
            return &entry;
    return nullptr;
}

// b′ and b″ (fm) from a table at any wavelength: beyond its ends the length
// is held at the end's value, as python3-periodictable does, which makes
// σ_abs = 2 λ b″ grow as 1/v from the table's last point.
isotopes::ResonantScattering resonant_at(const Tabulated& t, double lambda)
{
    const auto range = isotopes::wavelength_range(*t.table);
    const double inside = std::clamp(lambda, range.shortest_angstrom, range.longest_angstrom);
    auto s = *isotopes::resonant_scattering(*t.table, inside);
    s.b_real_fm = t.share * s.b_real_fm + t.rest_re;
    s.b_imag_fm = t.share * s.b_imag_fm + t.rest_im;
    s.sigma_abs_b = 2000 * s.b_imag_fm * lambda;
    return s;
}

} // namespace

bool has_resonance_table(Nuclide n)
{
    return table_of(n) != nullptr;
}

bool resonance_table_covers(Nuclide n, double wavelength_A)
{
    const auto* t = table_of(n);
    if (!t)
        return false;
    const auto range = isotopes::wavelength_range(*t->table);
    return wavelength_A >= range.shortest_angstrom && wavelength_A <= range.longest_angstrom;
}

std::optional<TabulatedValues> tabulated_values(Nuclide n, double wavelength_A)
{
    const auto* t = table_of(n);
    if (!t)
        return std::nullopt;
    const auto s = resonant_at(*t, wavelength_A);
    return TabulatedValues {s.b_real_fm / 10, s.sigma_abs_b};
}

std::pair<double, double> resonance_table_range(Nuclide n)
{
    const auto* t = table_of(n);
    if (!t)
        return {0, 0};
    const auto range = isotopes::wavelength_range(*t->table);
    return {range.shortest_angstrom, range.longest_angstrom};
}

std::string_view neutron_model_note()
{
    return "Model: free-atom bound cross-sections, so no Bragg edges (polycrystalline aluminium "
           "transmits markedly more beyond its last edge near 4.7 Å) and no dependence of "
           "hydrogen's scattering on wavelength: in liquids and polymers its bound-atom value is "
           "only an estimate. Absorption is 1/v except for Sm, Eu, Gd, Er, Yb and Lu, whose "
           "energy-dependent lengths are those of Lynn and Seeger (1990).";
}

std::vector<double> resonance_knots(const Sample& sample, double from_A, double to_A)
{
    std::vector<double> knots;
    for (const Component& c : sample.composition)
        if (const auto* t = table_of(c.nuclide))
            for (const auto& p : t->table->points) {
                const double lambda = isotopes::neutron_wavelength_angstrom(p.energy_ev * 1000);
                if (lambda > from_A && lambda < to_A)
                    knots.push_back(lambda);
            }
    std::sort(knots.begin(), knots.end());
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
    return knots;
}

NeutronResult neutron_at(const Sample& sample, double lambda, double thickness_cm)
{
    NeutronResult r;
    r.wavelength_A = lambda;
    const double lambda_m = lambda * 1e-10;
    r.velocity_m_per_s = PLANCK / (NEUTRON_MASS * lambda_m);
    r.energy_meV = PLANCK * PLANCK / (2 * NEUTRON_MASS * lambda_m * lambda_m) / ELECTRONVOLT * 1e3;

    std::vector<Nuclide> missing;
    // The 1/v absorbers' cross-sections at 1.798 Å, scaled below; the
    // tabulated absorbers' at the wavelength itself.
    double b = 0, coh = 0, inc = 0, abs = 0, resonant_abs = 0;
    for (const Component& c : sample.composition) {
        const auto v = neutron_values(c.nuclide);
        if (!v) {
            missing.push_back(c.nuclide);
            continue;
        }
        inc += c.count * v->sigma_inc;
        if (const auto* table = table_of(c.nuclide)) {
            // σ_coh = 4π |b|², b″ included, as Sears gives it for these
            // absorbers; lengths in fm, so 10^-12 cm is 10 fm.
            const auto s = resonant_at(*table, lambda);
            const double re = s.b_real_fm / 10, im = s.b_imag_fm / 10;
            b += c.count * re;
            coh += c.count * four_pi * (re * re + im * im);
            resonant_abs += c.count * s.sigma_abs_b;
            continue;
        }
        b += c.count * v->b_coh;
        coh += c.count * four_pi * (v->b_coh * v->b_coh + v->b_coh_imag * v->b_coh_imag);
        abs += c.count * v->sigma_abs;
    }
    if (!missing.empty()) {
        r.unavailable = detail::unavailable("neutron",
            "the store gives no neutron scattering length or cross-sections for " + detail::element_list(missing));
        return r;
    }
    abs = abs * (lambda / THERMAL_WAVELENGTH) + resonant_abs;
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

std::optional<double> sample_sld(const Sample& sample, double wavelength_A)
{
    double b = 0;
    for (const Component& c : sample.composition) {
        const auto v = neutron_values(c.nuclide);
        if (!v)
            return std::nullopt;
        const auto* table = table_of(c.nuclide);
        b += c.count * (table ? resonant_at(*table, wavelength_A).b_real_fm / 10 : v->b_coh);
    }
    return sld_of(sample.formula_units_per_cm3, b);
}

} // namespace material
