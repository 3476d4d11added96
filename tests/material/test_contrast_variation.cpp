// The contrast variation: chains of residues against values worked out by
// hand from the residue table and the store's values, the exchangeable H at
// 0 and 100 % D2O against the same molecule written with H or D, and the
// match point and table against their definitions.

#include "biomolecules/sequence.h"
#include "data/fill_units.h"
#include "material/contrast_variation.h"
#include "material/material.h"
#include "material/molecule.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using material::Material;

class ContrastVariation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

Material computed(const std::string& formula, material::Options options = {})
{
    auto result = material::calculate(formula, options);
    EXPECT_TRUE(result.ok()) << formula << ": " << (result.ok() ? "" : result.error().text());
    return result.ok() ? result.value() : Material {};
}

Material chain(biomolecules::SequenceKind kind, std::string_view sequence)
{
    const auto reading = biomolecules::read_sequence(sequence, kind);
    const biomolecules::Chain& c = reading.value();
    auto result = material::calculate_molecule(c.composition, "chain", {}, c.residues);
    EXPECT_TRUE(result.ok());
    return result.ok() ? result.value() : Material {};
}

// The store's values: weights in g/mol, b in 10^-12 cm.
constexpr double mC = 12.011, mH = 1.0079, mD = 2.0158, mN = 14.0067, mO = 15.9994, mP = 30.97376, mNa = 22.98977;
constexpr double bC = 0.6646, bH = -0.3739, bD = 0.6671, bN = 0.936, bO = 0.5803, bP = 0.513, bNa = 0.363;
constexpr double AVOGADRO = 6.02214076e23;

} // namespace

