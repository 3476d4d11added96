// Reading FASTA: records and their names, the kind guessed or given, bad
// records among good ones, and the stream read in pieces giving what the
// whole text gives.

#include "biomolecules/fasta.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

using namespace biomolecules;

namespace {

Chain chain_of(std::string_view text, SequenceKind kind)
{
    return read_sequence(text, kind).value();
}

const SequenceError* error_of(const FastaRecord& r)
{
    return r.chain ? nullptr : &r.chain.error();
}

} // namespace

TEST(Fasta, BadRecordsAmongGoodOnesAreNamedAndTheOthersRead)
{
    const std::string_view text = ">sp|P00001|ONE first protein\n"
                                  "KVFGRC\n"
                                  "ELAAAM\n"
                                  ">sp|P00002|TWO\n"
                                  "KVFUG\n"
                                  ">sp|P00003|THREE has none\n"
                                  "\n"
                                  ">dna piece\r\n"
                                  "GATTACA\r\n"
                                  "GATTACA\r\n";
    std::vector<FastaRecord> records = read_fasta(text);
    ASSERT_EQ(records.size(), 4u);

    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[0].name, "sp|P00001|ONE first protein");
    EXPECT_EQ(records[0].id, "sp|P00001|ONE");
    EXPECT_EQ(records[0].kind, SequenceKind::protein);
    EXPECT_EQ(records[0].kind_source, KindSource::guessed);
    EXPECT_EQ(records[0].chain.value().composition, chain_of("KVFGRCELAAAM", SequenceKind::protein).composition);

    const SequenceError* two = error_of(records[1]);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(records[1].id, "sp|P00002|TWO");
    EXPECT_EQ(two->kind, SequenceErrorKind::unknown_letter);
    EXPECT_EQ(two->line, 5);
    EXPECT_EQ(two->column, 4);
    EXPECT_NE(two->message.find("sp|P00002|TWO"), std::string::npos) << two->message;

    const SequenceError* three = error_of(records[2]);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->kind, SequenceErrorKind::record_without_sequence);
    EXPECT_EQ(three->line, 6);
    EXPECT_NE(three->message.find("sp|P00003|THREE has none"), std::string::npos) << three->message;

    EXPECT_EQ(records[3].name, "dna piece");
    EXPECT_EQ(records[3].line, 8);
    EXPECT_EQ(records[3].kind, SequenceKind::dna);
    EXPECT_EQ(records[3].chain.value().composition, chain_of("GATTACAGATTACA", SequenceKind::dna).composition);
}

TEST(Fasta, KindGivenOrGuessed)
{
    struct Case {
        std::string_view sequence;
        SequenceKind want;
    };
    const Case cases[] = {
        {"GATTACA", SequenceKind::dna},
        {"gauuaca", SequenceKind::rna},
        {"ACGTU", SequenceKind::dna}, // both T and U: DNA, U read as T
        {"ACGTNNNNNNRY ACGTACGTAC ACGTACGTAC", SequenceKind::dna}, // 2 ambiguity codes in 32 letters
        {"ACGTACGTRYKMSWBDHVX", SequenceKind::dna}, // nucleic acid codes only
        {"ACGTACGTRYKME", SequenceKind::protein}, // E is no nucleic acid code, and a third are not bases
        {"GATTACAGATTACAGATTCE", SequenceKind::dna}, // 95 % bases: the E is a slip, named as one
        {"GATTACAGATTACAGATTEE", SequenceKind::dna}, // 90 % bases, the rule's edge, is still DNA
        {"GATTACAGATTACAGATEEE", SequenceKind::protein}, // 85 %
        {"KVFGRCELAA", SequenceKind::protein},
        {"12 -- 34", SequenceKind::protein}, // no letters at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sequence));
        EXPECT_EQ(guess_kind(c.sequence), c.want);
        std::string text = ">r\n" + std::string(c.sequence) + "\n";
        EXPECT_EQ(read_fasta(text).front().kind, c.want);
    }
    const std::vector<FastaRecord> slipped = read_fasta(">r\nGATTACAGATTACAGATTCE\n");
    auto slip = error_of(slipped.front());
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(slip->found, "E");
    // Given, the kind holds for every record, also where the letters suggest another.
    std::vector<FastaRecord> given = read_fasta(">p\nGAG\n>q\nACT\n", {.kind = SequenceKind::protein});
    for (const FastaRecord& r : given) {
        EXPECT_EQ(r.kind, SequenceKind::protein);
        EXPECT_EQ(r.kind_source, KindSource::given);
        EXPECT_EQ(r.chain.value().residues, 3);
    }
    EXPECT_EQ(kind_from_file_name("proteome.faa"), SequenceKind::protein);
    EXPECT_EQ(kind_from_file_name("genes.FNA"), SequenceKind::dna);
    EXPECT_EQ(kind_from_file_name("cds.ffn"), SequenceKind::dna);
    EXPECT_EQ(kind_from_file_name("/data/x.frn"), SequenceKind::rna);
    EXPECT_EQ(kind_from_file_name("seqs.fasta"), std::nullopt);
    EXPECT_EQ(kind_from_file_name("dir.faa/seqs"), std::nullopt);
    EXPECT_EQ(kind_from_file_name("-"), std::nullopt);
}

