// Reading sequences: a protein and a DNA against sums worked by hand from
// the residue table, the rules of what is ignored, and the bad inputs.

#include "biomolecules/fasta.h"
#include "biomolecules/sequence.h"
#include "weights.h"

#include <gtest/gtest.h>

#include <string>

using namespace biomolecules;

namespace {

// Hen egg-white lysozyme, UniProt P00698, the mature chain of 129 residues.
constexpr std::string_view lysozyme = "KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWWCNDGRTPGSRNLCNI"
                                      "PCSALLSSDITASVNCAKKIVSDGNGMNAWVAWRNRCKGTDVQAWIRGCRL";

Chain chain_of(std::string_view text, SequenceKind kind)
{
    ChainReading reading = read_sequence(text, kind);
    if (!reading)
        throw std::runtime_error(describe(reading.error()));
    return std::move(reading).value();
}

} // namespace

// Its composition: K6 R11 H1 (+1 each), D7 E2 (-1 each) and C8, A12 G12 ...
// summed row by row, and the terminal water. The table's residues are the
// ionised forms at neutral pH, and its cysteine is half a cystine: the
// usual neutral formula of the reduced chain, C613H959N193O185S10, has nine
// H fewer for the charge +9 and eight more for the four S-S bonds opened.
TEST(ReadSequence, LysozymeAsWorkedFromTheTable)
{
    Chain c = chain_of(lysozyme, SequenceKind::protein);
    EXPECT_EQ(c.kind, SequenceKind::protein);
    EXPECT_EQ(c.residues, 129);
    EXPECT_EQ(formula_text(c.composition, HydrogenStyle::merged), "C613H960N193O185S10");
    EXPECT_EQ(formula_text(c.composition, HydrogenStyle::exchangeable_apart), "C613H696Hx264N193O185S10");
    EXPECT_EQ(c.composition.charge, 9);
    EXPECT_DOUBLE_EQ(c.composition.volume_A3, 18021.5);
    EXPECT_EQ(c.composition.hydrogen + c.composition.exchangeable_hydrogen - c.composition.charge + 8, 959);
    // 613 x 12.011 + 960 x 1.008 + 193 x 14.007 + 185 x 15.999 + 10 x 32.06
    EXPECT_NEAR(test_weights::molar_mass(c.composition), 14314.19, 0.01);
    EXPECT_NEAR(test_weights::molar_mass(c.composition) / 129, 111, 0.5);
}

// GATTACAGATTACAGATTCG: A7 T6 G4 C3, so that swapped rows would show.
//   7 dA  C70 H63 Hx14 N35 O35 P7 Na7   7 x 289 = 2023
//   6 dT  C60 H66 Hx6  N12 O42 P6 Na6   6 x 301 = 1806
//   4 dG  C40 H32 Hx12 N20 O24 P4 Na4   4 x 294 = 1176
//   3 dC  C27 H27 Hx6  N9  O18 P3 Na3   3 x 278 =  834
//   water           Hx2       O1
//   sum  C197 H188 Hx40 N76 O120 P20 Na20     5839 Å^3
TEST(ReadSequence, TwentyBaseDnaAsWorkedByHand)
{
    Chain c = chain_of("GATTACAGATTACAGATTCG", SequenceKind::dna);
    EXPECT_EQ(c.residues, 20);
    EXPECT_EQ(formula_text(c.composition, HydrogenStyle::exchangeable_apart), "C197H188Hx40N76Na20O120P20");
    EXPECT_DOUBLE_EQ(c.composition.volume_A3, 5839);
    EXPECT_EQ(c.composition.charge, 0);
    EXPECT_EQ(guess_kind("GATTACAGATTACAGATTCG"), SequenceKind::dna);
}

