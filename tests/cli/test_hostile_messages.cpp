// Hostile text reaching a message: each gives one line, every control
// character and stray byte shown as \xHH, a long argument cut with "…", and
// the JSON stays valid UTF-8.

#include "base/escape.h"
#include "cli/material_cli.h"
#include "cli/sheet_cli.h"
#include "data/fill_units.h"

#include "material_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// SetUpTestSuite runs once, before the first test of the suite, so the tests share one filled
// element store.
class HostileMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

// A message on standard error must be one line: a line break repeated from
// the input would make a second, and a terminal acts on ESC and BEL.
bool one_clean_line(const std::string& err)
{
    // Empty text fails here, so a run that says nothing does not pass as clean. The check also
    // makes err.back() defined.
    if (err.empty() || err.back() != '\n')
        return false;
    // The last byte is the newline checked above, so the loop stops before it; an earlier newline
    // is 0x0A, below 0x20, and fails.
    for (std::size_t k = 0; k + 1 < err.size(); ++k) {
        // Where plain char is signed, the bytes of "²" or "…" would be negative and count as below
        // 0x20. As unsigned they are 0x80 or more and pass.
        const auto b = static_cast<unsigned char>(err[k]);
        if (b < 0x20 || b == 0x7F)
            return false;
    }
    return true;
}

// Well-formed UTF-8 throughout.
bool utf8(std::string_view text)
{
    // Takes one sequence off the front at a time; empty text is valid.
    while (!text.empty()) {
        const std::size_t n = base::utf8_sequence_length(text);
        // A length of 0 is taken as malformed, and must return here: removing a prefix of 0 bytes
        // would loop for ever.
        if (n == 0)
            return false;
        text.remove_prefix(n);
    }
    return true;
}

} // namespace

// A bad argument is reported after the program's name, a bad --material line from standard input
// after its line number. Columns count from 1 in the input, not in its escaped echo: in "150mM
// \tCsI" the tab is character 7, so the message says column 7.
TEST_F(HostileMessages, EachGivesItsOneLine)
{
    // A named string, because the cases keep only a view of it and it has to outlive them. Its
    // 129072 characters are echoed as the first 63, "2" and 62 H, then "…"; column 1001 is the
    // first past the limit of 1000.
    const std::string long_formula = "2" + std::string(129071, 'H');
    struct Case {
        std::vector<std::string_view> args;
        // Standard input for the cases whose option value is "-". A \x escape in a literal takes
        // in every hex digit after it, so a byte followed by 0-9 or A-F needs the literal split
        // there.
        std::string input;
        // The whole of standard error with its final newline. "\\x0A" here is the four visible
        // characters \x0A.
        std::string want;
    } cases[] = {
        {{"--material", "2H2O\nX"},
            {},
            "tabula-sheet: '2H2O\\x0AX': column 1: a number in front of the first symbol: for the isotope write "
            "H[2]2O\\x0AX or ²H2O\\x0AX; a count goes after its symbol\n"},
        {{"--material", "-"},
            "2H2O\x1b]0;pwned\a\n",
            "line 1: column 1: a number in front of the first symbol: for the isotope write H[2]2O\\x1B]0;pwned\\x07 "
            "or ²H2O\\x1B]0;pwned\\x07; a count goes after its symbol\n"},
        {{"--material", "H2O", "--energy", "12\nkeV\x1b[2J"},
            {},
            "tabula-sheet: --energy '12\\x0AkeV\\x1B[2J': unit '\\x0AkeV\\x1B[2J' is not keV or eV; write an energy "
            "in keV (12.4, 12.4 keV), in eV (8048 eV) or an emission line (Cu-Ka1, Cu-Ka, Mo-Ka1, W-La1)\n"},
        // A solution's part is echoed escaped too: a tab the parser passes over.
        {{"--material", "150mM \tCsI // H2O"},
            {},
            "tabula-sheet: '150mM \\x09CsI // H2O': column 7: the volume of \\x09CsI in the solution is not known: "
            "give its density after @\n"},
        {{"--material", long_formula},
            {},
            "tabula-sheet: '2" + std::string(62, 'H') + "…': column 1001: the input is longer than 1000 characters\n"},
        {{"--material", "SiO2@2.2", "--thickness", "1\x1b[2Jmm"},
            {},
            "tabula-sheet: --thickness '1\\x1B[2Jmm' has an unknown unit '\\x1B[2Jmm': give nm, µm, mm, cm or m\n"},
        {{"--material", "H2O", "--plot", "neutron", "--range", "1..\x1b"},
            {},
            "tabula-sheet: --range '1..\\x1B' needs two numbers: give --range A..B with 0 < A < B, such as 0.5..20 "
            "(Å) or 1..100 (keV)\n"},
        {{"--material", "Si\xc2\x9bO2"}, {}, "tabula-sheet: 'Si\\xC2\\x9BO2': column 3: unexpected U+009B\n"},
        {{"--material", "-"}, "Si\xffO2\n", "line 1: column 3: the input is not UTF-8 text\n"},
        {{"--material", "-"},
            "\xef\xbb\xbfSiO2 2.2\n",
            "line 1: column 1: a byte order mark (U+FEFF) begins the text: save the text as UTF-8 without one, or "
            "delete it\n"},
        {{"--material", "-"},
            "SiO2 2.2\rH2O 1\r",
            "line 1: column 9: a carriage return (CR) inside the line: its lines end in CR alone, as old Mac files' "
            "do; convert them to LF (tr '\\r' '\\n')\n"},
        {{"--fasta", "-"},
            "\xef\xbb\xbf>p\nMKV\n",
            "tabula-sheet: --fasta '-': record before the first header: line 1, column 1: a byte order mark (U+FEFF) "
            "before the first header line (save the file as UTF-8 without one)\n"},
        {{"--fasta", "-"},
            ">p\rMKV\r",
            "tabula-sheet: --fasta '-': record 'p\\x0DMKV': line 1, column 3: a carriage return (CR) inside the "
            "header line: the file's lines end in CR alone, as old Mac files' do (convert them to LF, as tr '\\r' "
            "'\\n' does)\n"},
        {{"--fasta", "/"}, {}, "tabula-sheet: --fasta: cannot read '/': Is a directory\n"},
        {{"--material", "H2O", "--wavelength", "1e-400"},
            {},
            "tabula-sheet: --wavelength '1e-400' is too small a number: it underflows to 0; give a wavelength from "
            "0.001 to 1000 Å\n"},
        {{"--material", "H2O", "--energy", "C\x01-Ka1"},
            {},
            "tabula-sheet: --energy 'C\\x01-Ka1': 'C\\x01' is not an element symbol; write an energy in keV (12.4, "
            "12.4 keV), in eV (8048 eV) or an emission line (Cu-Ka1, Cu-Ka, Mo-Ka1, W-La1)\n"},
        {{"--fasta", "-"},
            ">p\xff\x1b\n\n",
            "tabula-sheet: --fasta '-': record 'p\\xFF\\x1B': line 1, column 1: record 'p\\xFF\\x1B' has no sequence "
            "(write its one-letter codes on the lines after its header)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        std::istringstream in(c.input);
        std::ostringstream out, err;
        EXPECT_EQ(run_material(c.args, in, out, err), 2);
        EXPECT_EQ(err.str(), c.want);
        // Guards the table itself: an expected text holding a raw control byte could match the
        // output above, but fails here.
        EXPECT_TRUE(one_clean_line(err.str()));
    }
}

TEST_F(HostileMessages, JsonIsValidUtf8WhateverTheInput)
{
    struct Case {
        std::vector<std::string_view> args;
        std::string input;
        // Raw strings, so both backslashes are in the output: JSON writes one backslash as two,
        // and a reader decodes the value to Si\xFFO2. In the last case E2 82 begins a three-byte
        // sequence that the newline cuts short, and each byte is shown by itself.
        std::string_view has;
    } cases[] = {
        {{"--material", "-", "--json"}, "Si\xffO2\n", R"("formula":"Si\\xFFO2")"},
        {{"--fasta", "-", "--json"}, ">p\xff\nMKV\n", R"("name":"p\\xFF")"},
        {{"--fasta", "-", "--json"}, ">p\xe2\x82\nMKV\n", R"("name":"p\\xE2\\x82")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.has);
        std::istringstream in(c.input);
        std::ostringstream out, err;
        run_material(c.args, in, out, err);
        // Checks the whole output, since finding the escaped field would not rule out a stray byte
        // elsewhere.
        EXPECT_TRUE(utf8(out.str())) << out.str();
        EXPECT_NE(out.str().find(c.has), std::string::npos) << out.str();
    }
}

TEST_F(HostileMessages, TheSheetShowsAFastaHeaderEscaped)
{
    std::istringstream in(">p\x1b]0;x\a\nMKV\n");
    std::ostringstream out, err;
    // Control characters in a header are no error: the status is 0 and only their display changes.
    EXPECT_EQ(run_material(std::vector<std::string_view> {"--fasta", "-"}, in, out, err), 0);
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), ">p\\x1B]0;x\\x07");
}

