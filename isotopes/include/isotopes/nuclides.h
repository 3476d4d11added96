#pragma once

// The bound scattering data of every nuclide that the standard compilation
// tabulates, and of the natural elements, keyed by {Z, A}. Lengths are in fm
// (10^-13 cm, a tenth of the store's 10^-12 cm), cross-sections in barn at
// 2200 m/s, masses in u. A value the source does not give is std::nullopt,
// never 0: an absorption of 0 barn is a tabulated 0.

#include <optional>
#include <span>
#include <vector>

namespace isotopes {

// The wavelength of 2200 m/s neutrons (Å), at which the cross-sections hold.
inline constexpr double reference_wavelength_angstrom = 1.798;

struct Nuclide {
    int z = 0;
    int a = 0; // the mass number; 0 for the element in its natural composition
    double mass_u = 0; // for A = 0 the standard atomic weight
    std::optional<double> abundance_percent; // isotopes only
    std::optional<double> half_life_years; // where the source gives one instead of an abundance
    std::optional<int> twice_spin; // 2I, isotopes only
    std::optional<double> b_coh_fm; // b′, the real part
    // b″ of b = b′ − i b″ (positive for an absorber) where it is measured and
    // tabulated, for a few absorbers only; absorption_b_imag_fm gives it from
    // σ_abs for every nuclide.
    std::optional<double> b_coh_imag_fm;
    std::optional<double> b_plus_fm; // the spin-dependent lengths for I + 1/2 and I − 1/2
    std::optional<double> b_minus_fm;
    std::optional<double> sigma_coh_b;
    std::optional<double> sigma_inc_b;
    std::optional<double> sigma_scat_b; // total bound scattering, coherent and incoherent
    std::optional<double> sigma_abs_b;
    bool energy_dependent = false; // a resonance near thermal energies makes b depend on the wavelength
    bool b_coh_estimated = false; // the compilation's estimate, not a measurement
    bool sigma_inc_estimated = false;
    bool sigma_abs_upper_limit = false; // σ_abs is the bound of "< value"
    // A natural row made from the only isotope of a mono-isotopic element,
    // which the compilation lists as the isotope alone (Be-9, F-19, Na-23, ...).
    bool copied_from_isotope = false;
};

// Every row, sorted by Z, then A with the natural element (A = 0) first.
std::span<const Nuclide> all_nuclides();

// The row of nuclide {z, a} (a = 0: the natural element), or null when the
// table has none; any z and a may be asked.
const Nuclide* find(int z, int a);

// The mass numbers of z's isotopes in the table, ascending; empty for an
// element without any.
std::vector<int> isotopes_of(int z);

// b″ from the absorption cross-section by the optical theorem,
// σ_abs = 2 λ b″ at the reference wavelength; std::nullopt without σ_abs.
std::optional<double> absorption_b_imag_fm(const Nuclide& n);

// The incoherent length sqrt(I(I+1))·(b+ − b−)/(2I+1) from the
// spin-dependent lengths, where both and the spin are given; its sign
// follows the table's b+ and b−.
std::optional<double> incoherent_length_fm(const Nuclide& n);

// 4π|b|² in barn for b = b′ − i b″ in fm.
constexpr double coherent_cross_section_b(double b_real_fm, double b_imag_fm)
{
    constexpr double four_pi_barn_per_fm2 = 4 * 3.14159265358979323846 / 100;
    return four_pi_barn_per_fm2 * (b_real_fm * b_real_fm + b_imag_fm * b_imag_fm);
}

} // namespace isotopes
