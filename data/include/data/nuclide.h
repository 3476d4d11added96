#pragma once

// What the calculator keys its atoms by: an element and, for an isotope, its
// mass number. A natural element, with its isotopes as they occur, has a = 0;
// deuterium is {1, 2}. The store holds the natural elements and deuterium
// only; store_slot says where it keeps one, and is the one place a later
// table of isotopes would be consulted first.

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>

struct Nuclide {
    int z = 0; // protons, 1 to 103
    int a = 0; // the mass number; 0 for the natural element

    friend constexpr bool operator==(Nuclide, Nuclide) = default;
    friend constexpr auto operator<=>(Nuclide, Nuclide) = default;
};

inline constexpr Nuclide DEUTERIUM {1, 2};

// The natural element of a nuclide: an isotope's electrons, and so its X-ray
// scattering per atom, are its element's.
constexpr Nuclide element_of(Nuclide n)
{
    return {n.z, 0};
}

// Where the store keeps deuterium, after the elements (tabula_mod checks it).
inline constexpr int STORE_DEUTERIUM_SLOT = 201;

// The store's slot of a nuclide (its Z for a natural element, the store's
// deuterium slot for {1, 2}), or nothing for a nuclide the store does not hold.
constexpr std::optional<int> store_slot(Nuclide n)
{
    if (n == DEUTERIUM)
        return STORE_DEUTERIUM_SLOT;
    if (n.a == 0 && n.z >= 1 && n.z <= 103)
        return n.z;
    return std::nullopt;
}

template <>
struct std::hash<Nuclide> {
    std::size_t operator()(Nuclide n) const noexcept { return std::hash<int>()(n.z * 512 + n.a); }
};
