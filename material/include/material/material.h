#pragma once

// What a sample does to a neutron or X-ray beam, from its formula and the
// element store: composition and molar mass, neutron scattering length
// density, cross-sections, attenuation and the D2O contrast match, X-ray
// attenuation at Cu and Mo K-alpha.
//
// Everything is worked in double precision from the store's single-precision
// values. A quantity that needs a value the store does not give is left
// empty (std::nullopt) and `unavailable` says which element lacks what;
// everything else is still computed. No value is ever NaN or infinite: the
// limits of formula.h and of the options below keep every result finite.

#include "material/formula.h"
#include "material/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material {

inline constexpr double AVOGADRO = 6.02214076e23; // 1/mol
inline constexpr double PLANCK = 6.62607015e-34; // J s
inline constexpr double NEUTRON_MASS = 1.67492749804e-27; // kg, CODATA 2018
inline constexpr double ELECTRONVOLT = 1.602176634e-19; // J
// The absorption cross-sections are for 2200 m/s neutrons, this wavelength.
inline constexpr double THERMAL_WAVELENGTH = 1.798; // Å

// The waters of the contrast match, at 25 °C.
inline constexpr double H2O_DENSITY = 0.99705; // g/cm3
inline constexpr double D2O_DENSITY = 1.1044; // g/cm3

// The ranges accepted for the options; densities take MIN_DENSITY to
// MAX_DENSITY of formula.h.
inline constexpr double MIN_THICKNESS = 1e-9; // cm
inline constexpr double MAX_THICKNESS = 1e4;
inline constexpr double MIN_WAVELENGTH = 0.001; // Å
inline constexpr double MAX_WAVELENGTH = 1000;
inline constexpr double MAX_MATCH_SLD = 1000; // |SLD| in 10^-6 Å^-2

struct Options {
    // A measured density in g/cm3; it wins over every other.
    std::optional<double> density;
    double thickness_cm = 0.1;
    double wavelength_A = THERMAL_WAVELENGTH;
    // The SLD (10^-6 Å^-2) for which the D2O fraction of an H2O/D2O mixture
    // is sought, instead of the sample's own.
    std::optional<double> match_sld;
    double h2o_density = H2O_DENSITY;
    double d2o_density = D2O_DENSITY;
};

enum class DensitySource { argument, formula, mixture, store };

struct Component {
    int slot;
    double count; // atoms per formula unit
    double mass_fraction;
};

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
};

struct D2OMatch {
    double h2o_density = H2O_DENSITY;
    double d2o_density = D2O_DENSITY;
    double sld_h2o = 0; // 10^-6 Å^-2
    double sld_d2o = 0;
    bool target_given = false; // the SLD to match came with the options
    std::optional<double> target_sld;
    // x = (target - SLD_H2O) / (SLD_D2O - SLD_H2O); matchable when 0 <= x <= 1.
    std::optional<double> d2o_volume_fraction;
    std::optional<bool> matchable;
};

struct XrayResult {
    std::optional<double> mu_over_rho; // cm2/g
    std::optional<double> mu; // 1/cm
    std::optional<double> attenuation_length; // cm
    std::optional<double> transmission; // exp(-μ t)
    std::optional<double> sigma; // barn per formula unit
};

struct Unavailable {
    std::string probe; // "neutron", "cu_ka" or "mo_ka"
    std::string text; // which elements lack which values
};

struct Material {
    std::string formula; // as given
    double density = 0; // g/cm3
    DensitySource density_source = DensitySource::argument;
    double thickness_cm = 0;
    double wavelength_A = 0;

    // The formula unit; for a mixture the mole-weighted average of its parts'.
    std::vector<Component> composition;
    double molar_mass = 0; // g/mol
    double formula_units_per_cm3 = 0;
    double atoms_per_cm3 = 0;
    double electrons_per_A3 = 0;

    NeutronResult neutron;
    D2OMatch d2o_match;
    XrayResult cu_ka;
    XrayResult mo_ka;

    std::vector<Unavailable> unavailable;
    std::vector<std::string> warnings; // one line each
};

// Parses and computes. The density used is the one in the options, else the
// '@' of a single compound, else ideal mixing when every part of a mixture
// has its '@', else the store's for a formula of one element; otherwise an
// error asks for one. Options out of their ranges are errors too. Reads the
// filled element store.
Result<Material> calculate(std::string_view formula, const Options& options = {});
Result<Material> calculate(const Formula& parsed, std::string_view text, const Options& options = {});

} // namespace material
