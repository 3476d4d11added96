#pragma once

// Standard atomic weights (IUPAC, conventional values) for the tests' own
// molar masses; the library itself has no masses.

#include "biomolecules/composition.h"

namespace test_weights {

inline double molar_mass(const biomolecules::Composition& c)
{
    return 12.011 * c.carbon + 1.008 * (c.hydrogen + c.exchangeable_hydrogen) + 14.007 * c.nitrogen + 15.999 * c.oxygen
        + 32.06 * c.sulfur + 30.973762 * c.phosphorus + 22.98976928 * c.sodium;
}

// g/cm^3 from g/mol and Å^3 per molecule: 1 Da/Å^3 is 1.66054 g/cm^3.
inline double density(const biomolecules::Composition& c)
{
    return molar_mass(c) * 1.66053907 / c.volume_A3;
}

} // namespace test_weights
