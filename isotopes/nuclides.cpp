/*
 * Turns the compact generated rows into public records with optionals and answers lookups on them.
 * The first call to reach table() converts both generated parts into one vector, which later calls
 * share unchanged. Both lookups binary-search that vector, so they depend on its rising order by
 * Z, then A. The two derived lengths read only the record passed in and give no value when an
 * input is missing.
 */
#include "isotopes/nuclides.h"

#include "nuclide_rows.h"

#include <algorithm>
#include <cmath>

namespace isotopes {

namespace {

std::optional<double> given(double v)
{
    // NaN compares unequal even to itself, so a test against detail::none would never match.
    if (std::isnan(v))
        return std::nullopt;
    return v;
}

Nuclide from_row(const detail::RawNuclide& r)
{
    Nuclide n;
    n.z = r.z;
    n.a = r.a;
    n.mass_u = r.mass_u;
    n.abundance_percent = given(r.abundance_percent);
    n.half_life_years = given(r.half_life_years);
    if (r.twice_spin >= 0)
        n.twice_spin = r.twice_spin;
    n.b_coh_fm = given(r.b_coh_fm);
    n.b_coh_imag_fm = given(r.b_coh_imag_fm);
    n.b_plus_fm = given(r.b_plus_fm);
    n.b_minus_fm = given(r.b_minus_fm);
    n.sigma_coh_b = given(r.sigma_coh_b);
    n.sigma_inc_b = given(r.sigma_inc_b);
    n.sigma_scat_b = given(r.sigma_scat_b);
    n.sigma_abs_b = given(r.sigma_abs_b);
    n.energy_dependent = (r.flags & detail::energy_dependent) != 0;
    n.b_coh_estimated = (r.flags & detail::b_coh_estimated) != 0;
    n.sigma_inc_estimated = (r.flags & detail::sigma_inc_estimated) != 0;
    n.sigma_abs_upper_limit = (r.flags & detail::sigma_abs_upper_limit) != 0;
    n.copied_from_isotope = (r.flags & detail::copied_from_isotope) != 0;
    return n;
}

// The rows with their optionals, made once; both generated parts are
// sorted and the light one ends below the heavy one's first Z.
const std::vector<Nuclide>& table()
{
    // Spans and pointers handed out refer into this vector, so it must not change once built.
    static const std::vector<Nuclide> rows = [] {
        std::vector<Nuclide> v;
        v.reserve(detail::light.size() + detail::heavy.size());
        for (const auto& r : detail::light)
            v.push_back(from_row(r));
        for (const auto& r : detail::heavy)
            v.push_back(from_row(r));
        return v;
    }();
    return rows;
}

// Compares Z first and A only on a tie, the same order as the rows.
bool before(const Nuclide& n, std::pair<int, int> key)
{
    return std::pair {n.z, n.a} < key;
}

} // namespace

std::span<const Nuclide> all_nuclides()
{
    return table();
}

const Nuclide* find(int z, int a)
{
    const auto& rows = table();
    auto it = std::lower_bound(rows.begin(), rows.end(), std::pair {z, a}, before);
    // The search stops at the first row not below the key, which may be another nuclide or the
    // end.
    if (it == rows.end() || it->z != z || it->a != a)
        return nullptr;
    return &*it;
}

std::vector<int> isotopes_of(int z)
{
    const auto& rows = table();
    std::vector<int> out;
    // Starting at A = 1 passes over the natural element's row, whose A is 0.
    for (auto it = std::lower_bound(rows.begin(), rows.end(), std::pair {z, 1}, before); it != rows.end() && it->z == z;
         ++it)
        out.push_back(it->a);
    return out;
}

std::optional<double> absorption_b_imag_fm(const Nuclide& n)
{
    // σ_abs (barn) = 2 λ (Å) b″ (fm) · 1000, as 1 Å·fm = 10^-25 m² = 1000 barn.
    if (!n.sigma_abs_b)
        return std::nullopt;
    // The divisor is 3596, so 3.596 barn gives 0.001 fm.
    return *n.sigma_abs_b / (2000 * reference_wavelength_angstrom);
}

std::optional<double> incoherent_length_fm(const Nuclide& n)
{
    if (!n.b_plus_fm || !n.b_minus_fm || !n.twice_spin)
        return std::nullopt;
    const double spin = *n.twice_spin / 2.0;
    // For twice_spin = 1 the factor is sqrt(0.75)/2, about 0.433; for spin 0 the result is 0.
    return std::sqrt(spin * (spin + 1)) * (*n.b_plus_fm - *n.b_minus_fm) / (2 * spin + 1);
}

} // namespace isotopes