// What reading a sequence assumed is said: a kind guessed from letters most
// of which are amino acids too, a U read as T in DNA, a T as U in RNA; and
// ordinary DNA and protein say nothing.
TEST_F(HostileMessages, ASequencesAssumptionsAreWarnings)
{
    // G, R, D and S are nucleotide codes as well as amino acids, so GRGDS can be read as DNA and
    // draws the warning; naming the kind silences it. MKVLAAGGW holds L, which is no nucleotide
    // code, so nothing is in doubt.
    struct Case {
        std::vector<std::string_view> args;
        std::string input;
        std::string warning; // empty: none
    } cases[] = {
        {{"--fasta", "-"},
            ">p\nGRGDS\n",
            "read as DNA from its letters, most of which are also amino acids: give --kind protein if it is a "
            "protein, --kind dna to say it is not"},
        {{"--fasta", "-"}, ">p\nACGUACGT\n", "U read as T, as DNA has no U: give --kind rna (or --rna) if it is RNA"},
        {{"--rna", "ACGTU"}, {}, "T read as U, as RNA has no T: give --kind dna (or --dna) if it is DNA"},
        {{"--fasta", "-", "--kind", "dna"}, ">p\nGRGDS\n", {}},
        {{"--fasta", "-"}, ">p\nACGTACGTTTGA\n", {}},
        {{"--fasta", "-"}, ">p\nMKVLAAGGW\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::istringstream in(c.input);
        std::ostringstream out, err;
        EXPECT_EQ(run_material(c.args, in, out, err), 0) << err.str();
        const std::string sheet = out.str();
        const std::size_t at = sheet.find("\nWarnings:\n");
        // Without a warning the section's heading must be absent too. Otherwise the text has to
        // follow the heading directly, as its first entry, and end its line; further entries may
        // come after it.
        if (c.warning.empty())
            EXPECT_EQ(at, std::string::npos) << sheet;
        else
            EXPECT_NE(sheet.find("\nWarnings:\n  - " + c.warning + "\n"), std::string::npos) << sheet;
    }
}
