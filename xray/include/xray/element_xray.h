#pragma once

// What one element does to a photon, as xraylib gives it: attenuation,
// cross-section, anomalous scattering factors, atomic weight, absorption
// edges. Every value comes from xraylib's compiled-in database, read on the
// first query (see xraylib_loader.cpp for how the library is loaded); nothing
// is interpolated or extrapolated here. A value xraylib has no data for (an
// element beyond MAX_Z, an energy outside the table of that quantity) is
// nothing, never 0. Energies are in keV throughout.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xray {

// The heaviest element for which xraylib has cross-sections. The other
// quantities stop at the same Z, so that a sample's values either all exist
// or name the element that has none.
inline constexpr int MAX_Z = 98;

// Loads xraylib if that has not been tried yet. Nothing when its values can be
// had, else one line saying why not (the library is missing or lacks a
// function), the same line on every call. Callers that want to tell a missing
// library from a missing value ask this once; the queries below load it too.
std::optional<std::string> xraylib_problem();

// μ/ρ, total with coherent scattering, in cm²/g (xraylib's CS_Total); its
// table covers 0.1 to about 800 keV.
std::optional<double> mu_over_rho_cm2_per_g(int z, double energy_kev);

// The same attenuation as a cross-section per atom, in barn (CSb_Total).
std::optional<double> cross_section_barn_per_atom(int z, double energy_kev);

// The photoionisation cross-section of one atom in barn (CSb_Photo), the
// part of the attenuation that is absorbed: by the optical theorem it gives
// f″ = σ/(2 r_e λ), sharp at the edges where Fii's table is smeared.
std::optional<double> photoabsorption_barn_per_atom(int z, double energy_kev);

// The file of the xraylib that was loaded, "libxrl.so.11.1.0" (xraylib 4
// exports no version number); loads it if that has not been tried yet.
// Nothing when none could be loaded.
std::optional<std::string> xraylib_library();

// f′, the real anomalous scattering factor in electrons (xraylib's Fi); the
// real part of the forward scattering factor is Z + f′. Its table covers
// 1 eV to 10 MeV.
std::optional<double> anomalous_f1(int z, double energy_kev);

// f″, the imaginary anomalous scattering factor in electrons, exactly as
// xraylib's Fii gives it: negative for an absorber, so that −f″ is the
// positive number the optical theorem ties to photoabsorption.
std::optional<double> anomalous_f2(int z, double energy_kev);

// The atomic weight in g/mol that xraylib's own mass-based functions use.
std::optional<double> atomic_weight(int z);

// An absorption edge: the shell's name ("K", "L1" ... "Q3") and its energy.
struct Edge {
    std::string_view shell;
    double energy_kev = 0;
};

// The element's edges that xraylib knows, in shell order K, L1, L2, L3, M1 ...
// (energies falling); empty for an element without data.
std::vector<Edge> absorption_edges(int z);

} // namespace xray
