// The calculator's reports: the JSON object's keys and numbers, the batch
// table, the batch line reader, and that nothing non-finite is ever printed.

#include "json_reader.h"

#include "data/fill_units.h"
#include "input/element_values.h"
#include "material/material.h"
#include "reports/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using material::Material;

// The computed() helper reads the element store, so the store has to be filled before any test
// body runs. GoogleTest calls SetUpTestSuite once, ahead of the suite's first test, and the tests
// share that one filling. A test that calls computed() therefore belongs under TEST_F(Report,
// ...).
class Report : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

// A failed calculation is recorded as a non-fatal failure with the error's text, and the caller
// gets a default Material back. The test keeps running after that, so later mismatches in the same
// case can be mere consequences of the first one.
Material computed(std::string_view formula, material::Options options = {})
{
    auto result = material::calculate(formula, options);
    EXPECT_TRUE(result.ok()) << formula << ": " << (result.ok() ? "" : result.error().text());
    return result.ok() ? result.value() : Material {};
}

// Every key path of a JSON value; array elements share the path "[]".
void collect_keys(const json::Value& v, const std::string& path, std::set<std::string>& keys)
{
    // A member's path goes in before its value is looked at, so a member that is null or an empty
    // object still counts as a key. A sheet with "neutron": {"model": null} gives both "neutron"
    // and "neutron.model".
    if (const json::Object* o = v.object()) {
        for (const auto& [key, member] : *o) {
            const std::string p = path.empty() ? key : path + "." + key;
            keys.insert(p);
            collect_keys(member, p, keys);
        }
    } else if (const json::Array* a = v.array()) {
        // The "[]" path itself is not inserted. An array that is empty or holds plain strings
        // leaves just its own name, such as "warnings", while an array of objects adds paths like
        // "composition[].symbol", once however many elements it has.
        for (const json::Value& element : *a)
            collect_keys(element, path + "[]", keys);
    }
}

// The keys each tested material must have, whether its values are known or null. The comparison is
// for equality of sets, so a key added to, renamed in or dropped from the JSON has to be changed
// here too. Keys that depend on the material are added by expected_keys().
const std::set<std::string> fixed_keys = {
    "input",
    "input.formula",
    "input.density_g_per_cm3",
    "input.density_source",
    "input.thickness_cm",
    "input.wavelength_A",
    "composition",
    "composition[].symbol",
    "composition[].count",
    "composition[].mass_fraction",
    "molar_mass_g_per_mol",
    "formula_units_per_cm3",
    "atoms_per_cm3",
    "electron_density_per_A3",
    "neutron",
    "neutron.model",
    "neutron.wavelength_A",
    "neutron.energy_meV",
    "neutron.velocity_m_per_s",
    "neutron.b_coh_sum_1e-12cm",
    "neutron.sld_1e-6_per_A2",
    "neutron.sld_imag_1e-6_per_A2",
    "neutron.critical_q_per_A",
    "neutron.sigma_coh_barn",
    "neutron.sigma_inc_barn",
    "neutron.sigma_abs_barn",
    "neutron.Sigma_coh_per_cm",
    "neutron.Sigma_inc_per_cm",
    "neutron.Sigma_abs_per_cm",
    "neutron.Sigma_total_per_cm",
    "neutron.penetration_depth_abs_cm",
    "neutron.penetration_depth_abs_inc_cm",
    "neutron.penetration_depth_cm",
    "neutron.transmission_abs",
    "neutron.transmission_abs_inc",
    "neutron.transmission",
    "neutron.d2o_match",
    "neutron.d2o_match.h2o_density_g_per_cm3",
    "neutron.d2o_match.d2o_density_g_per_cm3",
    "neutron.d2o_match.sld_h2o_1e-6_per_A2",
    "neutron.d2o_match.sld_d2o_1e-6_per_A2",
    "neutron.d2o_match.d2o_volume_fraction",
    "neutron.d2o_match.matchable",
    "xray",
    "xray.cu_ka",
    "xray.mo_ka",
    "xray.energies",
    "unavailable",
    "warnings",
    "schema_version",
    "sources",
    "sources[].name",
    "sources[].supplies",
    "contrast_variation",
    "contrast_variation.exchangeable_hydrogen",
    "contrast_variation.exchange",
    "contrast_variation.deuteration",
    "contrast_variation.volume_A3",
    "contrast_variation.molar_mass_h2o_g_per_mol",
    "contrast_variation.molar_mass_d2o_g_per_mol",
    "contrast_variation.sld_h2o_1e-6_per_A2",
    "contrast_variation.sld_d2o_1e-6_per_A2",
    "contrast_variation.d2o_volume_fraction",
    "contrast_variation.matchable",
    "contrast_variation.buffer_solute_sld_1e-6_per_A2",
    "contrast_variation.buffer_water_share",
    "contrast",
    "contrast[].d2o_volume_fraction",
    "contrast[].sld_1e-6_per_A2",
    "contrast[].solvent_sld_1e-6_per_A2",
    "contrast[].contrast_1e-6_per_A2",
};

