#pragma once

// What a sample does to an X-ray beam of one energy: attenuation, the
// cross-section per formula unit, the scattering length density and the
// refractive index, the critical angle, and the absorption edges nearby,
// from the per-element values of an X-ray source.
//
// Sign convention: n = 1 − δ − iβ, and the imaginary SLD and β are positive
// for an absorber. The real SLD is r_e·Σ n_i (Z_i + f′_i), the imaginary
// r_e·Σ n_i f″_i with f″ positive for an absorber (the source's convention),
// n_i the atoms of element i per Å3 and r_e the classical electron radius.

#include "input/diagnostic.h"
#include "material/sample.h"
#include "material/xray_source.h"

#include <optional>
#include <string>
#include <vector>

namespace material {

inline constexpr double CLASSICAL_ELECTRON_RADIUS_A = 2.8179403262e-5; // Å (CODATA 2018)
inline constexpr double HC_KEV_A = 12.398419843320026; // h·c in keV·Å (exact in SI)

// How near an edge an energy may lie before a warning says its values change
// steeply there, and how far around the energy edges are listed. Farther
// from an edge, within SMEAR_WINDOW of its energy, the warning is also given
// where the source's tabulated f″ parts from the photoabsorption f″ by more
// than SMEARED_F2: its f′ is smeared across the edge there too (with
// xraylib 4 over about 2 to 3.3 % of the edge's energy below it and 1 to 2 %
// above).
inline constexpr double NEAR_EDGE_KEV = 0.050;
inline constexpr double SMEARED_F2 = 0.05;
inline constexpr double SMEAR_WINDOW = 0.04; // a fraction of the edge's energy
inline constexpr double EDGE_WINDOW = 0.10; // a fraction of the energy
// The largest δ the critical angle is worked out for: beyond it the
// small-angle relations of total reflection do not hold.
inline constexpr double MAX_SMALL_ANGLE_DELTA = 0.01;

struct XrayResult {
    XrayEnergy energy; // the energy in keV, and what the reports call it
    std::optional<double> mu_over_rho; // cm2/g
    std::optional<double> mu; // 1/cm
    std::optional<double> attenuation_length; // cm
    std::optional<double> transmission; // exp(-μ t)
    std::optional<double> sigma; // barn per formula unit
    std::optional<double> sld; // 10^-6 Å^-2
    std::optional<double> sld_imag; // 10^-6 Å^-2, positive for an absorber
    std::optional<double> delta;
    std::optional<double> beta;
    // Both only where 0 < δ < MAX_SMALL_ANGLE_DELTA (total reflection needs
    // δ > 0, and the small-angle relations δ ≪ 1).
    std::optional<double> critical_angle_mrad; // √(2δ)
    std::optional<double> critical_q; // 4√(π·SLD), Å^-1
    // The sample's edges within EDGE_WINDOW of the energy, by energy.
    std::vector<XrayEdge> edges;
    // Which elements the source has no value for, when any, or why it has
    // none at all.
    std::optional<Diagnostic> unavailable;
    // False when the source could not be asked (its problem() is the
    // unavailable message): nothing is known, not even whether edges lie near.
    bool answered = true;
    // When the energy lies within NEAR_EDGE_KEV of one of the edges, or
    // where the source's f′ is smeared across one (SMEARED_F2).
    std::optional<Diagnostic> near_edge;
};

// The sample at one X-ray energy and slab thickness (cm). An isotope takes
// its element's cross-section per atom and scattering factors, so its μ/ρ is
// the element's times A_element / A_isotope.
XrayResult xray_at(
    const Sample& sample, const XrayEnergy& energy, double thickness_cm, const XraySource& source = xraylib_source());

// How the reports name an energy: the standing line's name ("Cu Kα"), an
// emission line with its energy ("Ag-Ka1, 22.1629 keV"), or the energy
// ("12.4 keV").
std::string energy_label(const XrayEnergy& energy);

// The emission line an energy was asked for as, "Ag-Ka1"; empty for a number.
std::string line_name(const XrayEnergy& energy);

// "Fe K 7.112 keV".
std::string edge_name(const XrayEdge& edge);

} // namespace material
