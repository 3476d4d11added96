// The nuclide table against its own invariants, which catch a slip in the
// generated rows, and a few rows against the source's lines in
// python3-periodictable's nsf.py and mass.py, read by hand.

#include "isotopes/nuclides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

using isotopes::all_nuclides;
using isotopes::find;
using isotopes::Nuclide;

TEST(NuclideTable, IsSortedAndUniqueByZThenA)
{
    const auto rows = all_nuclides();
    ASSERT_GT(rows.size(), 350u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << rows[i].z << "-" << rows[i].a);
        EXPECT_LT((std::pair {rows[i - 1].z, rows[i - 1].a}), (std::pair {rows[i].z, rows[i].a}));
    }
    for (const auto& n : rows)
        EXPECT_EQ(find(n.z, n.a), &n);
}

TEST(NuclideTable, IsotopesAreHeavierThanTheirChargeAndWeighNearTheirMassNumber)
{
    for (const auto& n : all_nuclides()) {
        SCOPED_TRACE(testing::Message() << n.z << "-" << n.a);
        EXPECT_GE(n.z, 1);
        EXPECT_LE(n.z, 96);
        if (n.a == 0) {
            EXPECT_FALSE(n.abundance_percent);
            EXPECT_FALSE(n.half_life_years);
            EXPECT_GT(n.mass_u, n.z); // an atomic weight exceeds Z for every element but H
            continue;
        }
        EXPECT_TRUE(n.a > n.z || (n.z == 1 && n.a == 1));
        EXPECT_NEAR(n.mass_u, n.a, 0.1);
        // An isotope has an abundance, a half-life or neither, never both.
        EXPECT_FALSE(n.abundance_percent && n.half_life_years);
        if (n.abundance_percent) {
            EXPECT_GT(*n.abundance_percent, 0);
            EXPECT_LE(*n.abundance_percent, 100);
        }
    }
}

TEST(NuclideTable, AbundancesOfEachElementAddUpToAWhole)
{
    std::map<int, double> total;
    for (const auto& n : all_nuclides())
        if (n.abundance_percent)
            total[n.z] += *n.abundance_percent;
    ASSERT_GT(total.size(), 80u);
    for (const auto& [z, sum] : total) {
        SCOPED_TRACE(z);
        EXPECT_NEAR(sum, 100, 0.5);
    }
}

TEST(NuclideTable, EveryNaturalElementUpToUraniumIsThereButThoseWithoutAComposition)
{
    // Tc, Pm and Po to Ac have no stable isotope, so no natural composition;
    // of Po, At, Rn, Fr and Ac the compilation has no isotope either.
    const std::set<int> without {43, 61, 84, 85, 86, 87, 88, 89};
    const std::set<int> without_isotopes {84, 85, 86, 87, 89};
    for (int z = 1; z <= 92; ++z) {
        SCOPED_TRACE(z);
        const Nuclide* n = find(z, 0);
        EXPECT_EQ(n == nullptr, without.count(z) == 1);
        if (n) {
            EXPECT_TRUE(n->b_coh_fm);
            EXPECT_TRUE(n->sigma_abs_b);
        }
        EXPECT_EQ(isotopes::isotopes_of(z).empty(), without_isotopes.count(z) == 1);
    }
}

TEST(NuclideTable, CoherentCrossSectionIsFourPiBSquared)
{
    // σ_coh = 4π|b|², with b″ from σ_abs, within 10 % wherever the table
    // has both and neither an estimate nor a resonance is involved. These
    // rows of the compilation disagree with themselves by more, and are kept
    // as it gives them.
    const std::set<std::pair<int, int>> disagreeing {
        {18, 40}, {38, 84}, {62, 154}, {67, 0}, {67, 165}, {81, 203}, {81, 205}, {82, 204}};
    int checked = 0;
    for (const auto& n : all_nuclides()) {
        if (!n.b_coh_fm || !n.sigma_coh_b || !n.sigma_abs_b || n.energy_dependent || n.b_coh_estimated)
            continue;
        if (disagreeing.count({n.z, n.a}))
            continue;
        SCOPED_TRACE(testing::Message() << n.z << "-" << n.a);
        const double coh = isotopes::coherent_cross_section_b(*n.b_coh_fm, *isotopes::absorption_b_imag_fm(n));
        EXPECT_NEAR(coh, *n.sigma_coh_b, 0.1 * *n.sigma_coh_b + 0.01);
        ++checked;
    }
    EXPECT_GT(checked, 250);
}

