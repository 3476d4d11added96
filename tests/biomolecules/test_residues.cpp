// The residue table as a whole: properties every row must have, which catch
// a slip in a generated count or volume without copying the table.

#include "biomolecules/residues.h"
#include "weights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

using namespace biomolecules;

namespace {

constexpr SequenceKind all_kinds[] = {SequenceKind::protein, SequenceKind::dna, SequenceKind::rna};
constexpr std::string_view amino_acids = "ACDEFGHIKLMNPQRSTVWY";

const Composition& of(SequenceKind kind, char code)
{
    const Residue* r = find_residue(kind, code);
    if (!r)
        throw std::runtime_error(std::string("no row for ") + code);
    return r->composition;
}

Composition mean(SequenceKind kind, std::string_view codes)
{
    Composition sum;
    for (char c : codes)
        sum.add(of(kind, c), 1.0 / static_cast<double>(codes.size()));
    return sum;
}

void expect_near(const Composition& got, const Composition& want)
{
    EXPECT_NEAR(got.carbon, want.carbon, 1e-9);
    EXPECT_NEAR(got.hydrogen, want.hydrogen, 1e-9);
    EXPECT_NEAR(got.exchangeable_hydrogen, want.exchangeable_hydrogen, 1e-9);
    EXPECT_NEAR(got.nitrogen, want.nitrogen, 1e-9);
    EXPECT_NEAR(got.oxygen, want.oxygen, 1e-9);
    EXPECT_NEAR(got.sulfur, want.sulfur, 1e-9);
    EXPECT_NEAR(got.phosphorus, want.phosphorus, 1e-9);
    EXPECT_NEAR(got.sodium, want.sodium, 1e-9);
    EXPECT_NEAR(got.volume_A3, want.volume_A3, 1e-9);
    EXPECT_NEAR(got.charge, want.charge, 1e-9);
}

// Twice the rings plus double bonds of a neutral closed molecule, with P
// and Na bonded as N and H are: an odd value means a lost or extra H or N.
double twice_unsaturation(const Composition& c)
{
    double h = c.hydrogen + c.exchangeable_hydrogen - c.charge + c.sodium;
    return 2 * c.carbon - h + c.nitrogen + c.phosphorus + 2;
}

} // namespace

TEST(ResidueTable, EveryRowIsPlausible)
{
    for (SequenceKind kind : all_kinds) {
        for (const Residue& r : residues(kind)) {
            SCOPED_TRACE(std::string(kind_name(kind)) + " " + r.code);
            const Composition& c = r.composition;
            for (double n :
                {c.carbon, c.hydrogen, c.exchangeable_hydrogen, c.nitrogen, c.oxygen, c.sulfur, c.phosphorus, c.sodium})
                EXPECT_GE(n, 0);
            EXPECT_GE(c.carbon, 2);
            EXPECT_GE(c.nitrogen, 1);
            EXPECT_GE(c.oxygen, 1);
            EXPECT_FALSE(r.name.empty());
            EXPECT_EQ(find_residue(kind, r.code), &r);
            EXPECT_EQ(find_residue(kind, static_cast<char>(std::tolower(r.code))), &r);
            if (kind == SequenceKind::protein) {
                EXPECT_EQ(c.phosphorus, 0);
                EXPECT_EQ(c.sodium, 0);
                EXPECT_GE(c.volume_A3, 60);
                EXPECT_LE(c.volume_A3, 250);
                // Packed side chains: from leucine's 1.11 to the 1.6 of half a cystine.
                EXPECT_GE(test_weights::density(c), 1.05);
                EXPECT_LE(test_weights::density(c), 1.7);
                EXPECT_LE(std::abs(c.charge), 1);
            } else {
                // One phosphate per nucleotide, with its sodium counter-ion.
                EXPECT_EQ(c.phosphorus, 1);
                EXPECT_EQ(c.sodium, 1);
                EXPECT_GE(c.volume_A3, 250);
                EXPECT_LE(c.volume_A3, 320);
                EXPECT_GE(test_weights::density(c), 1.6);
                EXPECT_LE(test_weights::density(c), 2.1);
                EXPECT_EQ(c.charge, 0);
            }
        }
    }
    EXPECT_EQ(residues(SequenceKind::protein).size(), 24u);
}

// A closed molecule's H + N count is even; a residue in a chain has one
// bond to each neighbour, which keeps it so. Perkins' cysteine is half a
// cystine, bonded to its partner by the disulfide, so two of them close.
TEST(ResidueTable, CountsMakeClosedMolecules)
{
    for (char code : amino_acids) {
        SCOPED_TRACE(code);
        Composition c = of(SequenceKind::protein, code);
        if (code == 'C')
            c.add(c, 1);
        double u = twice_unsaturation(c);
        EXPECT_EQ(u, std::floor(u));
        EXPECT_EQ(std::fmod(u, 2.0), 0.0);
        EXPECT_GE(u, 2);
    }
    for (SequenceKind kind : {SequenceKind::dna, SequenceKind::rna})
        for (char code : std::string_view("ACGTU")) {
            SCOPED_TRACE(std::string(kind_name(kind)) + " " + code);
            double u = twice_unsaturation(of(kind, code));
            EXPECT_EQ(std::fmod(u, 2.0), 0.0);
        }
}