// Gly-Ala: G C2H2HxNO (66.4 Å3) + A C3H4HxNO (91.5 Å3) + the terminal water
// (2 Hx, O) is C5H6Hx4N2O3 in 157.9 Å3. DNA A-T: A C10H9Hx2N5O5PNa (289 Å3)
// + T C10H11HxN2O7PNa (301 Å3) + water is C20H20Hx5N7O13P2Na2 in 590 Å3.
// An SLD of Σb (10^-12 cm) in V Å3 is 100 Σb / V in 10^-6 Å^-2.
TEST_F(ContrastVariation, ChainsAgreeWithTheResidueTableWorkedByHand)
{
    struct Case {
        biomolecules::SequenceKind kind;
        const char* sequence;
        const char* formula;
        double hx, volume, mass, b;
    } cases[] = {
        {biomolecules::SequenceKind::protein,
            "GA",
            "C5H6Hx4N2O3",
            4,
            66.4 + 91.5,
            5 * mC + 10 * mH + 2 * mN + 3 * mO,
            5 * bC + 10 * bH + 2 * bN + 3 * bO},
        {biomolecules::SequenceKind::dna,
            "at",
            "C20H20Hx5N7Na2O13P2",
            5,
            289 + 301,
            20 * mC + 25 * mH + 7 * mN + 13 * mO + 2 * mP + 2 * mNa,
            20 * bC + 25 * bH + 7 * bN + 13 * bO + 2 * bP + 2 * bNa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        const Material m = chain(c.kind, c.sequence);
        EXPECT_EQ(m.formula, c.formula);
        EXPECT_EQ(m.density_source, material::DensitySource::volume);
        EXPECT_NEAR(m.molar_mass, c.mass, 1e-9 * c.mass);
        EXPECT_NEAR(m.density, c.mass / AVOGADRO / (c.volume * 1e-24), 1e-9);
        EXPECT_NEAR(m.contrast.volume_A3, c.volume, 1e-9 * c.volume);
        EXPECT_EQ(m.contrast.exchangeable_hydrogen, c.hx);
        EXPECT_NEAR(*m.contrast.sld_h2o, 100 * c.b / c.volume, 1e-9);
        EXPECT_NEAR(*m.contrast.sld_d2o, 100 * (c.b + c.hx * (bD - bH)) / c.volume, 1e-9);
        EXPECT_NEAR(m.contrast.molar_mass_d2o, c.mass + c.hx * (mD - mH), 1e-9 * c.mass);
        // In H2O the molecule is what its sheet shows.
        EXPECT_EQ(*m.contrast.sld_h2o, *m.neutron.sld);
    }
}

// At 0 % D2O an Hx is an H; at 100 % with full exchange it is a D, with half
// exchange half of each; the number of molecules per volume stays. Each is
// compared with the same molecule written out at that number density.
TEST_F(ContrastVariation, ExchangeMatchesTheMoleculeWrittenWithHOrD)
{
    const double n = 1.54 * AVOGADRO / computed("C6H12O6@1.54").molar_mass;
    auto at_same_number = [&](const std::string& formula) {
        material::Options o;
        o.density = n * computed(formula + "@1").molar_mass / AVOGADRO;
        return computed(formula, o);
    };
    struct Case {
        double exchange, deuteration, phi;
        const char* written_out;
    } cases[] = {
        {1, 0, 0, "C6H12O6"},
        {0.3, 0, 0, "C6H12O6"},
        {1, 0, 1, "C6H7D5O6"},
        {0, 0, 1, "C6H12O6"},
        {0.5, 0, 1, "C6H9.5D2.5O6"},
        {1, 1, 0, "C6D7H5O6"},
        {1, 1, 1, "C6D12O6"},
        {1, 0.4, 1, "C6H4.2D7.8O6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written_out);
        material::Options o;
        o.density = 1.54;
        o.exchange = c.exchange;
        o.deuteration = c.deuteration;
        const Material m = computed("C6H7Hx5O6", o);
        const Material want = at_same_number(c.written_out);
        const material::Waters waters;
        EXPECT_NEAR(*material::sld_in_solvent(m, c.phi, c.exchange, waters), *want.neutron.sld, 1e-12);
        EXPECT_NEAR(material::molar_mass_in_solvent(m, c.phi, c.exchange, waters), want.molar_mass, 1e-9);
        EXPECT_NEAR(m.formula_units_per_cm3, n, 1e-9 * n);
    }
}

// The match is where the molecule's SLD, which follows the solvent's D,
// meets the solvent's; without Hx it is the plain linear match.
TEST_F(ContrastVariation, TheMatchIsWhereTheContrastVanishes)
{
    const material::Waters waters;
    for (const char* formula : {"C6H7Hx5O6@1.54", "C3H5Hx3O3@1.26", "C5H4HxN5@1.6", "CH3HxO@0.79", "Hx2O@0.99705"}) {
        SCOPED_TRACE(formula);
        const Material m = computed(formula);
        ASSERT_TRUE(m.contrast.match);
        const double phi = *m.contrast.match;
        EXPECT_NEAR(*material::sld_in_solvent(m, phi, 1, waters), material::solvent_sld(phi, waters), 1e-12);
        EXPECT_EQ(m.d2o_match.d2o_volume_fraction, m.contrast.match);
    }
    const Material plain = computed("C6H12O6@1.54");
    EXPECT_NEAR(*plain.contrast.match, *plain.d2o_match.d2o_volume_fraction, 1e-12);
    // Glucose matches at 0.303 with its H fixed and near 0.49 with the five
    // OH hydrogens exchanged.
    EXPECT_NEAR(*plain.contrast.match, 0.303, 0.005);
    EXPECT_NEAR(*computed("C6H7Hx5O6@1.54").contrast.match, 0.49, 0.01);
}

TEST_F(ContrastVariation, TheTableRunsFromH2OToD2OInTheSteps)
{
    struct Case {
        double step;
        std::vector<double> phis;
    } cases[] = {
        {10, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {30, {0, 0.3, 0.6, 0.9, 1}},
        {100, {0, 1}},
        {50, {0, 0.5, 1}},
    };
    const material::Waters waters;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        material::Options o;
        o.d2o_step_percent = c.step;
        const Material m = computed("C6H7Hx5O6@1.54", o);
        ASSERT_EQ(m.contrast.points.size(), c.phis.size());
        for (std::size_t k = 0; k < c.phis.size(); ++k) {
            const material::ContrastPoint& p = m.contrast.points[k];
            EXPECT_NEAR(p.d2o_volume_fraction, c.phis[k], 1e-12);
            EXPECT_NEAR(*p.sld, *material::sld_in_solvent(m, p.d2o_volume_fraction, 1, waters), 1e-12);
            EXPECT_NEAR(p.solvent_sld, material::solvent_sld(p.d2o_volume_fraction, waters), 1e-12);
            EXPECT_EQ(*p.contrast, *p.sld - p.solvent_sld);
        }
        EXPECT_EQ(m.contrast.points.back().d2o_volume_fraction, 1);
    }
    // An element without neutron values leaves the molecule's column empty.
    const Material po = computed("PoHx2@9");
    EXPECT_FALSE(po.contrast.match);
    EXPECT_FALSE(po.contrast.points[0].sld);
}

// The engine's one entry takes a chain as the command line and the window
// give it: bare, or as one FASTA record whose header names it; a fault keeps
// its line and column. The same chain read by hand gives the same material.
TEST_F(ContrastVariation, TheEntryReadsASequenceOrOneFastaRecord)
{
    using biomolecules::SequenceKind;
    const Material by_hand = chain(SequenceKind::protein, "KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAK");
    auto bare = material::calculate("KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAK", {}, SequenceKind::protein);
    auto record
        = material::calculate(">lysozyme fragment\nKVFGRCELAAAMKRHG\nLDNYRGYSLGNWVCAAK\n", {}, SequenceKind::protein);
    ASSERT_TRUE(bare.ok());
    ASSERT_TRUE(record.ok());
    for (const Material* m : {&bare.value(), &record.value()}) {
        EXPECT_EQ(m->molecule_kind, "protein");
        EXPECT_EQ(m->residues, by_hand.residues);
        EXPECT_EQ(m->neutron.sld, by_hand.neutron.sld);
        EXPECT_DOUBLE_EQ(m->density, by_hand.density);
    }
    EXPECT_EQ(bare.value().name, "");
    EXPECT_EQ(record.value().name, "lysozyme fragment");

    auto bad = material::calculate("ACGT\nACJT", {}, SequenceKind::dna);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().field, material::Field::formula);
    EXPECT_EQ(bad.error().text().rfind("line 2, column 3: ", 0), 0u) << bad.error().text();
    // Without a kind the text is a formula: these letters are no formula.
    EXPECT_FALSE(material::calculate("KVFGRCEL").ok());
}

// The solvent is worked out once and kept while the waters stay the same, as
// a batch asks with the same waters millions of times; waters that differ in
// any part, a buffer's solutes too, must not get the solvent of the last.
TEST_F(ContrastVariation, EachWatersGetTheirOwnSolvent)
{
    const Material m = computed("C6H7Hx5O6@1.54");
    material::Waters plain;
    material::Waters salty = plain;
    salty.solute_sld = 0.25;
    material::Waters diluted = salty;
    diluted.water_share = 0.97;
    material::Waters heavier = plain;
    heavier.d2o_density = 1.105;
    material::Waters lighter = plain;
    lighter.h2o_density = 0.997;
    for (const material::Waters& w : {plain, salty, diluted, plain, heavier, lighter, salty}) {
        SCOPED_TRACE(
            testing::Message() << w.h2o_density << " " << w.d2o_density << " " << w.water_share << " " << w.solute_sld);
        const material::ContrastVariation v = material::contrast_variation(m, {}, w, 50);
        ASSERT_EQ(v.points.size(), 3u);
        for (const material::ContrastPoint& p : v.points)
            EXPECT_NEAR(p.solvent_sld, material::solvent_sld(p.d2o_volume_fraction, w), 1e-12);
        ASSERT_TRUE(v.match);
        EXPECT_NEAR(*material::sld_in_solvent(m, *v.match, 1, w), material::solvent_sld(*v.match, w), 1e-12);
    }
}
