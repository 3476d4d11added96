#pragma once

// What the calculator reads from the element store, one nuclide at a time.
// This is the one place a nuclide's values are looked up: the engine asks
// here and nowhere else, so a table of isotopes keyed by Nuclide plugs in
// here (store_slot is where the store keeps a nuclide; a nuclide it does not
// hold has no values yet). Every test of "is this value given" lives here
// too, one small function each. The X-ray values are per element and come
// from an XraySource (xray_source.h).
//
// All of these read the filled element store (fill_element_store) and never
// write it. The symbols and values are read once, at the first call, and kept
// (a batch looks them up millions of times), so the store must be filled by then.

#include "data/nuclide.h"

#include <optional>
#include <string_view>

namespace material {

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
// cobalt, "CO" is not a symbol), "D" for deuterium and "Lr" as well as "Lw"
// for 103, "Hx" for the exchangeable hydrogen; nothing for anything else.
std::optional<Nuclide> nuclide_of_symbol(std::string_view symbol);

// The store's symbol of a nuclide it holds, without its padding.
std::string_view symbol_of(Nuclide n);

// The number of electrons of a neutral atom.
constexpr int electrons_of(Nuclide n)
{
    return n.z;
}

// The atomic weight in g/mol, as stored.
double atomic_weight(Nuclide n);

// Whether the store gives the neutron values of a nuclide. Po, At, Rn, Fr, Ac
// and Z 97 to 103 hold 0 there, which means "no data", not a zero.
bool neutron_values_known(Nuclide n);

struct NeutronValues {
    double b_coh; // 10^-12 cm
    double sigma_inc; // barn
    double sigma_abs; // barn, at 2200 m/s
};

// The three neutron values, or nothing where the store gives none.
std::optional<NeutronValues> neutron_values(Nuclide n);

// The stored density in g/cm3 (a gas's g/L divided by 1000), or nothing where
// none is stored (a 0, or no entry at all as for Z 97 to 103 and deuterium).
std::optional<double> stored_density(Nuclide n);

// A stored single-precision value as the decimal the table was written with:
// the shortest decimal that reads back as the float, read as a double. So
// 1.0079f is 1.0079, not 1.00790000...2, and hand-worked sums come out even.
// Every value the calculator takes from the store goes through this.
double widened(float v);

} // namespace material