// Starts from the fixed keys and adds those that follow from the material itself, so one
// comparison covers materials with and without missing data, absorption edges or a requested
// match.
std::set<std::string> expected_keys(const Material& m)
{
    std::set<std::string> keys = fixed_keys;
    // Both lines must carry the same thirteen members even when their values are null. The
    // trailing dot in the prefix completes the path, as in "xray.cu_ka." + "delta".
    for (const char* line : {"xray.cu_ka.", "xray.mo_ka."})
        for (const char* key : {"mu_over_rho_cm2_per_g",
                 "mu_per_cm",
                 "attenuation_length_cm",
                 "transmission",
                 "sigma_barn_per_formula_unit",
                 "energy_keV",
                 "sld_1e-6_per_A2",
                 "sld_imag_1e-6_per_A2",
                 "delta",
                 "beta",
                 "critical_angle_mrad",
                 "critical_q_per_A",
                 "edges"})
            keys.insert(std::string(line) + key);
    // collect_keys() finds nothing inside an empty array, so the members of an edge are expected
    // just for those energies that have at least one edge. The "edges" key itself was already
    // added above for both lines.
    for (const material::XrayResult& x : m.xray)
        if (!x.edges.empty())
            for (const char* key : {"name", "symbol", "shell", "energy_keV"})
                keys.insert("xray." + std::string(x.energy.key) + ".edges[]." + key);
    // "unavailable" is an object keyed by probe, not a list, so its keys differ from one material
    // to the next and have to be taken from the result.
    for (const material::Diagnostic& u : m.unavailable)
        keys.insert("unavailable." + u.probe);
    // The match of a given SLD, beside the sample's own.
    if (m.d2o_match.match_sld)
        for (const char* key : {"", ".sld_1e-6_per_A2", ".d2o_volume_fraction", ".matchable"})
            keys.insert(std::string("neutron.d2o_match.match_sld") + key);
    return keys;
}

// A JSON number is the double itself, read back exactly; null where empty.
void expect_same(const json::Value& v, const std::optional<double>& expected, const char* key)
{
    // An empty optional must appear as an explicit null; a zero or a string in its place fails.
    // The ASSERT below leaves just this helper, so the calling test still checks its remaining
    // values. The key argument serves to label the failure.
    if (!expected) {
        EXPECT_TRUE(v.is_null()) << key;
        return;
    }
    ASSERT_TRUE(v.is_number()) << key;
    EXPECT_EQ(v.number(), *expected) << key;
}

// Splits without losing empty cells, which the column counts depend on. Empty text gives no parts
// at all.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // std::getline yields nothing after a final separator, so the last empty cell is added by
    // hand. For "a" followed by two tabs the loop finds "a" and "", and this line adds the third
    // cell. A good batch row ends this way, since its error cell is empty.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// A plain substring search over the whole text, so a word that merely contains these letters, such
// as "information", would fail it as well. Negative infinity is covered because "-inf" contains
// "inf".
bool prints_no_non_finite(const std::string& text)
{
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

} // namespace

