// The formula and mixture parser: what it reads, and the first fault it
// reports, with its column in characters.

#include "data/fill_units.h"
#include "input/element_values.h"
#include "input/formula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using material::parse_formula;

// Checks the formula parser by feeding it text and comparing either the parts it returns or the
// error it gives instead. Successful parses of one part are folded by the atoms_of helpers into a
// map from symbol to count, so spellings can be compared whatever order their atoms come in;
// mixtures are compared part by part for share, percentage and density. Failures are compared by
// column and by a piece of the message. Most tests walk a table of cases and trace the current
// text, so a failure names its input. The element store is filled before the first test and shared
// by them all.
class Formula : public ::testing::Test {
protected:
    // GoogleTest finds this hook by its exact name and runs it once for the suite, not once per
    // test. A misspelt name would still compile but leave the store unfilled.
    static void SetUpTestSuite() { fill_element_store(); }
};

// The atoms of a one-part formula by symbol.
std::map<std::string, double> atoms_of(const material::Part& part)
{
    // Isotopes keep keys of their own because the key is the nuclide's symbol: "Li[6]" and "Li[7]"
    // are not added together, and deuterium counts as "D", not "H".
    std::map<std::string, double> atoms;
    // Adding rather than assigning makes the result the same whether a repeated symbol comes as
    // one entry or several: HOH must give H 2 either way.
    for (const material::ElementCount& e : part.elements)
        atoms[std::string(material::symbol_of(e.nuclide))] += e.count;
    return atoms;
}

// Parses first, then folds the single part. A failed parse is recorded here; a mixture is not, and
// shows only as an empty map that differs from the expected atoms.
std::map<std::string, double> atoms_of(std::string_view text)
{
    auto parsed = parse_formula(text);
    // EXPECT, not ASSERT, since GoogleTest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(parsed.ok()) << text << ": " << (parsed.ok() ? "" : parsed.error().text());
    if (!parsed.ok() || parsed->parts.size() != 1)
        return {};
    return atoms_of(parsed->parts[0]);
}

} // namespace

