#pragma once

// A molecule's (or a residue's) element counts and volume, as plain data,
// and its formula as text.

#include <string>

namespace biomolecules {

// Atoms per molecule (or per residue) and the volume they fill. Counts are
// fractional where a code stands for an average of residues.
struct Composition {
    double carbon = 0;
    double hydrogen = 0; // the fixed H, which never exchange with the solvent
    double exchangeable_hydrogen = 0; // Hx: the labile H, which take the solvent's H/D ratio
    double nitrogen = 0;
    double oxygen = 0;
    double sulfur = 0;
    double phosphorus = 0;
    double sodium = 0; // the counter-ion of each nucleotide's phosphate
    double volume_A3 = 0; // Å^3 per molecule
    double charge = 0; // elementary charges of the ionised groups at neutral pH

    constexpr Composition& operator+=(const Composition& other)
    {
        add(other, 1);
        return *this;
    }

    // Adds `times` copies of other.
    constexpr void add(const Composition& other, double times)
    {
        carbon += times * other.carbon;
        hydrogen += times * other.hydrogen;
        exchangeable_hydrogen += times * other.exchangeable_hydrogen;
        nitrogen += times * other.nitrogen;
        oxygen += times * other.oxygen;
        sulfur += times * other.sulfur;
        phosphorus += times * other.phosphorus;
        sodium += times * other.sodium;
        volume_A3 += times * other.volume_A3;
        charge += times * other.charge;
    }

    constexpr bool operator==(const Composition&) const = default;
};

// The water that a linear chain of residues adds to their sum: H on one end
// and OH on the other. Both H exchange, as the termini's NH3+ and COO- (or a
// nucleic acid's 5'-phosphate and 3'-OH) do. It adds no volume: Perkins'
// volumes are those of residues in a chain, and the termini are within
// their uncertainty.
inline constexpr Composition terminal_water {.exchangeable_hydrogen = 2, .oxygen = 1};

enum class HydrogenStyle {
    exchangeable_apart, // "C3H4HxNO": the exchangeable H written Hx
    merged, // "C3H5NO": every H together, as a plain formula
};

// The formula in Hill order (C, H, Hx, then the others alphabetically), each
// count in its shortest decimal form and left out where it is 1; an element
// with no atoms is left out.
std::string formula_text(const Composition& composition, HydrogenStyle style);

} // namespace biomolecules