TEST_F(Report, JsonHasExactlyTheNamedKeysAndReadsBackTheSameNumbers)
{
    // A density and a match SLD are both set here, so the Es2O3 case is the one that exercises the
    // optional match_sld keys in expected_keys().
    material::Options match;
    match.density = 8;
    match.match_sld = 2;
    struct Case {
        const char* formula;
        material::Options options;
    } cases[]
        = {{"H2O@0.99705", {}}, {"30%vol H2O@0.99705 // D2O@1.1044", {}}, {"Po", {}}, {"Es2O3", match}, {"V", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const Material m = computed(c.formula, c.options);
        for (auto layout : {material::JsonLayout::indented, material::JsonLayout::one_line}) {
            const std::string text = material::json_object(m, layout);
            ASSERT_EQ(text.back(), '\n');
            if (layout == material::JsonLayout::one_line) {
                // The first newline must also be the last character. That makes the one-line
                // layout usable as one record per line.
                EXPECT_EQ(text.find('\n'), text.size() - 1);
            }
            const auto doc = json::parse(text);
            ASSERT_TRUE(doc.has_value()) << text;
            std::set<std::string> keys;
            collect_keys(*doc, "", keys);
            // Compared as whole sets, so an unexpected key fails just as a missing one does.
            EXPECT_EQ(keys, expected_keys(m));

            const json::Value& d = *doc;
            EXPECT_EQ(d["input"]["formula"].string(), c.formula);
            EXPECT_EQ(d["input"]["density_g_per_cm3"].number(), m.density);
            expect_same(d["molar_mass_g_per_mol"], m.molar_mass, "molar mass");
            expect_same(d["neutron"]["sld_1e-6_per_A2"], m.neutron.sld, "sld");
            expect_same(d["neutron"]["critical_q_per_A"], m.neutron.critical_q, "critical q");
            expect_same(d["neutron"]["transmission_abs_inc"], m.neutron.transmission_abs_inc, "transmission");
            expect_same(d["neutron"]["d2o_match"]["d2o_volume_fraction"], m.d2o_match.d2o_volume_fraction, "x");
            // The flag has three states: true, false and unknown. An unknown one has to be null,
            // because false would claim that a match had been worked out and ruled out.
            if (m.d2o_match.matchable)
                EXPECT_EQ(std::get<bool>(d["neutron"]["d2o_match"]["matchable"].v), *m.d2o_match.matchable);
            else
                EXPECT_TRUE(d["neutron"]["d2o_match"]["matchable"].is_null());
            // The order of m.xray matters here: index 0 has to be Cu Kα and index 1 Mo Kα, whereas
            // the JSON names them by key.
            expect_same(d["xray"]["cu_ka"]["mu_per_cm"], m.xray[0].mu, "μ Cu");
            expect_same(d["xray"]["mo_ka"]["sigma_barn_per_formula_unit"], m.xray[1].sigma, "σ Mo");
            const json::Array& composition = *d["composition"].array();
            // Fatal on purpose: the loop below indexes both lists with the same k, so their
            // lengths must agree first. The order of the components is checked along with their
            // values.
            ASSERT_EQ(composition.size(), m.composition.size());
            for (std::size_t k = 0; k < composition.size(); ++k) {
                EXPECT_EQ(composition[k]["symbol"].string(), material::symbol_of(m.composition[k].nuclide));
                EXPECT_EQ(composition[k]["count"].number(), m.composition[k].count);
            }
            for (const material::Diagnostic& u : m.unavailable)
                EXPECT_EQ(d["unavailable"][u.probe].string(), u.message);
            ASSERT_EQ(d["warnings"].array()->size(), m.warnings.size());
            for (std::size_t k = 0; k < m.warnings.size(); ++k)
                EXPECT_EQ((*d["warnings"].array())[k].string(), m.warnings[k].message);
        }
    }
}

TEST_F(Report, DensitySourceIsNamedAsTheJsonSays)
{
    material::Options given;
    given.density = 1;
    // One case for each origin of the density: passed in the options, written after '@' in the
    // formula, worked out from the parts of a mixture, or taken from the store when neither the
    // options nor the formula gives one.
    struct Case {
        const char* formula;
        material::Options options;
        const char* source;
    } cases[] = {{"H2O", given, "argument"},
        {"H2O@1", {}, "formula"},
        {"30%vol H2O@0.99705 // D2O@1.1044", {}, "mixture"},
        {"Fe", {}, "store"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto doc = json::parse(material::json_object(computed(c.formula, c.options)));
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ((*doc)["input"]["density_source"].string(), c.source);
    }
}

TEST_F(Report, StringsAreEscaped)
{
    auto parsed = material::parse_formula("H2O@1");
    ASSERT_TRUE(parsed.ok());
    // The formula text is the caller's: whatever it holds, the JSON stays valid.
    const std::string odd = "q\"uo\\te\t\n\x01 é";
    // The formula is parsed beforehand and the odd text is handed over beside it, so the text is
    // not parsed as a formula and reaches the report as it stands. Reading it back equal shows
    // that the quote, backslash, tab, newline, control character and the UTF-8 letter all survive.
    auto m = material::calculate(parsed.value(), odd);
    ASSERT_TRUE(m.ok());
    const auto doc = json::parse(material::json_object(m.value()));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["input"]["formula"].string(), odd);
}

// Values that are not finite never reach the page: the reports show them as
// empty, whatever put them there.
TEST_F(Report, NonFiniteValuesPrintAsEmpty)
{
    // The bad values are written straight into a finished result. An optional that holds NaN still
    // has a value, so a report that merely asks whether the optional is filled would print it; the
    // number itself has to be tested for being finite.
    Material m = computed("SiO2@2.2");
    m.neutron.sld = std::nan("");
    m.neutron.Sigma_abs = INFINITY;
    m.xray[0].mu = -INFINITY;
    m.molar_mass = std::nan("");
    const std::string json_text = material::json_object(m);
    EXPECT_TRUE(prints_no_non_finite(json_text)) << json_text;
    const auto doc = json::parse(json_text);
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE((*doc)["neutron"]["sld_1e-6_per_A2"].is_null());
    EXPECT_TRUE((*doc)["molar_mass_g_per_mol"].is_null());

    const std::string sheet = material::text_sheet(m);
    EXPECT_TRUE(prints_no_non_finite(sheet)) << sheet;
    std::string row;
    material::append_batch_row(row, m, 1);
    EXPECT_TRUE(prints_no_non_finite(row)) << row;
    // The final newline is cut off before splitting, and cell 4 is the SLD column, set to NaN
    // above. It has to stay as an empty cell so that the columns after it keep their places.
    EXPECT_EQ(split(row.substr(0, row.size() - 1), '\t')[4], "");
}

TEST_F(Report, TheSheetShowsEveryGroupAndSaysWhatIsUnknown)
{
    // The density is passed as an option, which is what makes the sheet say "(given)". The lambda
    // is called on the spot to build the options inside the expression.
    const std::string sheet = material::text_sheet(computed("PoO2", [] {
        material::Options o;
        o.density = 9;
        return o;
    }()));
    for (const char* part : {"=> PoO2",
             "g/cm³ (given)",
             "Composition",
             "Neutron data:",
             "X-Rays data:",
             "Cu Kα:",
             "Mo Kα:",
             "Unknown:",
             "Po (Z 84)",
             "contrast match"})
        EXPECT_NE(sheet.find(part), std::string::npos) << part;
    // The run of blanks is part of the expected text, so changing the width of the label column
    // breaks this check. An unknown value stands without its unit.
    EXPECT_NE(sheet.find("scattering length density           unknown"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.back(), '\n');
}

// One notation on the whole sheet: scientific notation as "× 10ⁿ", never
// the e-notation beside it, units with superscripts, never "10-6 Å-2",
// "1/cm" or "cm3", and one power of ten in a value, never "× 10⁻⁷ 10⁻⁶ Å⁻²".
TEST_F(Report, TheSheetWritesOneNotationWithSuperscriptUnits)
{
    material::Options d2o;
    d2o.density = 1.1044;
    const Material heavy_water = computed("D2O", d2o);
    const std::string sheet = material::text_sheet(heavy_water);
    // D2O's absorption SLD, 1.1356907741378396e-07, as the sheet writes it.
    EXPECT_NE(sheet.find("  . imaginary part (absorption)         1.13569 × 10⁻¹³ Å⁻²\n"), std::string::npos) << sheet;
    // A value without scientific notation keeps the unit's own power of ten, while the absorption
    // SLD above has the two merged: 1.13569 × 10⁻⁷ of 10⁻⁶ Å⁻² becomes 10⁻¹³ Å⁻².
    EXPECT_NE(sheet.find("  . scattering length density           6.35668 10⁻⁶ Å⁻²\n"), std::string::npos);
    EXPECT_NE(sheet.find("  formula units per cm³                 3.32028 × 10²²\n"), std::string::npos);
    // The last mixture nearly matches its own SLD: its scattering length and
    // SLD are in scientific notation, in units with a power of ten.
    for (const char* formula : {"D2O@1.1044",
             "H2O@0.99705",
             "Gd2O3@7.41",
             "PoO2@9",
             "He",
             "30%vol H2O@1 // D2O@1.1",
             "91.9267%vol H2O@0.99705 // D2O@1.1044"}) {
        SCOPED_TRACE(formula);
        const std::string text = material::text_sheet(computed(formula));
        EXPECT_FALSE(std::regex_search(text, std::regex("[0-9]e[-+]?[0-9]"))) << text;
        for (const char* old : {"10-6", "10-12", "Å-", "1/cm", "cm2", "cm3", "Å3"})
            EXPECT_EQ(text.find(old), std::string::npos) << old;
        // Visits each power of ten on the sheet, finds where its exponent ends, and requires that
        // no second " 10" follows. The size is taken in bytes, six for five characters, because
        // "×" takes two in UTF-8. The sheet's closing newline guarantees that an end is found;
        // without one, compare() would throw.
        for (std::size_t at = text.find(" × 10"); at != std::string::npos; at = text.find(" × 10", at + 1)) {
            const std::size_t end = text.find_first_of(" \n", at + std::string_view(" × 10").size());
            EXPECT_FALSE(text.compare(end, 3, " 10") == 0) << text.substr(at, text.find('\n', at) - at);
        }
        // The checks above would also pass on a sheet that had no units, so the superscript forms
        // must be seen to be there.
        EXPECT_NE(text.find("10⁻⁶ Å⁻²"), std::string::npos);
        EXPECT_NE(text.find("cm⁻¹"), std::string::npos);
    }
}

TEST_F(Report, BatchRowsHaveTheHeadersColumnsAndReadBack)
{
    const std::vector<std::string> header = split(material::batch_header(0.1), '\t');
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(header[0], "line");
    EXPECT_EQ(header[1], "formula");
    EXPECT_NE(header[9].find("0.1 cm"), std::string::npos);
    EXPECT_EQ(header[4], "SLD (10⁻⁶ Å⁻²)");
    EXPECT_EQ(header[10], "μ at Cu Kα (cm⁻¹)");
    // The header is split at tabs alone, so its last cell still carries the line's newline. The
    // data rows below have theirs removed before the split.
    EXPECT_EQ(header.back(), "error\n");

    for (const char* formula : {"SiO2@2.2", "Po", "Es2O3@8"}) {
        SCOPED_TRACE(formula);
        const Material m = computed(formula);
        std::string row;
        material::append_batch_row(row, m, 17);
        ASSERT_EQ(row.back(), '\n');
        const std::vector<std::string> cells = split(row.substr(0, row.size() - 1), '\t');
        ASSERT_EQ(cells.size(), 13u);
        EXPECT_EQ(cells[0], "17");
        EXPECT_EQ(cells[1], formula);
        // The sheet's six significant digits, in the form programs read.
        auto expect_cell = [](const std::string& cell, const std::optional<double>& v) {
            if (!v) {
                EXPECT_EQ(cell, "");
                return;
            }
            // The longest text %.6g can give for a finite double is 13 characters, as in
            // "-1.23457e-308", so 32 bytes are ample.
            char six[32];
            std::snprintf(six, sizeof six, "%.6g", *v);
            EXPECT_EQ(cell, six);
            // Rounding to six significant digits shifts a value by at most half a unit in the
            // sixth digit. Relative to the value that is largest near a leading 1: 0.000005 on
            // 1.00000, hence the factor 5e-6.
            EXPECT_NEAR(std::strtod(cell.c_str(), nullptr), *v, std::fabs(*v) * 5e-6) << cell;
        };
        expect_cell(cells[2], m.density);
        expect_cell(cells[4], m.neutron.sld);
        expect_cell(cells[8], m.neutron.penetration_abs_inc);
        expect_cell(cells[10], m.xray[0].mu);
        expect_cell(cells[11], m.xray[1].mu);
        EXPECT_EQ(cells[12], "");
    }
    // A bad line's row: the same cells, the values empty, the error last.
    std::string bad;
    // The formula holds a real tab, which would split the row into a fourteenth cell if it were
    // copied as it is. It has to come out as the four characters \x09, so that an error row keeps
    // the header's thirteen columns.
    material::append_batch_error_row(bad,
        3,
        "H2\tXx",
        material::Error {4, "unknown symbol 'Xx'"},
        material::batch_xray_cells(material::STORE_XRAY_ENERGIES));
    const std::vector<std::string> cells = split(bad.substr(0, bad.size() - 1), '\t');
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_EQ(cells[0], "3");
    EXPECT_EQ(cells[1], "H2\\x09Xx");
    EXPECT_EQ(cells[12], "column 4: unknown symbol 'Xx'");
    // In JSON the column is a number of its own, where the table puts it into the error text. The
    // quote in the formula checks that this path escapes its strings too.
    const auto doc = json::parse(material::batch_json_error(3, "H2\"Xx", material::Error {4, "unknown symbol 'Xx'"}));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["line"].number(), 3);
    EXPECT_EQ((*doc)["input"]["formula"].string(), "H2\"Xx");
    EXPECT_EQ((*doc)["error"]["column"].number(), 4);
    const auto good = json::parse(material::batch_json_line(5, computed("SiO2@2.2")));
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ((*good)["line"].number(), 5);
    EXPECT_EQ((*good)["input"]["formula"].string(), "SiO2@2.2");
}

TEST_F(Report, BatchLinesSplitOffATrailingDensity)
{
    // The last word is taken as the density just when it is a plain decimal number with a formula
    // before it. Thus "5H2O", "H2O@1" and "1e3" stay in the formula, and "2.5" alone is a formula.
    // Blanks and a carriage return at the ends are dropped, and the offset counts what was cut in
    // front: two for "  SiO2". Blank lines and those whose first visible character is '#' are
    // skipped, even if they end in a number.
    struct Case {
        const char* line;
        bool skip;
        const char* formula;
        std::size_t offset;
        std::optional<double> density;
    } cases[] = {
        {"CuSO4·5H2O 2.286", false, "CuSO4·5H2O", 0, 2.286},
        {"CuSO4 5H2O", false, "CuSO4 5H2O", 0, std::nullopt},
        {"  SiO2\t 2.2 \r", false, "SiO2", 2, 2.2},
        {"H2O\t1", false, "H2O", 0, 1.0},
        {"H2O .5", false, "H2O", 0, 0.5},
        {"H2O 1e3", false, "H2O 1e3", 0, std::nullopt},
        {"2.5", false, "2.5", 0, std::nullopt},
        {"D2O@1.1 // H2O@1", false, "D2O@1.1 // H2O@1", 0, std::nullopt},
        {"", true, "", 0, std::nullopt},
        {" \t\r", true, "", 0, std::nullopt},
        {"# a comment 2.2", true, "", 0, std::nullopt},
        {"   #indented", true, "", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = material::parse_batch_line(c.line);
        ASSERT_TRUE(parsed.ok()) << parsed.error().text();
        EXPECT_EQ(parsed->skip, c.skip);
        // For a skipped line nothing else is compared, so the formula, offset and density in those
        // table rows are placeholders.
        if (c.skip)
            continue;
        EXPECT_EQ(parsed->formula, c.formula);
        EXPECT_EQ(parsed->column_offset, c.offset);
        EXPECT_EQ(parsed->density, c.density);
    }
    // A density out of range is the line's error, at the density's column
    // in characters.
    for (const char* line : {"H₂O 0", "H₂O 5000", "H₂O 0.0000001"}) {
        SCOPED_TRACE(line);
        auto parsed = material::parse_batch_line(line);
        ASSERT_FALSE(parsed.ok());
        // H, ₂, O and the blank are four characters, so the density starts at column 5. Counted in
        // bytes it would be 7, since the subscript takes three bytes in UTF-8.
        EXPECT_EQ(parsed.error().column, 5u);
    }
}