TEST_F(Formula, ReadsCountsBracketsAndSymbols)
{
    // Counts multiply through brackets and then add up: in Ca10(PO4)6(OH)2 oxygen is 4 × 6 + 2 =
    // 26. A number in square brackets right after a symbol is a mass number, while square brackets
    // around symbols group like round ones, so B[10]4C holds four B[10].
    struct Case {
        const char* text;
        std::map<std::string, double> atoms;
    } cases[] = {
        {"H2O", {{"H", 2}, {"O", 1}}},
        {"H₂O", {{"H", 2}, {"O", 1}}},
        {"C₁₂H₂₂O₁₁", {{"C", 12}, {"H", 22}, {"O", 11}}},
        {"Ca10(PO4)6(OH)2", {{"Ca", 10}, {"P", 6}, {"O", 26}, {"H", 2}}},
        {"K4[Fe(CN)6]", {{"K", 4}, {"Fe", 1}, {"C", 6}, {"N", 6}}},
        {"( H2O )2", {{"H", 4}, {"O", 2}}},
        {"Fe0.95O", {{"Fe", 0.95}, {"O", 1}}},
        {"La0.7Sr0.3MnO3", {{"La", 0.7}, {"Sr", 0.3}, {"Mn", 1}, {"O", 3}}},
        {"Fe.5", {{"Fe", 0.5}}},
        {"HOH", {{"H", 2}, {"O", 1}}},
        {"Co", {{"Co", 1}}},
        {"CO", {{"C", 1}, {"O", 1}}},
        {"D2O", {{"D", 2}, {"O", 1}}},
        {"H2O*D2O", {{"H", 2}, {"O", 2}, {"D", 2}}},
        // A '.' right before H2O after a count is the hydrate's dot (with a
        // warning), never O4.5; elsewhere it stays a decimal point.
        {"CuSO4.5H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}},
        {"CaSO4.0.5H2O", {{"Ca", 1}, {"S", 1}, {"O", 4.5}, {"H", 1}}},
        {"YBa2Cu3O6.95", {{"Y", 1}, {"Ba", 2}, {"Cu", 3}, {"O", 6.95}}},
        {"T2O", {{"T", 2}, {"O", 1}}},
        {"Li[6]F", {{"Li[6]", 1}, {"F", 1}}},
        {"⁶LiF", {{"Li[6]", 1}, {"F", 1}}},
        {"B[10]4C", {{"B[10]", 4}, {"C", 1}}},
        {"H[2]2O", {{"D", 2}, {"O", 1}}},
        {"²H2O", {{"D", 2}, {"O", 1}}},
        {"H[3]", {{"T", 1}}},
        {"Li[6]0.95Li[7]0.05F", {{"Li[6]", 0.95}, {"Li[7]", 0.05}, {"F", 1}}},
        {"(Li[6]F)2", {{"Li[6]", 2}, {"F", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The maps compare exactly, with no tolerance, and a missing or extra symbol fails as
        // surely as a wrong count.
        EXPECT_EQ(atoms_of(c.text), c.atoms);
    }
}

TEST_F(Formula, SymbolsAreTheStoresWithDeuteriumAndBothSpellingsOf103)
{
    for (int z = material::FIRST_ELEMENT; z <= material::LAST_ELEMENT; ++z) {
        auto parsed = parse_formula(material::symbol_of({z, 0}));
        // Fatal, because the next lines index into the result.
        ASSERT_TRUE(parsed.ok()) << z;
        ASSERT_EQ(parsed->parts[0].elements.size(), 1u);
        EXPECT_EQ(parsed->parts[0].elements[0].nuclide, (Nuclide {z, 0}));
    }
    EXPECT_EQ(parse_formula("Lr")->parts[0].elements[0].nuclide, (Nuclide {103, 0}));
    // The loop tries just the one spelling symbol_of gives for each element, and only mass number
    // 0, so the second spelling and deuterium need lines of their own.
    EXPECT_EQ(parse_formula("Lw")->parts[0].elements[0].nuclide, (Nuclide {103, 0}));
    EXPECT_EQ(parse_formula("D")->parts[0].elements[0].nuclide, DEUTERIUM);
}

// Every way of writing the hydrate's dot, with and without blanks, reads as
// the same atoms as the formula written out.
TEST_F(Formula, HydrateSpellingsAgree)
{
    // The hydrate written out: O is 4 + 5 = 9 and H is 5 × 2 = 10.
    const auto expected = atoms_of("CuSO9H10");
    for (const char* text : {"CuSO4·5H2O",
             "CuSO4*5H2O",
             "CuSO4 5H2O",
             "CuSO4+5H2O",
             "CuSO4•5H2O",
             "CuSO4⋅5H2O",
             "CuSO4∙5H2O",
             "CuSO4・5H2O",
             "CuSO4\u00A05H2O",
             "CuSO4 · 5 H2O",
             "CuSO4\t*\t5H2O",
             "CuSO₄·5H₂O",
             "CuSO4·5(H2O)",
             "CuSO4·H2O·4H2O"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(atoms_of(text), expected);
    }
}

TEST_F(Formula, ReadsMixturesWithTheirSharesAndDensities)
{
    // An empty percentage is a part written without one: the parser leaves it empty and does not
    // fill in the remainder, so the D2O after 30%vol is not 70. An empty density likewise means
    // none was written.
    struct Case {
        const char* text;
        material::Share share;
        std::vector<std::optional<double>> percents;
        std::vector<std::optional<double>> densities;
    } cases[] = {
        {"30%vol H2O@0.99705 // D2O@1.1044", material::Share::volume, {30, std::nullopt}, {0.99705, 1.1044}},
        {"30 vol% H2O @ 1 //D2O@1.1", material::Share::volume, {30, std::nullopt}, {1, 1.1}},
        {"30 % vol H2O@1// 70%vol D2O@1.1", material::Share::volume, {30, 70}, {1, 1.1}},
        {"20%wt NaCl // H2O", material::Share::mass, {20, std::nullopt}, {std::nullopt, std::nullopt}},
        {"10mol% Gd // 5%mol Fe // Ni",
            material::Share::mole,
            {10, 5, std::nullopt},
            {std::nullopt, std::nullopt, std::nullopt}},
        {"100%wt SiO2@2.2", material::Share::mass, {100}, {2.2}},
        {"SiO2 @2.2", material::Share::none, {std::nullopt}, {2.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = parse_formula(c.text);
        // The streamed text is evaluated only when the assertion fails, so error() is not called
        // on a good parse.
        ASSERT_TRUE(parsed.ok()) << parsed.error().text();
        EXPECT_EQ(parsed->share, c.share);
        ASSERT_EQ(parsed->parts.size(), c.percents.size());
        // One bound serves both lists, so each case needs as many densities as percentages.
        for (std::size_t k = 0; k < c.percents.size(); ++k) {
            EXPECT_EQ(parsed->parts[k].percent, c.percents[k]) << "part " << k + 1;
            EXPECT_EQ(parsed->parts[k].density, c.densities[k]) << "part " << k + 1;
        }
    }
}

TEST_F(Formula, TheFirstFaultIsReportedWithItsColumnInCharacters)
{
    // One character over the limit and otherwise valid, so length is the only fault; the expected
    // column is the first character too many.
    const std::string too_long(material::MAX_INPUT_CHARACTERS + 1, 'H');
    const std::string deepest
        = std::string(material::MAX_NESTING + 1, '(') + "H" + std::string(material::MAX_NESTING + 1, ')');
    // Columns count from 1, and a fault at the end of the text lies one past it: "H2." gives 4. An
    // unclosed bracket is reported where it opens, a wrong closing one where it stands. In
    // ((H1000)1000)10000 each count is allowed alone and 1000 × 1000 passes, but the last factor
    // makes 10^10, so column 14 is that factor's.
    struct Case {
        std::string text;
        std::size_t column;
        const char* says;
    } cases[] = {
        {"H2Xx", 3, "unknown symbol 'Xx'"},
        {"Q", 1, "unknown symbol 'Q'"},
        {"h2o", 1, "capital letter"},
        {"H₂O·Xx", 5, "unknown symbol 'Xx'"}, // ₂ and · are one column each, not two or three bytes
        {"(H2O", 1, "unbalanced bracket"},
        {"H2O)", 4, "unbalanced bracket"},
        {"(H2O]", 5, "unbalanced bracket"},
        {"[(H2O]", 6, "unbalanced bracket"},
        {"()", 1, "empty brackets"},
        {"", 1, "empty"},
        {"   ", 4, "empty"},
        {"@2", 1, "empty"},
        {"H2O // ", 8, "missing"},
        {"30%vol // D2O@1", 8, "formula is missing"},
        {"30% H2O // D2O", 3, "without its kind"},
        {"30%vo H2O // D2O", 3, "without its kind"},
        {"H2O // D2O", 1, "no percentage"},
        {"50%wt H2O // 50%wt D2O // C", 14, "add up to 100"},
        {"30%wt H2O // 60%wt D2O", 14, "not 100"},
        {"50%mol H2O", 1, "not 100"},
        {"0%wt H2O // D2O", 1, "greater than 0"},
        {"150%wt H2O // D2O", 1, "more than 100"},
        {"30%vol H2O@1 // 20%wt D2O@1 // C", 19, "one kind"},
        {"30%vol NaCl // D2O@1.1", 1, "needs its density"},
        {"30%vol H2O@1 // NaCl", 17, "needs its density"},
        {"H0", 2, "greater than 0"},
        {"H0.0O", 2, "greater than 0"},
        {"0H2O", 1, "greater than 0"},
        {"H-2", 2, "'-'"},
        {"H2000000", 2, "out of range"},
        {"H0.0000001", 2, "out of range"},
        {"H1" + std::string(400, '0'), 2, "out of range"},
        {"((H1000)1000)10000", 14, "multiply"},
        {"H2.", 4, "digit must follow"},
        {"H2O 5", 5, "counts nothing"},
        {"H2O@0", 5, "greater than 0"},
        {"H2O@-1", 5, "negative"},
        {"H2O@inf", 5, "not a finite number"},
        {"H2O@NaN", 5, "not a finite number"},
        {"H2O@5000", 5, "out of range"},
        {"H2O@", 5, "needs a density"},
        {"H2O/D2O", 4, "//"},
        {"H2O#", 4, "unexpected '#'"},
        {"SiO2@2,2", 7, "a decimal comma: write a point, 2.2"},
        {"H2O@0.99,5", 9, "unexpected ','"}, // a point already: no decimal comma
        {"H2O@1,05", 6, "write a point, 1.05"},
        {"Fe0,95O", 4, "write a point, 0.95"},
        {"30%vol H2O@0,99705 // D2O@1.1044", 13, "write a point, 0.99705"},
        {"H2O,", 4, "unexpected ','"},
        {"H2O\n", 4, "U+000A"},
        {"H\xff", 2, "not UTF-8"},
        {"H\xc3", 2, "not UTF-8"},
        {"H\xc0\xafO", 2, "not UTF-8"}, // an overlong '/'
        {deepest, material::MAX_NESTING + 1, "nested deeper"},
        {too_long, material::MAX_INPUT_CHARACTERS + 1, "longer than"},
    };
    for (const Case& c : cases) {
        // Keeps the cases of hundreds of characters readable in a failure's trace.
        SCOPED_TRACE(c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text);
        auto parsed = parse_formula(c.text);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error().column, c.column) << parsed.error().message;
        EXPECT_NE(parsed.error().message.find(c.says), std::string::npos) << parsed.error().message;
        // Messages stay on one line even when the input holds a line break, which is why that case
        // expects U+000A.
        EXPECT_EQ(parsed.error().message.find('\n'), std::string::npos);
    }
    // A decimal comma's fix is the number to write.
    auto comma = parse_formula("SiO2@2,2");
    ASSERT_FALSE(comma.ok());
    EXPECT_EQ(comma.error().fix, "2.2");
}

// Right at each limit the input is still read.
TEST_F(Formula, TheLimitsThemselvesAreAccepted)
{
    const std::string longest(material::MAX_INPUT_CHARACTERS, 'H');
    const std::string deepest = std::string(material::MAX_NESTING, '(') + "H" + std::string(material::MAX_NESTING, ')');
    // Partners of the refused cases above: H1000000 is read where H2000000 is not, and
    // (H1000)1000000 reaches 10^9 where 10^10 is refused.
    for (const std::string& text : {longest,
             deepest,
             std::string("H1000000"),
             std::string("H0.000001"),
             std::string("(H1000)1000000"),
             std::string("H2O@0.000001"),
             std::string("H2O@1000")}) {
        SCOPED_TRACE(text.substr(0, 40));
        auto parsed = parse_formula(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error().text();
    }
    // Each H adds 1, so the sum shows that the text was read to its end and not cut short.
    EXPECT_EQ(atoms_of(longest).at("H"), static_cast<double>(material::MAX_INPUT_CHARACTERS));
}
