/*
 * Checks the element store field by field, from symbols and names through grid cells, electron
 * configurations, weights and densities to neutron and X-ray values. The shared fixture fills the
 * store once, and the tests then only read it through accessors that take the atomic number, so
 * they can run in any order. Most sweep a range of Z for a rule that must hold throughout and pin
 * a few exact values beside it. Exceptions to a rule are listed by Z and mostly checked in both
 * directions, so a changed table entry fails whether it breaks the rule or leaves the list.
 * Configurations are parsed and their electrons counted, and the X-ray tests reach four accessors
 * through one enum.
 */
#include "data/element_names.h"
#include "data/fill_units.h"
#include "data/tabula_mod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace tabula_mod;

namespace {

// The last ordinary element. Slots after it are blank up to DEUTERIUM_SLOT, which holds deuterium
// and is tested separately because these sweeps stop here.
constexpr int last_element = 103;

class ElementData : public ::testing::Test {
protected:
    // googletest runs this once before the suite's first test, not before each one, so a test that
    // wrote to the store would change what later tests read.
    static void SetUpTestSuite() { fill_element_store(); }
};

bool is_upper(char c)
{
    // The cast matters for accented bytes: where char is signed, 0xC9 is negative, and passing a
    // negative value other than EOF to isupper is undefined.
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool is_lower(char c)
{
    return std::islower(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// ---- Symbols and names ----

TEST_F(ElementData, SymbolsAreUniqueAndWellFormed)
{
    // The set holds views, not copies, so the bytes behind each symbol must stay in place until
    // the loop ends.
    std::set<std::string_view> seen;
    for (int z = 1; z <= last_element; ++z) {
        SCOPED_TRACE(z);
        std::string_view s = symbol(z).trimmed().bytes();
        // An assertion rather than an expectation, because s[0] is read next and an empty symbol
        // has none.
        ASSERT_TRUE(s.size() == 1 || s.size() == 2) << '"' << s << '"';
        EXPECT_TRUE(is_upper(s[0])) << s;
        if (s.size() == 2) {
            EXPECT_TRUE(is_lower(s[1])) << s;
        }
        EXPECT_TRUE(seen.insert(s).second) << "symbol used twice: " << s;
    }
    // The untrimmed field is 16 bytes, filled up with blanks: one letter and 15 blanks for
    // hydrogen.
    EXPECT_EQ(symbol(1).view().bytes(), "H" + std::string(15, ' '));
}

TEST_F(ElementData, NamesAreUniqueCapitalisedAndFitTheirField)
{
    std::set<std::string_view> seen;
    for (int z = 1; z <= last_element; ++z) {
        SCOPED_TRACE(z);
        std::string_view n = name(z).trimmed().bytes();
        ASSERT_FALSE(n.empty());
        // "(Lawrencium)" with its parentheses takes exactly these 12 characters.
        EXPECT_LE(n.size(), 12u);
        // The name of Z 103 opens with a parenthesis, so the capital is not its first character.
        if (z != last_element) {
            EXPECT_TRUE(is_upper(n[0])) << n;
        }
        EXPECT_EQ(n.find(' '), std::string_view::npos) << n;
        EXPECT_TRUE(seen.insert(n).second) << "name used twice: " << n;
    }
}

TEST_F(ElementData, NamesKeepTheirShippedSpellings)
{
    struct Case {
        int z;
        std::string_view symbol;
        std::string_view name;
    };
    // These spellings are pinned as the store has them, so correcting one in the table fails here.
    // The English spellings come from english_name() instead.
    const Case cases[] = {
        {1, "H", "Hydrogene"},
        {69, "Tm", "Thullium"},
        {74, "W", "Tungtene"},
        {85, "At", "Astate"},
        {89, "Ac", "Actinum"},
        {103, "Lw", "(Lawrencium)"},
        {DEUTERIUM_SLOT, "D", "Deuterium"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_EQ(symbol(c.z).trimmed().bytes(), c.symbol);
        EXPECT_EQ(name(c.z).trimmed().bytes(), c.name);
    }
}

// The English names: one for every element, capitalised plain letters, no
// two alike, and none that is another element's name in the store, so that
// a name never names two elements.
TEST_F(ElementData, EnglishNamesOnePerElementAndNoneNamesAnother)
{
    // Owned strings here, unlike the views above, so that a folded name outlives the statement
    // that makes it.
    std::set<std::string> seen;
    for (int z = 1; z <= last_element; ++z) {
        SCOPED_TRACE(z);
        const std::string_view n = english_name(z);
        ASSERT_GE(n.size(), 3u);
        EXPECT_TRUE(is_upper(n[0])) << n;
        EXPECT_TRUE(std::all_of(n.begin() + 1, n.end(), is_lower)) << n;
        // Folding first makes two names that differ only in case or accents count as the same
        // name.
        EXPECT_TRUE(seen.insert(folded_name(AnsiView::ascii(n))).second) << "used twice: " << n;
        EXPECT_TRUE(names_element(n, z));
        // Each pair is tried both ways: the English name of z must not find another element, and
        // another element's store name must not find z.
        for (int other = 1; other <= last_element; ++other)
            if (other != z) {
                EXPECT_FALSE(names_element(n, other)) << n << " names " << other;
                EXPECT_FALSE(names_element(name(other).trimmed(), z))
                    << name(other).trimmed().bytes() << " names " << z;
            }
    }
    // Just outside 1 to 103 on either side the lookup gives an empty name.
    EXPECT_EQ(english_name(0), "");
    EXPECT_EQ(english_name(104), "");
    // A few as IUPAC writes them, against the French of the store.
    EXPECT_EQ(english_name(1), "Hydrogen");
    EXPECT_EQ(english_name(13), "Aluminium");
    EXPECT_EQ(english_name(16), "Sulfur");
    EXPECT_EQ(english_name(55), "Caesium");
    EXPECT_EQ(english_name(74), "Tungsten");
    EXPECT_EQ(english_name(79), "Gold");
    EXPECT_EQ(english_name(103), "Lawrencium");
}

TEST_F(ElementData, NamesMatchInAnyCaseWithOrWithoutAccents)
{
    // A name comes in UTF-8 from the command line, in code page 1252 from the table.
    enum class NameText { latin1, utf8 };
    // Some literals below are split in two because a hex escape swallows every hex digit after it:
    // "\xDFe" would be read as a single escape, not as ß followed by e.
    struct Case {
        std::string_view text;
        NameText encoding;
        std::string_view folded;
    } folds[] = {
        {"Hydrog\xC3\xA8ne", NameText::utf8, "hydrogene"},
        {"Hydrog\xE8ne", NameText::latin1, "hydrogene"},
        {"\xC3\x89TAIN", NameText::utf8, "etain"},
        {"\xC5\x92uf", NameText::utf8, "oeuf"}, // the ligature Œ, two letters
        {"\x8Cuf", NameText::latin1, "oeuf"},
        {"Stra\xDF"
         "e",
            NameText::latin1,
            "strasse"},
        {"\xC3\xBF\xC3\xB8", NameText::utf8, "yo"},
        {"a\xD7"
         "b",
            NameText::latin1,
            "a\xD7"
            "b"}, // × is no letter
        {"\xE2\x82\x82", NameText::utf8, "\xE2\x82\x82"}, // three bytes stay as they are
        {"\xC3", NameText::utf8, "\xC3"}, // a cut sequence too
        {"", NameText::utf8, ""},
    };
    for (const Case& c : folds) {
        SCOPED_TRACE(c.text);
        // The argument's type selects the decoding. The bytes C3 89 are one letter, É, as UTF-8
        // but two characters in code page 1252, so the encoding has to travel with the text.
        EXPECT_EQ(
            c.encoding == NameText::latin1 ? folded_name(AnsiView::from_bytes(c.text)) : folded_name(c.text), c.folded);
    }

    struct Named {
        std::string_view name;
        int z;
    } names[] = {
        {"tungsten", 74},
        {"TUNGSTEN", 74},
        {"Tungtene", 74}, // the store's spelling
        {"hydrogen", 1},
        {"hydrog\xC3\xA8ne", 1}, // the French, accented
        {"H\xC3\xA9LIUM", 2},
        {"\xC3\xA9tain", 50},
        {"aluminum", 13}, // spellings IUPAC also accepts
        {"sulphur", 16},
        {"cesium", 55},
        {"lawrencium", 103},
        {"(Lawrencium)", 103},
        {"deuterium", DEUTERIUM_SLOT},
    };
    for (const Named& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_TRUE(names_element(n.name, n.z));
    }
    // Near misses for tungsten and iron: a letter short, a letter long, a trailing blank, and the
    // bare symbols. A match needs the whole name, and a symbol is not a name.
    for (std::string_view no : {"", "tungste", "tungstens", "iron ", "Fe", "W"})
        EXPECT_FALSE(names_element(no, 74) || names_element(no, 26)) << no;

    // Either name may supply the prefix: "tungs" fits only Tungsten and "tungt" only the store's
    // Tungtene.
    EXPECT_TRUE(name_starts_with(74, "tungs"));
    EXPECT_TRUE(name_starts_with(74, "tungt"));
    EXPECT_TRUE(name_starts_with(2, AnsiView::from_bytes("h\xE9l")));
    // An empty prefix matches nothing, unlike the usual rule for strings, so empty input does not
    // select every element.
    EXPECT_FALSE(name_starts_with(74, ""));
    EXPECT_FALSE(name_starts_with(74, "ungsten"));
}

TEST_F(ElementData, SlotsWithoutAnElementHaveNoSymbolOrName)
{
    const std::string blank(16, ' ');
    for (int z = last_element + 1; z < DEUTERIUM_SLOT; ++z) {
        SCOPED_TRACE(z);
        // The view is compared untrimmed, so the slot must hold 16 real blanks and not zero bytes.
        EXPECT_EQ(symbol(z).view().bytes(), blank);
        EXPECT_EQ(name(z).view().bytes(), blank);
    }
}

// ---- Grid positions ----

TEST_F(ElementData, EveryElementHasItsOwnCellInTheTableShape)
{
    // cell[row][col] holds the Z placed there, 0 for an empty cell.
    std::array<std::array<int, 19>, 10> cell {};
    for (int z = 1; z <= last_element; ++z) {
        SCOPED_TRACE(z);
        const int col = grid_col(z);
        const int row = grid_row(z);
        // Both ranges are asserted because the values index the array below. Its sizes, 10 and 19,
        // leave index 0 unused so that rows and columns count from 1.
        ASSERT_TRUE(col >= 1 && col <= 18) << col;
        ASSERT_TRUE(row >= 1 && row <= 9) << row;
        EXPECT_EQ(cell[row][col], 0) << "cell shared with Z " << cell[row][col];
        cell[row][col] = z;
    }

    // Expands runs with both ends included: {{1, 2}, {13, 18}} becomes 1, 2, 13, 14, 15, 16, 17,
    // 18.
    auto columns = [](std::initializer_list<std::pair<int, int>> runs) {
        std::vector<int> cols;
        for (auto [first, last] : runs)
            for (int c = first; c <= last; ++c)
                cols.push_back(c);
        return cols;
    };
    struct Case {
        int row;
        std::vector<int> occupied;
    };
    // The runs add up to 2 + 8 + 8 + 18 + 18 + 18 + 3 + 14 + 14 = 103 cells, one for each element.
    const Case cases[] = {
        {1, columns({{1, 1}, {18, 18}})},
        {2, columns({{1, 2}, {13, 18}})},
        {3, columns({{1, 2}, {13, 18}})},
        {4, columns({{1, 18}})},
        {5, columns({{1, 18}})},
        {6, columns({{1, 18}})},
        {7, columns({{1, 3}})},
        {8, columns({{5, 18}})},
        {9, columns({{5, 18}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<int> occupied;
        int previous_z = 0;
        for (int col = 1; col <= 18; ++col) {
            if (cell[c.row][col] == 0)
                continue;
            occupied.push_back(col);
            // Only growth is required, not steps of one, so a row may skip the elements that are
            // placed in another row.
            EXPECT_GT(cell[c.row][col], previous_z) << "Z must grow from left to right, column " << col;
            previous_z = cell[c.row][col];
        }
        EXPECT_EQ(occupied, c.occupied);
    }
}

TEST_F(ElementData, CellPointsOfTheCornerElements)
{
    // The products land one float step off the decimals (18 * 0.05f is not
    // 0.9f), so compare to within a few steps.
    EXPECT_FLOAT_EQ(static_cast<float>(grid_col(2)) * col_pitch, 0.9f);
    EXPECT_FLOAT_EQ(static_cast<float>(grid_row(2)) * row_pitch, 0.1f);
    // Z 103 sits in the bottom right cell, column 18 of row 9: 18 * 0.05 and 9 * 0.1 both come to
    // 0.9.
    EXPECT_FLOAT_EQ(static_cast<float>(grid_col(103)) * col_pitch, 0.9f);
    EXPECT_FLOAT_EQ(static_cast<float>(grid_row(103)) * row_pitch, 0.9f);
}

// ---- Electron configurations ----

namespace {

struct Core {
    std::string_view symbol;
    int electrons;
};

// The noble gas whose configuration opens the text of Z, or an empty symbol
// for Z 1 to 10, which list every subshell.
Core core_of(int z)
{
    if (z <= 10)
        return {"", 0};
    // The upper bounds are inclusive, so a noble gas opens with the gas before it: argon, Z 18, is
    // written from Ne, and Z 86 from Xe.
    if (z <= 18)
        return {"Ne", 10};
    if (z <= 36)
        return {"Ar", 18};
    if (z <= 54)
        return {"Kr", 36};
    if (z <= 86)
        return {"Xe", 54};
    return {"Rn", 86};
}

// The terms are views into the caller's text, which must outlive them. Text without a separator
// comes back as one term, so the result is never empty and front() may be called on it.
std::vector<std::string_view> split_terms(std::string_view text)
{
    std::vector<std::string_view> terms;
    for (std::size_t at = text.find(" + "); at != std::string_view::npos; at = text.find(" + ")) {
        terms.push_back(text.substr(0, at));
        text.remove_prefix(at + 3);
    }
    terms.push_back(text);
    return terms;
}

// Checks the notation of one configuration and returns its electron count,
// core included; reports every malformed term as a test failure.
int count_electrons(int z, std::string_view text)
{
    const Core core = core_of(z);
    std::vector<std::string_view> terms = split_terms(text);
    // For Z 86, "Xe + 4f14 + 5d10 + 6s2 + 6p6" counts 54 from the core, then 14 + 10 + 2 + 6,
    // which makes 86.
    int electrons = 0;
    std::size_t first = 0;
    if (!core.symbol.empty()) {
        EXPECT_EQ(terms.front(), core.symbol);
        electrons = core.electrons;
        first = 1;
    }
    int previous_rank = -1;
    for (std::size_t i = first; i < terms.size(); ++i) {
        std::string_view term = terms[i];
        SCOPED_TRACE(std::string(term));
        // The length test comes first, so term[0] and term[1] exist and at least one character is
        // left for the count; std::stoi would throw on an empty string.
        if (term.size() < 3 || term[0] < '1' || term[0] > '7') {
            ADD_FAILURE() << "malformed term";
            continue;
        }
        const int n = term[0] - '0';
        // The letters stand in the order the terms take after a core, so a letter's position
        // serves both as its rank and as the index into the table of l below.
        const std::string_view letters = "fdsp";
        const std::size_t rank = letters.find(term[1]);
        const std::string_view count = term.substr(2);
        // An unknown letter gives npos, which must be caught here before it is used as an array
        // index.
        if (rank == std::string_view::npos
            || !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            ADD_FAILURE() << "malformed term";
            continue;
        }
        // For 4f14 the rank is 0 and l is 3, so n must be at least 4 and the subshell holds at
        // most 2 * (2 * 3 + 1) = 14 electrons.
        const int l = std::array {3, 2, 0, 1}[rank];
        const int electrons_here = std::stoi(std::string(count));
        EXPECT_GT(n, l) << "no such subshell";
        EXPECT_LE(electrons_here, 2 * (2 * l + 1)) << "more electrons than the subshell holds";
        // Without a core the shells follow one another and s comes round again after p, so the
        // order is checked only after a core. The strict comparison also rejects a letter used
        // twice.
        if (!core.symbol.empty()) {
            EXPECT_GT(static_cast<int>(rank), previous_rank) << "terms after the core go f, d, s, p";
            previous_rank = static_cast<int>(rank);
        }
        electrons += electrons_here;
    }
    return electrons;
}

} // namespace

TEST_F(ElementData, ConfigurationsFollowTheNotationAndHoldZElectrons)
{
    // Copper's text has always had two blanks before its last term; it is the
    // one text the notation does not describe.
    const std::string_view copper = "Ar + 3d9 +  4s2";
    // The text has 15 characters, and 17 blanks fill the field of 32.
    EXPECT_EQ(config(29).view().bytes(), std::string(copper) + std::string(17, ' '));

    for (int z = 1; z <= 96; ++z) {
        SCOPED_TRACE(z);
        // A copy, because copper's text is edited below and the parser's views need a string that
        // stays alive.
        std::string text(config(z).trimmed().bytes());
        ASSERT_FALSE(text.empty());
        // Splitting at " + " would leave a term with a leading blank, which the parser rejects as
        // malformed. With one blank removed the count is 18 + 9 + 2 = 29.
        if (z == 29)
            text.replace(text.find("+  "), 3, "+ ");
        EXPECT_EQ(count_electrons(z, text), z) << text;
    }
}

TEST_F(ElementData, ConfigurationsFitTheirFieldAndStopAfterCurium)
{
    std::size_t longest = 0;
    std::vector<int> longest_at;
    for (int z = 1; z <= 96; ++z) {
        const std::size_t size = config(z).trimmed().size();
        // A longer text clears the list and an equal one joins it, so the list ends with every Z
        // that shares the greatest length.
        if (size > longest)
            longest_at.clear();
        if (size >= longest) {
            longest = size;
            longest_at.push_back(z);
        }
    }
    EXPECT_EQ(longest, 28u);
    EXPECT_EQ(longest_at, (std::vector<int> {81, 82, 83, 84, 85, 86}));
    EXPECT_EQ(config(86).view().bytes(), "Xe + 4f14 + 5d10 + 6s2 + 6p6    ");

    // Deuterium has hydrogen's configuration, as the two differ only in the nucleus.
    EXPECT_EQ(config(DEUTERIUM_SLOT), config(1));
    for (int z = 97; z <= last_element; ++z)
        EXPECT_EQ(config(z).view().bytes(), std::string(32, ' ')) << z;
}

// ---- Atomic weights and densities ----

TEST_F(ElementData, WeightAndDensityAnchors)
{
    // Exact comparison works because both sides are the same decimal rounded to float. Without the
    // f suffix the literal would be a double and would not match.
    EXPECT_EQ(weight(1), 1.0079f);
    EXPECT_EQ(density(1), 0.0899f);
    EXPECT_EQ(density(85), 0.0f);
    EXPECT_EQ(density(87), 0.0f);
    EXPECT_EQ(weight(103), 260.0f);
    // The D2O density of molecules worked by hand in the contrast curve tests rests on this weight
    // for D.
    EXPECT_EQ(weight(DEUTERIUM_SLOT), 2.0158f);
    EXPECT_EQ(density(96), 13.511f);
}

TEST_F(ElementData, DensityIsKnownUpToCuriumExceptAstatineAndFrancium)
{
    for (int z = 1; z <= 96; ++z) {
        SCOPED_TRACE(z);
        if (z == 85 || z == 87)
            EXPECT_EQ(density(z), 0.0f);
        else
            EXPECT_GT(density(z), 0.0f);
    }
    // Zero stands for an unknown density, in the deuterium slot too.
    for (int z : {97, 98, 99, 100, 101, 102, 103, DEUTERIUM_SLOT})
        EXPECT_EQ(density(z), 0.0f) << z;
}

TEST_F(ElementData, WeightGrowsWithZExceptKnownInversions)
{
    // The heavier neighbour comes first in these pairs: Ar/K, Co/Ni, Te/I,
    // Th/Pa, U/Np and Pu/Am. Cm and Bk share the mass number 247.
    const std::set<int> falls_after {18, 27, 52, 90, 92, 94};
    const int same_as_next = 96;
    for (int z = 1; z <= last_element; ++z)
        EXPECT_GT(weight(z), 0.0f) << z;
    // Stops one short of the last element because each step reads the weight of z + 1. A listed
    // inversion that disappears fails just as a new one does.
    for (int z = 1; z < last_element; ++z) {
        SCOPED_TRACE(z);
        if (falls_after.contains(z))
            EXPECT_LT(weight(z + 1), weight(z));
        else if (z == same_as_next)
            EXPECT_EQ(weight(z + 1), weight(z));
        else
            EXPECT_GT(weight(z + 1), weight(z));
    }
}

// ---- Neutron scattering ----

namespace {

bool neutron_data_written(int z)
{
    // For these Z a zero does not mean a measured zero, so the test of exact zeros leaves them
    // out.
    return !(z == 84 || z == 85 || z == 86 || z == 87 || z == 89);
}

} // namespace

TEST_F(ElementData, NeutronSignsAndExactZeros)
{
    const std::set<int> negative_b {1, 3, 22, 23, 25}; // H, Li, Ti, V, Mn
    const std::set<int> no_incoherent {2, 8, 51, 54, 58, 64, 77, 88, 90, 94, 96}; // He O Sb Xe Ce Gd Ir Ra Th Pu Cm
    for (int z = 1; z <= DEUTERIUM_SLOT; ++z) {
        SCOPED_TRACE(z);
        // Compares two truth values, so a listed element that is not negative fails as well as an
        // unlisted one that is. Blank slots hold 0 and pass as not negative.
        EXPECT_EQ(b_coh(z) < 0.0f, negative_b.contains(z));
        EXPECT_GE(sigma_inc(z), 0.0f);
        EXPECT_GE(sigma_abs(z), 0.0f);
        if (z <= 96 && neutron_data_written(z)) {
            EXPECT_EQ(sigma_inc(z) == 0.0f, no_incoherent.contains(z));
        }
    }
}

TEST_F(ElementData, NeutronSlotsAfterCuriumAreZeroAndDeuteriumHasItsValues)
{
    for (int z = 97; z < DEUTERIUM_SLOT; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(b_coh(z), 0.0f);
        EXPECT_EQ(sigma_inc(z), 0.0f);
        EXPECT_EQ(sigma_abs(z), 0.0f);
    }
    EXPECT_EQ(b_coh(DEUTERIUM_SLOT), 0.6671f);
    EXPECT_EQ(sigma_inc(DEUTERIUM_SLOT), 2.05f);
    EXPECT_EQ(sigma_abs(DEUTERIUM_SLOT), 0.00052f);

    // Scattering lengths are stored in units of 10 fm: -0.3739 here is the -3.739 fm used for H in
    // the contrast curve tests.
    EXPECT_EQ(b_coh(1), -0.3739f);
    EXPECT_EQ(sigma_inc(1), 80.26f);
    EXPECT_EQ(sigma_abs(1), 0.3326f);
}

TEST_F(ElementData, GadoliniumAbsorptionIsTheLargestNeutronValue)
{
    EXPECT_EQ(sigma_abs(64), 49700.0f);
    for (int z = 1; z <= DEUTERIUM_SLOT; ++z) {
        SCOPED_TRACE(z);
        // Lengths and cross-sections are compared as bare numbers, whatever their units; the
        // absolute value keeps a large negative length from passing unnoticed.
        EXPECT_LT(std::abs(b_coh(z)), sigma_abs(64));
        EXPECT_LT(sigma_inc(z), sigma_abs(64));
        if (z != 64) {
            EXPECT_LT(sigma_abs(z), sigma_abs(64));
        }
    }
}

// ---- X-ray attenuation ----

namespace {

enum class Xray { mu_cu, mu_mo, sigma_cu, sigma_mo };

float xray(Xray field, int z)
{
    switch (field) {
    case Xray::mu_cu:
        return mu_cu(z);
    case Xray::mu_mo:
        return mu_mo(z);
    case Xray::sigma_cu:
        return sigma_cu(z);
    case Xray::sigma_mo:
        return sigma_mo(z);
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
    // when a new enumerator has no case.
    return 0.0f;
}

// The sweeps run over this list, so a field added to the enum is not tested until it is added here
// as well.
constexpr std::array all_xray_fields {Xray::mu_cu, Xray::mu_mo, Xray::sigma_cu, Xray::sigma_mo};

} // namespace

TEST_F(ElementData, XrayValuesArePositiveUpToCaliforniumThenMissing)
{
    for (Xray field : all_xray_fields) {
        SCOPED_TRACE(static_cast<int>(field));
        for (int z = 1; z <= 98; ++z)
            EXPECT_GT(xray(field, z), 0.0f) << z;
        // A missing X-ray value is -1, unlike density, where it is 0.
        for (int z = 99; z <= last_element; ++z)
            EXPECT_EQ(xray(field, z), -1.0f) << z;
    }
}

TEST_F(ElementData, XrayFallsAtAbsorptionEdges)
{
    // Each value drops by more than a third from one element to the next.
    struct Case {
        Xray field;
        int z;
    };
    // Each z is the last element before the drop: 27 compares Z 27 with Z 28.
    const Case cases[] = {
        {Xray::mu_cu, 27},
        {Xray::sigma_cu, 27},
        {Xray::mu_cu, 66},
        {Xray::sigma_cu, 66},
        {Xray::mu_mo, 39},
        {Xray::sigma_mo, 39},
        {Xray::mu_mo, 92},
        {Xray::sigma_mo, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SCOPED_TRACE(static_cast<int>(c.field));
        // Written without division: 3 * next < 2 * current means next is below two thirds of
        // current, so after 300 the next value must be under 200.
        EXPECT_LT(3.0f * xray(c.field, c.z + 1), 2.0f * xray(c.field, c.z));
    }
}

TEST_F(ElementData, XrayExtremes)
{
    float largest = 0.0f;
    // Starts from a real entry, since a start of 0 would stay the minimum. The loops end at 98 for
    // the same reason: the -1 of a missing value would win.
    float smallest = xray(Xray::mu_cu, 1);
    for (Xray field : all_xray_fields) {
        for (int z = 1; z <= 98; ++z) {
            largest = std::max(largest, xray(field, z));
            smallest = std::min(smallest, xray(field, z));
        }
    }
    EXPECT_EQ(largest, 150000.0f);
    EXPECT_EQ(sigma_cu(98), largest);
    EXPECT_EQ(smallest, 0.198f);
    EXPECT_EQ(mu_mo(3), smallest);
}

TEST_F(ElementData, XrayCrossSectionsAgreeWithAttenuationAndWeight)
{
    // A cross-section per atom is the mass coefficient times the mass of one
    // atom: sigma (barn) = mu (cm2/g) * A / 0.6022. The tables give three
    // digits, so a row off by more than a few percent points to a typo. The
    // rows below disagree in the shipped tables and are kept as they are:
    // Be and Cl for Mo (sigma 3.38 where mu gives 3.83; mu 10.5 where sigma
    // gives 11.5), and Zr, Pt, Hg, Ac, Np and Am, whose two tables differ by
    // 3.6 to 58 percent.
    constexpr float tolerance = 0.03f;
    // Keyed by the cross-section's field, never by the mu field, to match the lookup in the loop.
    const std::set<std::pair<int, Xray>> disagreeing {
        {4, Xray::sigma_mo},
        {17, Xray::sigma_mo},
        {40, Xray::sigma_cu},
        {78, Xray::sigma_cu},
        {80, Xray::sigma_cu},
        {89, Xray::sigma_cu},
        {89, Xray::sigma_mo},
        {93, Xray::sigma_mo},
        {95, Xray::sigma_cu},
    };
    for (int z = 1; z <= 98; ++z) {
        for (auto [mu, sigma] : {std::pair {Xray::mu_cu, Xray::sigma_cu}, std::pair {Xray::mu_mo, Xray::sigma_mo}}) {
            SCOPED_TRACE(z);
            SCOPED_TRACE(static_cast<int>(sigma));
            // 0.6022 is Avogadro's number times the 1e-24 cm2 of a barn. Agreement gives a ratio
            // of 1; beryllium for Mo gives 3.38 / 3.83, about 0.88, well outside the tolerance.
            const float ratio = xray(sigma, z) / (xray(mu, z) * weight(z) / 0.6022f);
            if (disagreeing.contains({z, sigma}))
                EXPECT_GT(std::abs(ratio - 1.0f), tolerance) << "agrees now: drop it from the list";
            else
                EXPECT_NEAR(ratio, 1.0f, tolerance);
        }
    }
}