TEST(NuclideTable, ScatteringIsCoherentPlusIncoherent)
{
    for (const auto& n : all_nuclides()) {
        if (!n.sigma_coh_b || !n.sigma_inc_b || !n.sigma_scat_b || n.sigma_inc_estimated)
            continue;
        SCOPED_TRACE(testing::Message() << n.z << "-" << n.a);
        EXPECT_NEAR(*n.sigma_coh_b + *n.sigma_inc_b, *n.sigma_scat_b, 0.03 * *n.sigma_scat_b + 0.02);
    }
}

TEST(NuclideTable, RowsAsTheSourceGivesThem)
{
    // nsf.py: "3-Li-6,7.5,1,2.0(1),0.67(14),4.67(17),+/-,0.51(5),0.46(5),0.97(7),940.0(4.0)" with
    // b_c_i -0.26; mass.py: "3-Li-6,6.0151223(5),7.59(4),6.941(2)".
    const Nuclide* li6 = find(3, 6);
    ASSERT_TRUE(li6);
    EXPECT_DOUBLE_EQ(li6->mass_u, 6.0151223);
    EXPECT_EQ(li6->abundance_percent, 7.59);
    EXPECT_EQ(li6->twice_spin, 2);
    EXPECT_EQ(li6->b_coh_fm, 2.0);
    EXPECT_EQ(li6->b_coh_imag_fm, 0.26);
    EXPECT_EQ(li6->sigma_abs_b, 940.0);
    EXPECT_NEAR(*isotopes::absorption_b_imag_fm(*li6), 940.0 / (2000 * 1.798), 1e-12);

    // "5-B-10,19.4,3,-0.2(4),-4.2(4),5.2(4),,0.144(6),3.0(4),3.1(4),3835.0(9.0)"; mass.py 19.9 %.
    const Nuclide* b10 = find(5, 10);
    ASSERT_TRUE(b10);
    EXPECT_EQ(b10->b_coh_fm, -0.2);
    EXPECT_EQ(b10->abundance_percent, 19.9);
    EXPECT_EQ(b10->sigma_inc_b, 3.0);
    EXPECT_EQ(b10->sigma_abs_b, 3835.0);
    EXPECT_FALSE(b10->b_coh_imag_fm);
    // I = 3: sqrt(12)/7 · (−4.2 − 5.2) = 3.464102 · −9.4 / 7 = −4.65179.
    EXPECT_NEAR(*isotopes::incoherent_length_fm(*b10), -4.65179, 1e-5);

    // "2-He-3,0.013,1/2,5.74(7),4.7(5),8.8(1.4),E,4.42(10),1.6(4),6.0(4),5333.0(7.0)", b_c_i -1.48.
    const Nuclide* he3 = find(2, 3);
    ASSERT_TRUE(he3);
    EXPECT_TRUE(he3->energy_dependent);
    EXPECT_EQ(he3->b_coh_fm, 5.74);
    EXPECT_EQ(he3->b_coh_imag_fm, 1.48);
    EXPECT_EQ(he3->sigma_abs_b, 5333.0);
    EXPECT_EQ(he3->abundance_percent, 0.000137);

    // "28-Ni-58,67.88,0,14.4(1),,,,26.1(4),0,26.1(4),4.6(3)".
    const Nuclide* ni58 = find(28, 58);
    ASSERT_TRUE(ni58);
    EXPECT_EQ(ni58->b_coh_fm, 14.4);
    EXPECT_EQ(ni58->sigma_inc_b, 0.0); // a tabulated zero, not a missing value
    EXPECT_EQ(ni58->sigma_abs_b, 4.6);

    // "64-Gd,,,9.5(2),,,E,29.3(8),151.0(2.0),180.0(2.0),49700.0(125.0)": with b″ = 49700/(2·1.798·1000)
    // = 13.8209 fm, 4π|b|²/100 = 0.125664 · (90.25 + 191.018) = 35.345 barn.
    const Nuclide* gd = find(64, 0);
    ASSERT_TRUE(gd);
    EXPECT_NEAR(*isotopes::absorption_b_imag_fm(*gd), 13.8209, 1e-4);
    EXPECT_NEAR(isotopes::coherent_cross_section_b(*gd->b_coh_fm, *isotopes::absorption_b_imag_fm(*gd)), 35.345, 1e-3);
    EXPECT_EQ(gd->b_coh_imag_fm, 13.6);
    EXPECT_EQ(gd->sigma_coh_b, 29.3);
}

