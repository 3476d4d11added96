#pragma once

// What the calculator reads from the element store and the isotope table,
// one nuclide at a time. This is the one place a nuclide's values are looked
// up: the engine asks here and nowhere else. The natural elements and
// deuterium keep the store's values, which the sheets show; every other
// isotope takes the table's (isotopes/nuclides.h), and a natural element takes
// from the table only what the store lacks, the imaginary part of its
// coherent length. Every test of "is this value given" lives here too, one
// small function each. The X-ray values are per element and come from an
// XraySource (xray_source.h).
//
// All of these read the filled element store (fill_element_store) and never
// write it. The symbols and values are read once, at the first call, and kept
// (a batch looks them up millions of times), so the store must be filled by then.

#include "data/nuclide.h"

#include <optional>
#include <string_view>
#include <vector>

namespace material {

// Tritium, H[3], which the symbol T names; the store does not hold it.
inline constexpr Nuclide TRITIUM {1, 3};
// The exchangeable (labile) hydrogen of a formula, written Hx: an H that
// takes the H/D ratio of the solvent the molecule is in, as the H of OH, NH
// and SH groups do. It is a key of its own, beside the nuclides, so that a
// formula keeps its exchangeable H apart from its fixed ones (glucose is
// C6H7Hx5O6). Its mass number is -1, which no nuclide has. On its own, as in
// a sample's composition, it is natural hydrogen: the molecule in H2O. The
// contrast variation (contrast_variation.h) gives it the solvent's share of
// deuterium.
inline constexpr Nuclide EXCHANGEABLE_HYDROGEN {1, -1};

// The elements the store holds: Z 1 to 103, and deuterium.
inline constexpr int FIRST_ELEMENT = 1;
inline constexpr int LAST_ELEMENT = 103;

// The nuclide of a symbol as the store spells it (case-sensitive: "Co" is
// cobalt, "CO" is not a symbol), "D" for deuterium, "T" for tritium, "Lr"
// as well as "Lw" for 103, and "Hx" for the exchangeable hydrogen; nothing
// for anything else. This is the one table of symbols.
std::optional<Nuclide> nuclide_of_symbol(std::string_view symbol);

// The isotope of element z with mass number a when the isotope table gives
// it (H[2] is deuterium, which the store holds); nothing otherwise.
std::optional<Nuclide> known_isotope(int z, int a);

// The mass numbers of z's isotopes in the table, ascending.
std::vector<int> known_mass_numbers(int z);

// The symbol of a nuclide: the store's, without its padding, for a natural
// element and deuterium, "T" for tritium, "Li[6]" for any other isotope.
std::string_view symbol_of(Nuclide n);

// Whether a nuclide's values come from the isotope table (every isotope but
// deuterium), and whether a natural element has an imaginary part of b,
// σ_abs/(2λ) at 1.798 Å, because the isotope table marks it a strong
// absorber.
bool from_isotope_table(Nuclide n);
bool imaginary_part_from_table(Nuclide n);

// Whether an isotope of the table has a resonance near thermal energies, so
// that its absorption does not scale as 1/v.
bool resonant_isotope(Nuclide n);

// The number of electrons of a neutral atom.
constexpr int electrons_of(Nuclide n)
{
    return n.z;
}

// The atomic weight in g/mol, as stored; an isotope's mass from the table.
double atomic_weight(Nuclide n);

struct NeutronValues {
    double b_coh; // b′, 10^-12 cm
    double sigma_inc; // barn
    double sigma_abs; // barn, at 2200 m/s
    // b″ of b = b′ − i b″ (10^-12 cm) where the table gives a measured one,
    // else 0; σ_coh is 4π|b|².
    double b_coh_imag = 0;
};

// The three neutron values, or nothing where the store gives none.
std::optional<NeutronValues> neutron_values(Nuclide n);

// The stored density in g/cm3 (a gas's g/L divided by 1000), or nothing where
// none is stored (a 0, or no entry at all as for Z 97 to 103, deuterium and
// every other isotope).
std::optional<double> stored_density(Nuclide n);

// A stored single-precision value as the decimal the table was written with:
// the shortest decimal that reads back as the float, read as a double. So
// 1.0079f is 1.0079, not 1.00790000...2, and hand-worked sums come out even.
// Every value the calculator takes from the store goes through this.
double widened(float v);

} // namespace material