// Every amino acid in a chain keeps its backbone N-H, which exchanges;
// proline, whose N closes its ring, has none.
TEST(ResidueTable, OnlyProlineHasNoExchangeableHydrogen)
{
    for (char code : amino_acids) {
        SCOPED_TRACE(code);
        EXPECT_EQ(of(SequenceKind::protein, code).exchangeable_hydrogen == 0, code == 'P');
    }
}

// RNA's ribose has the 2'-OH that DNA's deoxyribose lacks: one more O and
// one H that exchanges. Uracil is thymine without its methyl group.
TEST(ResidueTable, RnaIsDnaWithTheTwoPrimeHydroxyl)
{
    Composition hydroxyl {.hydrogen = -1, .exchangeable_hydrogen = 1, .oxygen = 1};
    // The volumes are sums of phosphate, sugar and base: ribose's excess
    // over deoxyribose is the same with every base.
    double sugar = of(SequenceKind::rna, 'A').volume_A3 - of(SequenceKind::dna, 'A').volume_A3;
    for (char code : std::string_view("ACG")) {
        SCOPED_TRACE(code);
        Composition dna = of(SequenceKind::dna, code);
        dna += hydroxyl;
        Composition rna = of(SequenceKind::rna, code);
        dna.volume_A3 = rna.volume_A3;
        EXPECT_EQ(dna, rna);
        EXPECT_GT(sugar, 0);
        EXPECT_EQ(rna.volume_A3 - of(SequenceKind::dna, code).volume_A3, sugar);
    }
    Composition uridine = of(SequenceKind::dna, 'T');
    uridine += hydroxyl;
    uridine += Composition {.carbon = -1, .hydrogen = -2};
    uridine.volume_A3 = of(SequenceKind::rna, 'U').volume_A3;
    EXPECT_EQ(uridine, of(SequenceKind::rna, 'U'));
    // T in RNA is read as U, and U in DNA as T.
    EXPECT_EQ(of(SequenceKind::rna, 'T'), of(SequenceKind::rna, 'U'));
    EXPECT_EQ(of(SequenceKind::dna, 'U'), of(SequenceKind::dna, 'T'));
}

// The averages are equal-weight means of what they stand for: the IUPAC
// meanings of the codes.
TEST(ResidueTable, AveragesAreMeansOfWhatTheyStandFor)
{
    struct Case {
        SequenceKind kind;
        char code;
        std::string_view members;
    };
    const Case cases[] = {
        {SequenceKind::protein, 'B', "DN"},
        {SequenceKind::protein, 'J', "IL"},
        {SequenceKind::protein, 'Z', "EQ"},
        {SequenceKind::protein, 'X', amino_acids},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        expect_near(of(c.kind, c.code), mean(c.kind, c.members));
    }
    const std::pair<char, std::string_view> nucleic[] = {{'R', "AG"},
        {'Y', "CT"},
        {'K', "GT"},
        {'M', "AC"},
        {'S', "CG"},
        {'W', "AT"},
        {'B', "CGT"},
        {'D', "AGT"},
        {'H', "ACT"},
        {'V', "ACG"},
        {'N', "ACGT"},
        {'X', "ACGT"}};
    for (SequenceKind kind : {SequenceKind::dna, SequenceKind::rna})
        for (auto [code, members] : nucleic) {
            SCOPED_TRACE(std::string(kind_name(kind)) + " " + code);
            expect_near(of(kind, code), mean(kind, members));
        }
}

// The 110 Da often quoted for an amino acid in a protein weighs the 20 by
// how often proteins use them (lysozyme's 129 give 111 Da, see the sequence
// tests); X, the plain mean of the 20, comes out near 119 Da.
TEST(ResidueTable, AverageAminoAcidMass)
{
    double x = test_weights::molar_mass(of(SequenceKind::protein, 'X'));
    EXPECT_GT(x, 110);
    EXPECT_LT(x, 125);
    EXPECT_NEAR(x, 118.9, 0.5);
}

TEST(ResidueTable, UnknownCodesHaveNoRow)
{
    for (char code : std::string_view("OU*-1 .>"))
        EXPECT_EQ(find_residue(SequenceKind::protein, code), nullptr) << code;
    for (char code : std::string_view("EFIJLOPQZ*-"))
        EXPECT_EQ(find_residue(SequenceKind::dna, code), nullptr) << code;
    EXPECT_EQ(find_residue(SequenceKind::protein, '\0'), nullptr);
}
