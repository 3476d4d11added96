#pragma once

// What the calculator reads from the element store, one element at a time.
// Every test of "is this value given" lives here, one small function each, so
// that a later "not given" mark in the store needs changing in one place.
// All of these read the filled element store (fill_element_store) and never
// write it. The symbols and values are read once, at the first call, and kept
// (a batch looks them up millions of times), so the store must be filled by then.

#include <optional>
#include <string_view>

namespace material {

// Element slots as the store numbers them: Z 1 to 103, and deuterium.
inline constexpr int FIRST_ELEMENT = 1;
inline constexpr int LAST_ELEMENT = 103;
inline constexpr int DEUTERIUM = 201;

enum class XrayLine { cu_ka, mo_ka };

// The slot of a symbol as the store spells it (case-sensitive: "Co" is cobalt,
// "CO" is not a symbol), "D" for deuterium and "Lr" as well as "Lw" for 103;
// 0 for anything else.
int slot_of_symbol(std::string_view symbol);

// The store's symbol of a slot, without its padding.
std::string_view symbol_of(int slot);

// The number of electrons of a neutral atom: Z, and 1 for deuterium.
int electrons_of(int slot);

// The atomic weight in g/mol, as stored.
double atomic_weight(int slot);

// Whether the store gives the neutron values of a slot. Po, At, Rn, Fr, Ac and
// Z 97 to 103 hold 0 there, which means "no data", not a zero.
bool neutron_values_known(int slot);

// Whether a stored X-ray value is a value: the store marks a missing one
// with -1 (Z 99 to 103) and holds nothing that is 0 or less.
bool xray_value_known(float value);

struct NeutronValues {
    double b_coh; // 10^-12 cm
    double sigma_inc; // barn
    double sigma_abs; // barn, at 2200 m/s
};

// The three neutron values, or nothing where the store gives none.
std::optional<NeutronValues> neutron_values(int slot);

// The stored density in g/cm3 (a gas's g/L divided by 1000), or nothing where
// none is stored (a 0, or no entry at all as for Z 97 to 103 and deuterium).
std::optional<double> stored_density(int slot);

// The mass attenuation coefficient in cm2/g and the total interaction
// cross-section per atom in barn, or nothing where the store has no value.
// Deuterium has no X-ray entry; it takes hydrogen's cross-section per atom,
// so its μ/ρ is hydrogen's times A_H / A_D.
std::optional<double> mass_attenuation(int slot, XrayLine line);
std::optional<double> xray_cross_section(int slot, XrayLine line);

} // namespace material