// What a pasted sequence brings with it changes nothing: case, blanks, line
// breaks, position numbers, gaps, and anything after the "*" that ends it.
TEST(ReadSequence, PastedFormsGiveTheSameChain)
{
    struct Case {
        std::string_view text;
        SequenceKind kind;
        std::string_view same_as;
    };
    const Case cases[] = {
        {"kvfgrcelaa amkrhgldny\n   21 rgysl", SequenceKind::protein, "KVFGRCELAAAMKRHGLDNYRGYSL"},
        {"KVFG\r\nRCEL\t*", SequenceKind::protein, "KVFGRCEL"},
        {"KV-FG--R*CELUUU", SequenceKind::protein, "KVFGR"},
        {"acgt ACGU", SequenceKind::dna, "ACGTACGT"},
        {"ACGT", SequenceKind::rna, "ACGU"},
        {"ACXN", SequenceKind::dna, "ACNN"},
        {"B Z J X", SequenceKind::protein, "bzjx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        Chain got = chain_of(c.text, c.kind);
        Chain want = chain_of(c.same_as, c.kind);
        EXPECT_EQ(got.residues, want.residues);
        EXPECT_EQ(got.composition, want.composition);
    }
}

TEST(ReadSequence, OneResidueIsItsRowAndTheWater)
{
    Chain c = chain_of("G", SequenceKind::protein);
    Composition want = find_residue(SequenceKind::protein, 'G')->composition;
    want += terminal_water;
    EXPECT_EQ(c.composition, want);
    EXPECT_EQ(formula_text(c.composition, HydrogenStyle::merged), "C2H5NO2"); // glycine
}

// Every bad input, from the text and from FASTA: what, where, and what is
// accepted instead.
TEST(ReadSequence, BadInputsNameWhatAndWhere)
{
    enum class From { text, fasta };
    struct Case {
        std::string_view name;
        From from;
        std::string_view input;
        SequenceKind kind;
        SequenceErrorKind want;
        std::int64_t line;
        std::int64_t column;
        std::string_view found;
    };
    const Case cases[] = {
        {"selenocysteine", From::text, "KVFGU", SequenceKind::protein, SequenceErrorKind::unknown_letter, 1, 5, "U"},
        {"second line, digits counted",
            From::text,
            "kvf gr\nce X1Bo",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            2,
            7,
            "o"},
        {"first of two", From::text, "ACGTEF", SequenceKind::dna, SequenceErrorKind::unknown_letter, 1, 5, "E"},
        {"amino acid in RNA", From::text, "ACGUL", SequenceKind::rna, SequenceErrorKind::unknown_letter, 1, 5, "L"},
        {"a wide character named whole",
            From::text,
            "ÅKVé",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            1,
            1,
            "Å"},
        {"after a wide character",
            From::text,
            "KV éK",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            1,
            4,
            "é"},
        {"broken UTF-8, a stray continuation byte",
            From::text,
            "K\xa9\xa9",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            1,
            2,
            "\xa9"},
        {"broken UTF-8 after a good character",
            From::fasta,
            ">a\n\xc3\xa9\xa9",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            2,
            1,
            "é"},
        {"broken UTF-8 at the start of a line",
            From::fasta,
            ">a\nK\n\xa9K",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            3,
            1,
            "\xa9"},
        {"a control character",
            From::text,
            "KV\x01",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            1,
            3,
            "\x01"},
        {"the FASTA mark in a sequence",
            From::text,
            ">KV",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            1,
            1,
            ">"},
        {"empty", From::text, "", SequenceKind::protein, SequenceErrorKind::empty_sequence, 1, 1, ""},
        {"blanks and numbers only",
            From::text,
            " 12\n 34 ",
            SequenceKind::dna,
            SequenceErrorKind::empty_sequence,
            1,
            1,
            ""},
        {"ended before it began",
            From::text,
            "*KV",
            SequenceKind::protein,
            SequenceErrorKind::empty_sequence,
            1,
            1,
            ""},
        {"FASTA unknown letter",
            From::fasta,
            ">a\nKVFG\n  KVU\n",
            SequenceKind::protein,
            SequenceErrorKind::unknown_letter,
            3,
            5,
            "U"},
        {"FASTA record without sequence",
            From::fasta,
            ">a\n\n>b\nKV\n",
            SequenceKind::protein,
            SequenceErrorKind::record_without_sequence,
            1,
            1,
            ""},
        {"FASTA last record without sequence",
            From::fasta,
            ">a",
            SequenceKind::protein,
            SequenceErrorKind::record_without_sequence,
            1,
            1,
            ""},
        {"FASTA sequence only a stop",
            From::fasta,
            ";c\n>a\n*\nKV\n",
            SequenceKind::protein,
            SequenceErrorKind::record_without_sequence,
            2,
            1,
            ""},
        {"FASTA text before a header",
            From::fasta,
            "\n  KV\n>a\nKV\n",
            SequenceKind::protein,
            SequenceErrorKind::text_before_header,
            2,
            3,
            ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        ChainReading reading = Chain {};
        if (c.from == From::text) {
            reading = read_sequence(c.input, c.kind);
        } else {
            std::vector<FastaRecord> records = read_fasta(c.input, {.kind = c.kind});
            ASSERT_FALSE(records.empty());
            reading = records.front().chain;
        }
        ASSERT_FALSE(reading);
        const SequenceError* error = &reading.error();
        EXPECT_EQ(error->kind, c.want);
        EXPECT_EQ(error->line, c.line);
        EXPECT_EQ(error->column, c.column);
        EXPECT_EQ(error->found, c.found);
        EXPECT_FALSE(error->message.empty());
        EXPECT_FALSE(error->fix.empty());
        EXPECT_EQ(describe(*error).find('\n'), std::string::npos);
    }
}

TEST(ReadSequence, UnknownLetterMessageSaysWhatIsAccepted)
{
    auto error = read_sequence("KVU", SequenceKind::protein).error();
    EXPECT_EQ(describe(error),
        "line 1, column 3: 'U' is not a protein residue code (accepted: the amino acids ACDEFGHIKLMNPQRSTVWY and B, J, "
        "Z, "
        "X in either case; blanks, digits and '-' are ignored and '*' ends the sequence)");
    auto control = read_sequence("\x7f", SequenceKind::dna).error();
    EXPECT_EQ(control.message, "U+007F is not a DNA residue code");
}