TEST(NuclideTable, MissingLimitedAndEstimatedValuesAreMarked)
{
    // D and T are H-2 and H-3; T has a half-life of 12.26 years, and its
    // σ_abs "<6.0E-6" is an upper limit.
    const Nuclide* d = find(1, 2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->b_coh_fm, 6.674);
    const Nuclide* t = find(1, 3);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->abundance_percent);
    EXPECT_EQ(t->half_life_years, 12.26);
    EXPECT_TRUE(t->sigma_abs_upper_limit);
    EXPECT_EQ(t->sigma_abs_b, 6e-6);

    // Eu-151 has no b_c and Xe no total in the compilation; they stay missing.
    ASSERT_TRUE(find(63, 151));
    EXPECT_FALSE(find(63, 151)->b_coh_fm);
    ASSERT_TRUE(find(54, 0));
    EXPECT_FALSE(find(54, 0)->sigma_scat_b);
    // "16-S-36,0.02,0,3.0(1.0)*": an estimate.
    ASSERT_TRUE(find(16, 36));
    EXPECT_TRUE(find(16, 36)->b_coh_estimated);
    // Hg-200 has only an upper limit of its absorption.
    ASSERT_TRUE(find(80, 200));
    EXPECT_FALSE(find(80, 200)->b_coh_fm);
    EXPECT_TRUE(find(80, 200)->sigma_abs_upper_limit);
}

TEST(NuclideTable, MonoIsotopicElementsHaveTheirIsotopeAsNaturalRow)
{
    for (int z : {4, 9, 11, 13, 79, 83}) {
        SCOPED_TRACE(z);
        const auto masses = isotopes::isotopes_of(z);
        ASSERT_EQ(masses.size(), 1u);
        const Nuclide* natural = find(z, 0);
        const Nuclide* isotope = find(z, masses[0]);
        ASSERT_TRUE(natural && isotope);
        EXPECT_TRUE(natural->copied_from_isotope);
        EXPECT_FALSE(isotope->copied_from_isotope);
        EXPECT_EQ(natural->b_coh_fm, isotope->b_coh_fm);
        EXPECT_EQ(natural->sigma_abs_b, isotope->sigma_abs_b);
    }
    EXPECT_FALSE(find(3, 0)->copied_from_isotope);
}

TEST(NuclideLookup, UnknownNuclidesAndElementsGiveNothing)
{
    struct Case {
        int z;
        int a;
    } cases[] {{3, 5}, {3, 8}, {0, 1}, {0, 0}, {-1, 0}, {97, 0}, {200, 300}, {43, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << "-" << c.a);
        EXPECT_EQ(find(c.z, c.a), nullptr);
    }
    EXPECT_EQ(isotopes::isotopes_of(3), (std::vector<int> {6, 7}));
    EXPECT_EQ(isotopes::isotopes_of(1), (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(isotopes::isotopes_of(43), (std::vector<int> {99}));
    EXPECT_TRUE(isotopes::isotopes_of(0).empty());
    EXPECT_TRUE(isotopes::isotopes_of(97).empty());
}
