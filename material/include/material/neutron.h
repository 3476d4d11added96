#pragma once

// What a sample does to a neutron beam of one wavelength: scattering length
// density, cross-sections, 1/e lengths and transmissions.

#include "input/diagnostic.h"
#include "input/option_ranges.h"
#include "material/sample.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace material {

inline constexpr double PLANCK = 6.62607015e-34; // J s
inline constexpr double NEUTRON_MASS = 1.67492749804e-27; // kg, CODATA 2018
inline constexpr double ELECTRONVOLT = 1.602176634e-19; // J
// The absorption cross-sections are for 2200 m/s neutrons, at
// THERMAL_WAVELENGTH (input/option_ranges.h).

struct NeutronResult {
    double wavelength_A = 0;
    double energy_meV = 0;
    double velocity_m_per_s = 0;
    std::optional<double> b_coh_sum; // 10^-12 cm per formula unit
    std::optional<double> sld; // 10^-6 Å^-2
    std::optional<double> sld_imag; // 10^-6 Å^-2
    std::optional<double> critical_q; // Å^-1; also empty where SLD <= 0
    std::optional<double> sigma_coh; // barn per formula unit
    std::optional<double> sigma_inc;
    std::optional<double> sigma_abs; // at the wavelength
    std::optional<double> Sigma_coh; // 1/cm
    std::optional<double> Sigma_inc;
    std::optional<double> Sigma_abs;
    std::optional<double> Sigma_total;
    std::optional<double> penetration_abs; // cm: 1/Σ_abs
    std::optional<double> penetration_abs_inc; // 1/(Σ_abs + Σ_inc)
    std::optional<double> penetration; // 1/Σ_total
    std::optional<double> transmission_abs; // exp(-Σ t), the same three
    std::optional<double> transmission_abs_inc;
    std::optional<double> transmission;
    // Which elements lack neutron values, when any does; then every value
    // above but the wavelength, energy and velocity is empty.
    std::optional<Diagnostic> unavailable;
};

// The SLD in 10^-6 Å^-2 of N formula units per cm3 with scattering length b
// (10^-12 cm) each.
constexpr double sld_of(double n_per_cm3, double b)
{
    return n_per_cm3 * b * 1e-22;
}

// The sample at one wavelength (Å) and slab thickness (cm), both in the
// options' ranges. Absorption scales as 1/v from the thermal wavelength,
// except for the nuclides with a resonance table (Lynn and Seeger 1990:
// natural Sm, Eu, Gd, Er and Yb, some of their isotopes, Dy-164, Lu-176,
// and natural Lu as Lu-176's table and Lu-175 by abundance),
// whose b′, b″ and σ_abs are the table's at the wavelength; beyond a table's
// ends b is held at the end's value, so σ_abs goes on as 1/v from there.
NeutronResult neutron_at(const Sample& sample, double wavelength_A, double thickness_cm);

// Whether a nuclide's absorption comes from a resonance table, and whether
// that table reaches the wavelength (Å); elsewhere it is 1/v.
bool has_resonance_table(Nuclide n);
bool resonance_table_covers(Nuclide n, double wavelength_A);
// A tabulated nuclide's b′ (10^-12 cm) and σ_abs (barn) at the wavelength,
// as neutron_at takes them; nothing without a table.
struct TabulatedValues {
    double b_coh;
    double sigma_abs;
};
std::optional<TabulatedValues> tabulated_values(Nuclide n, double wavelength_A);
// The wavelengths (Å) a nuclide's table reaches, shortest first; {0, 0}
// without a table.
std::pair<double, double> resonance_table_range(Nuclide n);

// The wavelengths (Å) of the resonance tables' points inside (from, to) for
// the sample's tabulated nuclides, rising, each once: between them the
// lengths are straight in wavelength, so a curve samples them as knots.
std::vector<double> resonance_knots(const Sample& sample, double from_A, double to_A);

// What the neutron numbers leave out, one paragraph without Greek letters
// (a chart's code page has none): stated in the sheet and under every curve.
std::string_view neutron_model_note();

// The sample's coherent SLD, the one neutron_at gives at the wavelength, or
// nothing where an element lacks neutron values.
std::optional<double> sample_sld(const Sample& sample, double wavelength_A = THERMAL_WAVELENGTH);

} // namespace material
