// tabula-sheet --protein, --dna, --rna and --fasta, and --plot contrast:
// what a bad input says and where, a FASTA file whose bad record is named
// while the others are still given, and the plot's two forms.

#include "json_reader.h"

#include "cli/material_cli.h"
#include "data/fill_units.h"

#include "material_run.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts the places where the text occurs, overlapping ones too, as each search starts one
// character after the last match. With "\n" it gives the number of lines a command wrote.
std::size_t count_of(const std::string& text, std::string_view what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class SequenceCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

} // namespace

TEST_F(SequenceCli, BadInputsGiveOneLineNamingWhereAndStatusTwo)
{
    // Where a message has a column, it counts from 1: the O of "KVFGRO" is its sixth letter. The
    // input stands in for standard input, which "--fasta -" reads. An empty `says` marks a case
    // that must succeed.
    struct Case {
        std::vector<std::string_view> args;
        std::string input;
        std::string_view says; // a part of the one line
    } cases[] = {
        {{"--protein", "KVFGRO"}, "", "--protein: line 1, column 6: 'O'"},
        {{"--dna", "ACGTQ"}, "", "--dna: line 1, column 5: 'Q'"},
        {{"--protein", " 12 "}, "", "--protein: line 1, column 1"},
        {{"--rna", ""}, "", "--rna: line 1, column 1"},
        {{"--fasta", "-"}, ">empty\n", "record 'empty': line 1"},
        {{"--fasta", "-"}, "", ""},
        {{"--protein", "KV", "--exchange", "2"}, "", "--exchange '2' is out of range: give a fraction from 0 to 1"},
        {{"--protein", "KV", "--deuteration", "-1"}, "", "--deuteration '-1' is out of range"},
        {{"--material", "C6H7Hx5O6@1.5", "--d2o-steps", "0"}, "", "--d2o-steps '0' is out of range"},
        {{"--protein"}, "", "--protein needs a SEQUENCE"},
        {{"--fasta", "/nonexistent/p.fasta"}, "", "--fasta: cannot read '/nonexistent/p.fasta'"},
        {{"--protein", "KV", "--dna", "AC"}, "", "--dna and --protein are both given"},
        {{"--material", "H2O@1", "--plot", "spectrum"}, "", "--plot 'spectrum' is not a kind of curve"},
        {{"--material", "H2O@1", "--svg"}, "", "--csv and --svg write a curve"},
        {{"--fasta", "-", "--plot", "contrast"}, ">a\nKV\n", "--plot draws one molecule"},
        {{"--fasta", "-", "--kind", "peptide"}, ">a\nKV\n", "--kind 'peptide' is not a kind of sequence"},
        {{"--protein", "KV", "--kind", "dna"}, "", "--kind goes with --fasta FILE"},
        {{"--material", "Hx", "--density", "1"}, "", ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (std::string_view a : c.args)
            joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        // New streams for each case, so that one command's output cannot count for the next.
        std::istringstream in(c.input);
        std::ostringstream out, err;
        const int status = run_material(c.args, in, out, err);
        if (c.says.empty()) {
            // The empty FASTA file and a formula of Hx alone are good inputs.
            EXPECT_EQ(status, 0) << err.str();
            continue;
        }
        // A refused command gives status 2, prints nothing on its output, and writes exactly one
        // line of error.
        EXPECT_EQ(status, 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(count_of(err.str(), "\n"), 1u) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        // rfind() with position 0 can match only at the very start, so this asks whether the line
        // begins with the program's name.
        EXPECT_EQ(err.str().rfind("tabula-sheet: ", 0), 0u) << err.str();
    }
}

// A proteome's file has its bad records: each is named, and every other
// record is given, in order, named by its header.
TEST_F(SequenceCli, AFastaWithABadRecordStillGivesTheOthers)
{
    const std::string fasta
        = ">sp|P1|ONE first\nKVFGR\nCELAA\n>sp|P2|TWO broken\nKVOO\n>sp|P3|THREE\n\n>sp|P4|FOUR last\nMKVL*ignored\n";
    const Outcome json = run({"--fasta", "-", "--json"}, fasta);
    // One bad record is enough for status 2, even though the good ones are still written.
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(count_of(json.err, "\n"), 2u) << json.err;
    EXPECT_NE(json.err.find("record 'sp|P2|TWO broken': line 5, column 3"), std::string::npos) << json.err;
    EXPECT_NE(json.err.find("record 'sp|P3|THREE'"), std::string::npos) << json.err;
    // With --json each record is an object on a line of its own, so the output can be parsed line
    // by line.
    std::istringstream lines(json.out);
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        const auto doc = json::parse(line);
        ASSERT_TRUE(doc.has_value()) << line;
        names.push_back((*doc)["molecule"]["name"].string());
        EXPECT_EQ((*doc)["molecule"]["kind"].string(), "protein");
    }
    EXPECT_EQ(names, (std::vector<std::string> {"sp|P1|ONE first", "sp|P4|FOUR last"}));

    const Outcome sheet = run({"--fasta", "-"}, fasta);
    EXPECT_EQ(sheet.status, 2);
    // Without --json each sheet is headed by its record's ">" line, and a blank line parts it from
    // the one before.
    EXPECT_EQ(sheet.out.rfind(">sp|P1|ONE first\n=> ", 0), 0u);
    EXPECT_NE(sheet.out.find("\n\n>sp|P4|FOUR last\n=> "), std::string::npos);
    EXPECT_NE(sheet.out.find("protein of                          4 residues"), std::string::npos);
}

// A short peptide's letters may all be nucleic acid codes: --kind says what
// every record is, where the letters alone would make it a DNA.
TEST_F(SequenceCli, KindGivesTheRecordsKind)
{
    // K, V and M are nucleic acid codes that stand for several bases, as well as amino acids, so
    // every letter of KVMAG can be read both ways.
    const std::string fasta = ">peptide\nKVMAG\n";
    const auto kind_of = [&](std::initializer_list<std::string_view> args) {
        const Outcome r = run(args, fasta);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto doc = json::parse(r.out);
        // Output that does not parse gives an empty kind, so the comparison fails instead of an
        // empty optional being read.
        return doc ? (*doc)["molecule"]["kind"].string() : std::string();
    };
    EXPECT_EQ(kind_of({"--fasta", "-", "--json"}), "DNA");
    EXPECT_EQ(kind_of({"--fasta", "-", "--json", "--kind", "protein"}), "protein");
    // The value may also be joined to the option with "=". KVMAG has neither T nor U, so it can be
    // RNA as well.
    EXPECT_EQ(kind_of({"--fasta", "-", "--json", "--kind=rna"}), "RNA");
}

TEST_F(SequenceCli, ThePlotIsCsvOrSvgWithTheMatchMarked)
{
    const Outcome csv = run({"--material", "C6H7Hx5O6@1.54", "--plot", "contrast"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
        "D2O volume fraction,molecule SLD (1e-6/Å^2),solvent SLD (1e-6/Å^2),contrast (1e-6/Å^2)");
    EXPECT_EQ(csv.out.substr(csv.out.find('\n') + 1, 2), "0,");
    // The search for the last row starts before the final newline, size() - 2, and so finds the
    // one that ends the row before. The curve runs from a D2O fraction of 0 to 1.
    EXPECT_EQ(csv.out.substr(csv.out.rfind('\n', csv.out.size() - 2) + 1, 2), "1,");
    // CSV is what --plot writes when no form is named.
    EXPECT_EQ(csv.out, run({"--material", "C6H7Hx5O6@1.54", "--plot", "contrast", "--csv"}).out);

    const Outcome svg = run({"--protein", "KVFGRCELAAAMKRHGLDNYRGY", "--plot=contrast", "--svg"});
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(svg.out.find("<svg"), std::string::npos);
    // Only the start of the number is expected: the match has to lie below a fraction of 1, and
    // its digits may change with the element data.
    EXPECT_NE(svg.out.find("match 0."), std::string::npos);
    EXPECT_NE(svg.out.find("solvent H2O/D2O"), std::string::npos);
}
