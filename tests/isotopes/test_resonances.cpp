// The resonance tables and their interpolation. The expected values were
// worked out by hand from the points of nsf_tables.py (python3-periodictable),
// interpolating linearly in wavelength with E λ² = 81.8042 meV·Å²; they agree
// with that package's own energy-dependent scattering to the digits given.

#include "isotopes/resonances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

using isotopes::resonant_scattering;

TEST(ResonanceTables, CoverTheAbsorbersOfTheSource)
{
    // Sm, Eu, Gd, Dy, Er, Yb, Lu as Lynn and Seeger tabulate them, natural
    // (A = 0) or single isotopes.
    const std::set<std::pair<int, int>> want {{62, 0},
        {62, 149},
        {63, 0},
        {63, 151},
        {64, 0},
        {64, 155},
        {64, 157},
        {66, 164},
        {68, 0},
        {68, 167},
        {70, 0},
        {70, 168},
        {70, 174},
        {71, 176}};
    std::set<std::pair<int, int>> have;
    for (const auto& t : isotopes::resonance_tables())
        have.insert({t.z, t.a});
    EXPECT_EQ(have, want);
    EXPECT_EQ(isotopes::find_resonance_table(2, 3), nullptr);
}

TEST(ResonanceTables, PointsRiseInEnergyWithAbsorbingLengthsOfTheirStatedSize)
{
    for (const auto& t : isotopes::resonance_tables()) {
        SCOPED_TRACE(testing::Message() << t.z << "-" << t.a);
        ASSERT_GE(t.points.size(), 10u);
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            const auto& p = t.points[i];
            SCOPED_TRACE(p.energy_ev);
            if (i > 0) {
                EXPECT_GT(p.energy_ev, t.points[i - 1].energy_ev);
            }
            EXPECT_LE(p.im_fm, 0); // b = b′ − i b″ with b″ ≥ 0 for an absorber
            // |a| as tabulated, to its rounding, except one point of natural
            // Eu where the source's |a| (4.78) does not fit its parts (4.63).
            if (t.z == 63 && t.a == 0 && p.energy_ev == 0.37)
                continue;
            EXPECT_NEAR(std::hypot(p.re_fm, p.im_fm), p.abs_fm, 0.01 * std::max(1.0, p.abs_fm));
        }
    }
}

TEST(ResonantScattering, InterpolatesLinearlyInWavelength)
{
    struct Case {
        int z;
        int a;
        double wavelength;
        double b_real;
        double b_imag;
        double sigma_abs;
    } cases[] {
        // Gd between 0.024 eV (1.846215 Å) and 0.026 eV (1.773765 Å): f = 0.665487.
        {64, 0, 1.798, 5.479497, 13.723225, 49348.72},
        // Sm-149 between 0.08 eV (1.011213 Å) and 0.09 eV (0.953385 Å): f = 0.193903.
        {62, 149, 1.0, -18.756401, 53.910297, 107820.59},
        // Gd-157 between 0.003 eV (5.221887 Å) and 0.004 eV (4.522283 Å): f = 0.317167.
        {64, 157, 5.0, -23.026534, 56.719099, 567190.99},
        // Eu between 0.01 eV (2.860143 Å) and 0.02 eV (2.022427 Å): f = 0.788027.
        {63, 0, 2.2, 7.232718, 1.427233, 6279.824},
        // On a point, 0.026 eV, the point itself.
        {64, 0, std::sqrt(81.80420235572412 / 26), 5.65, 13.76, 2000 * 13.76 * std::sqrt(81.80420235572412 / 26)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << "-" << c.a << " at " << c.wavelength);
        const auto s = resonant_scattering(c.z, c.a, c.wavelength);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->b_real_fm, c.b_real, 1e-5);
        EXPECT_NEAR(s->b_imag_fm, c.b_imag, 1e-5);
        EXPECT_NEAR(s->sigma_abs_b, c.sigma_abs, 0.01);
    }
}

TEST(ResonantScattering, GivesEachPointAtItsWavelengthAndTheMeanHalfwayBetween)
{
    // Halfway in wavelength, not in energy: interpolating in energy would
    // miss the mean wherever the lengths change between two points.
    for (const auto& t : isotopes::resonance_tables()) {
        SCOPED_TRACE(testing::Message() << t.z << "-" << t.a);
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            const auto& p = t.points[i];
            SCOPED_TRACE(p.energy_ev);
            const double l = isotopes::neutron_wavelength_angstrom(p.energy_ev * 1000);
            const auto at = resonant_scattering(t, l);
            ASSERT_TRUE(at);
            EXPECT_NEAR(at->b_real_fm, p.re_fm, 1e-9);
            EXPECT_NEAR(at->b_imag_fm, -p.im_fm, 1e-9);
            EXPECT_NEAR(at->sigma_abs_b, -2000 * p.im_fm * l, 1e-6);
            if (i == 0)
                continue;
            const auto& q = t.points[i - 1];
            const double mid = (l + isotopes::neutron_wavelength_angstrom(q.energy_ev * 1000)) / 2;
            const auto half = resonant_scattering(t, mid);
            ASSERT_TRUE(half);
            EXPECT_NEAR(half->b_real_fm, (p.re_fm + q.re_fm) / 2, 1e-9);
            EXPECT_NEAR(half->b_imag_fm, -(p.im_fm + q.im_fm) / 2, 1e-9);
        }
    }
}

TEST(ResonantScattering, GivesNothingBeyondTheTable)
{
    // Gd's table runs from 0.002 eV (6.395475 Å) to 0.5 eV (0.404485 Å); its
    // ends are in range and give the end points.
    const auto* gd = isotopes::find_resonance_table(64, 0);
    ASSERT_TRUE(gd);
    const auto range = isotopes::wavelength_range(*gd);
    EXPECT_NEAR(range.shortest_angstrom, 0.404485, 1e-6);
    EXPECT_NEAR(range.longest_angstrom, 6.395475, 1e-6);
    const auto shortest = resonant_scattering(*gd, range.shortest_angstrom);
    const auto longest = resonant_scattering(*gd, range.longest_angstrom);
    ASSERT_TRUE(shortest && longest);
    EXPECT_EQ(shortest->b_real_fm, gd->points.back().re_fm);
    EXPECT_EQ(longest->b_imag_fm, -gd->points.front().im_fm);

    struct Case {
        int z;
        int a;
        double wavelength;
    } cases[] {{64, 0, 0.4},
        {64, 0, 6.4},
        {64, 0, 0},
        {64, 0, -1},
        {64, 0, NAN},
        {64, 0, INFINITY},
        {62, 0, 3.0},
        {2, 3, 1.798},
        {48, 0, 1.798},
        {26, 0, 1.798}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << "-" << c.a << " at " << c.wavelength);
        EXPECT_FALSE(resonant_scattering(c.z, c.a, c.wavelength));
    }
}

TEST(NeutronEnergy, WavelengthAndEnergyAreInverse)
{
    // 25.3 meV is the 2200 m/s neutron's energy, at 1.798 Å.
    EXPECT_NEAR(isotopes::neutron_energy_mev(1.798), 25.3044, 1e-4);
    for (double l : {0.5, 1.0, 1.798, 4.0, 20.0})
        EXPECT_NEAR(isotopes::neutron_wavelength_angstrom(isotopes::neutron_energy_mev(l)), l, 1e-12 * l);
}