TEST(Fasta, EmptyInputHasNoRecords)
{
    EXPECT_TRUE(read_fasta("").empty());
    // Blank lines and ';' lines before the first header are skipped. Other text there would give a
    // record with a text_before_header error.
    EXPECT_TRUE(read_fasta("\n  \n;comment only\n").empty());
}

TEST(Fasta, LongHeaderIsCutAndTheLineSkipped)
{
    std::string text = ">" + std::string(10000, 'h') + "\nKV\n";
    std::vector<FastaRecord> records = read_fasta(text, {.kind = std::nullopt, .max_header_bytes = 100});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name.size(), 100u);
    EXPECT_EQ(records[0].chain.value().residues, 2);
}

// A generated file larger than the reader's buffers, with lines of every
// length and one bad letter, read from a stream in pieces: the same records,
// errors and places as the whole text gives, and each chain as read_sequence
// gives it from the record's sequence alone.
TEST(Fasta, StreamInPiecesGivesWhatTheWholeTextGives)
{
    std::mt19937 random(2024);
    constexpr std::string_view letters = "ACDEFGHIKLMNPQRSTVWY";
    std::string text;
    std::vector<std::string> sequences;
    for (int r = 0; r < 300; ++r) {
        text += ">record" + std::to_string(r) + " some description\n";
        std::string sequence;
        int lines = static_cast<int>(random() % 40);
        for (int l = 0; l < lines; ++l) {
            std::string line(random() % 200, 'A');
            for (char& c : line)
                c = letters[random() % letters.size()];
            sequence += line;
            text += line + "\n";
        }
        if (r == 250) {
            text += "KVB7O\n"; // the bad letter: O
            sequence += "KVB7O";
        }
        sequences.push_back(sequence);
    }
    text += std::string(300000, 'W'); // one line beyond a buffer, no line break at the end
    sequences.back() += std::string(300000, 'W');
    ASSERT_GT(text.size(), 3u << 18);

    std::vector<FastaRecord> whole = read_fasta(text);
    std::istringstream stream(text);
    FastaReader reader(stream, {.kind = SequenceKind::protein});
    ASSERT_EQ(whole.size(), sequences.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        std::optional<FastaRecord> piecewise = reader.next();
        ASSERT_TRUE(piecewise.has_value());
        EXPECT_EQ(piecewise->line, whole[i].line);
        EXPECT_EQ(piecewise->name, whole[i].name);
        EXPECT_EQ(piecewise->name, "record" + std::to_string(i) + " some description");
        const Chain* chain = whole[i].chain ? &*whole[i].chain : nullptr;
        if (sequences[i].empty()) {
            ASSERT_NE(error_of(whole[i]), nullptr);
            EXPECT_EQ(error_of(whole[i])->kind, SequenceErrorKind::record_without_sequence);
            ASSERT_NE(error_of(*piecewise), nullptr);
            EXPECT_EQ(error_of(*piecewise)->kind, SequenceErrorKind::record_without_sequence);
        } else if (i == 250) {
            ASSERT_NE(error_of(whole[i]), nullptr);
            ASSERT_NE(error_of(*piecewise), nullptr);
            EXPECT_EQ(error_of(whole[i])->found, "O");
            EXPECT_EQ(error_of(whole[i])->column, 5);
            EXPECT_EQ(error_of(*piecewise)->line, error_of(whole[i])->line);
            EXPECT_EQ(error_of(*piecewise)->column, 5);
        } else {
            ASSERT_NE(chain, nullptr);
            ASSERT_TRUE(piecewise->chain);
            Chain alone = chain_of(sequences[i], SequenceKind::protein);
            EXPECT_EQ(chain->residues, alone.residues);
            EXPECT_EQ(chain->composition, alone.composition);
            EXPECT_EQ(piecewise->chain.value().composition, alone.composition);
        }
    }
    EXPECT_FALSE(reader.next().has_value());
}
