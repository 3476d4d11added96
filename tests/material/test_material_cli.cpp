// tabula-sheet --material: arguments, exit statuses, what reaches standard
// output and standard error, and the batch from standard input.

#include "json_reader.h"
#include "run_command.h"

#include "cli/isotopes_cli.h"
#include "cli/material_cli.h"
#include "data/fill_units.h"
#include "input/xray_energies.h"
#include "reports/report.h"

#include "material_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Splits at '\n' and drops it, so "a\nb" and "a\nb\n" both give two lines: a final newline adds no
// empty entry. Blank lines inside the text are kept as empty strings, and a '\r' before the
// newline stays in the line. The row counts asserted below rest on this.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Holds only when the first newline is also the last character: "a\n" passes, while "a", "a\nb"
// and "a\n\n" fail. The empty check must stay, because for "" both find() and size() - 1 give the
// largest size_t and would compare equal.
bool one_line(const std::string& text)
{
    return !text.empty() && text.find('\n') == text.size() - 1;
}

// A stream buffer that refuses every byte, as a closed pipe would.
class FullBuffer : public std::streambuf {
protected:
    // With no put area set, a single character written to the stream always ends up here, and
    // returning eof makes the ostream set badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Strings written as a block come through xsputn instead of overflow, so both are overridden.
    // A count of 0 tells the stream that nothing was taken, which it records as a failed write.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

class MaterialCli : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, not before each one, so the
    // tests share one filled store and must not change it.
    static void SetUpTestSuite() { fill_element_store(); }
};

} // namespace

TEST_F(MaterialCli, IsRecognisedByItsOptionBeforeAnyDoubleDash)
{
    struct Case {
        std::vector<std::string_view> args;
        bool material;
    } cases[] = {
        {{"--material", "H2O"}, true},
        {{"--density", "1", "--material=H2O"}, true},
        {{"fe", "64"}, false},
        {{"--materials"}, false},
        {{"--", "--material"}, false},
        {{}, false},
    };
    // The last case has no arguments, so the failure label may take args[0] only after the empty
    // check.
    for (const Case& c : cases)
        EXPECT_EQ(is_material_invocation(c.args), c.material) << (c.args.empty() ? "" : c.args[0]);
}

TEST_F(MaterialCli, PrintsTheSheetOrTheJsonAndExitsZero)
{
    const Outcome sheet = run({"--material", "D2O", "--density", "1.1044"});
    EXPECT_EQ(sheet.status, 0);
    EXPECT_EQ(sheet.err, "");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // same idiom serves for the prefix checks in the rest of the tests.
    EXPECT_EQ(sheet.out.rfind("=> D2O\n", 0), 0u) << sheet.out;

    // Mixes the two ways to give a value, "--name value" and "--name=value", in one call, so both
    // forms are exercised side by side.
    const Outcome json = run({"--material=D2O",
        "--density=1.1044",
        "--thickness",
        "0.2",
        "--wavelength=4",
        "--h2o-density",
        "1",
        "--d2o-density=1.1",
        "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    const auto doc = json::parse(json.out);
    ASSERT_TRUE(doc.has_value()) << json.out;
    std::set<std::string> keys;
    for (const auto& [key, value] : *doc->object())
        keys.insert(key);
    // The whole set is compared, so a top-level key that is added, renamed or dropped fails here
    // until the list is changed with it. Order plays no part, since both sides are sorted sets.
    EXPECT_EQ(keys,
        (std::set<std::string> {"input",
            "composition",
            "molar_mass_g_per_mol",
            "formula_units_per_cm3",
            "atoms_per_cm3",
            "electron_density_per_A3",
            "neutron",
            "xray",
            "unavailable",
            "warnings",
            "contrast_variation",
            "contrast",
            "schema_version",
            "sources"}));
    const json::Value& d = *doc;
    // The numbers are compared exactly, with no tolerance: the JSON must print enough digits for
    // 1.1044 to read back as the same double as the literal.
    EXPECT_EQ(d["input"]["density_g_per_cm3"].number(), 1.1044);
    EXPECT_EQ(d["input"]["density_source"].string(), "argument");
    EXPECT_EQ(d["input"]["thickness_cm"].number(), 0.2);
    EXPECT_EQ(d["input"]["wavelength_A"].number(), 4.0);
    EXPECT_EQ(d["neutron"]["d2o_match"]["h2o_density_g_per_cm3"].number(), 1.0);
    EXPECT_EQ(d["neutron"]["d2o_match"]["d2o_density_g_per_cm3"].number(), 1.1);
}

// An option's unit is read into the option's base unit: 2 mm is the 0.2 cm
// of a plain 0.2, to the last bit of every result.
TEST_F(MaterialCli, OptionsTakeTheirUnits)
{
    struct Case {
        std::string_view with_units;
        std::string_view plain;
    } cases[] = {
        {"--thickness=2 mm", "--thickness=0.2"},
        {"--thickness=2000µm", "--thickness=0.2"},
        {"--thickness=+2mm", "--thickness=0.2"},
        {"--wavelength=0.4 nm", "--wavelength=4"},
        {"--wavelength=4Å", "--wavelength=4"},
        {"--density=2000 kg/m3", "--density=2"},
    };
    // Each pair runs the same material twice and compares the complete sheets, so a unit that
    // shifts even one printed digit shows up. The trace names the spelling that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.with_units));
        const Outcome with_units = run({"--material", "D2O", c.with_units}),
                      plain = run({"--material", "D2O", c.plain});
        EXPECT_EQ(with_units.status, 0) << with_units.err;
        EXPECT_EQ(with_units.out, plain.out);
    }
    const auto doc = json::parse(run({"--material", "V", "--thickness", "2 mm", "--json"}).out);
    ASSERT_TRUE(doc.has_value());
    // The sheet is text, so the converted number itself is checked here in the JSON, exactly: 2 mm
    // must give the same double as the literal 0.2.
    EXPECT_EQ((*doc)["input"]["thickness_cm"].number(), 0.2);
}

TEST_F(MaterialCli, MatchSldGivesTheFractionForTheSldGiven)
{
    // 50 % D2O by volume lies halfway between the waters' SLDs.
    const Outcome waters = run({"--material", "H2O@0.99705", "--json"});
    const auto w = json::parse(waters.out);
    ASSERT_TRUE(w.has_value());
    // Both water SLDs are read from the program's own output rather than written as constants, so
    // the test follows the data if the stored scattering lengths change.
    const double h = (*w)["neutron"]["d2o_match"]["sld_h2o_1e-6_per_A2"].number();
    const double d = (*w)["neutron"]["d2o_match"]["sld_d2o_1e-6_per_A2"].number();
    // std::to_string keeps six decimals, so the target passed on may differ from the true midpoint
    // by up to 5e-7. That is why the checks below allow 1e-6 instead of asking for equality. The
    // string must also outlive the run, as the argument list may only view it.
    const std::string halfway = std::to_string((h + d) / 2);
    const Outcome r = run({"--material", "SiO2@2.2", "--match-sld", halfway, "--json"});
    // An assertion rather than an expectation, because the output is of no use to the parser if
    // the run failed; the error text is shown instead.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = json::parse(r.out);
    ASSERT_TRUE(doc.has_value());
    // The sample's own match stays; the target's stands beside it.
    EXPECT_NEAR((*doc)["neutron"]["d2o_match"]["match_sld"]["d2o_volume_fraction"].number(), 0.5, 1e-6);
    EXPECT_NEAR((*doc)["neutron"]["d2o_match"]["match_sld"]["sld_1e-6_per_A2"].number(), (h + d) / 2, 1e-6);
    // The target was built to land at 0.5, so a sample match above 0.5 shows that --match-sld did
    // not overwrite the sample's own fraction.
    EXPECT_GT((*doc)["neutron"]["d2o_match"]["d2o_volume_fraction"].number(), 0.5);
    EXPECT_NE(
        run({"--material", "SiO2@2.2", "--match-sld", "1"}).out.find("D2O fraction for SLD 1"), std::string::npos);
}

TEST_F(MaterialCli, BadArgumentsAndFormulasGiveOneLineAndStatusTwo)
{
    // Each case pairs arguments with a piece of the expected message. Columns count from 1: in
    // "SiO2@2,2" the comma is character 7, and in "formula,neutron.sld" the second path starts at
    // 9, after seven letters and a comma. Energies in key paths count from 0 but are reported from
    // 1, so xray.energies.1 needs energy 2. A control byte such as 0x01 must come back escaped as
    // \x01.
    struct Case {
        std::vector<std::string_view> args;
        const char* says;
    } cases[] = {
        {{"--material"}, "needs a FORMULA"},
        {{"--material", "H2Xx", "--density", "1"}, "'H2Xx': column 3: unknown symbol 'Xx'"},
        {{"--material", "Fe2O3"}, "density is needed"},
        {{"--material", "H2O", "--density", "abc"}, "--density needs a number"},
        {{"--material", "H2O", "--density", "0"}, "out of range"},
        {{"--material", "H2O", "--density=-1"}, "out of range"},
        {{"--material", "H2O", "--density", "nan"}, "not a finite number"},
        {{"--material", "H2O", "--density", "1e999"}, "not a finite number"},
        {{"--material", "H2O@1", "--thickness", "0"}, "--thickness"},
        // Units are read now: what follows a number is its unit or a fault of it.
        {{"--material", "H2O@1", "--wavelength", "1.8x"},
            "--wavelength '1.8x' has an unknown unit 'x': give Å, A or nm"},
        {{"--material", "H2O@1", "--wavelength", "abc"},
            "--wavelength needs a number, not 'abc': give a number in Å, or with its unit: Å, A or nm"},
        {{"--material", "H2O@1", "--match-sld", "x"}, "--match-sld needs a number, not 'x': give a number"},
        {{"--material", "H2O@1", "--thickness", "4 Å"}, "--thickness '4 Å' is in 'Å', a unit of wavelength"},
        {{"--material", "H2O@1", "--thickness=2,5mm"},
            "--thickness '2,5mm' has a decimal comma: write a point, '2.5mm'"},
        {{"--material", "H2O@1", "--thickness", "2 m\x01"}, "'2 m\\x01'"},
        {{"--material", "H2O@1", "--thickness", "200 m"}, "--thickness '200 m' is out of range"},
        {{"--material", "H2O@1", "--match-sld", "2 mm"}, "--match-sld '2 mm' takes no unit"},
        {{"--material", "SiO2@2,2"}, "column 7: a decimal comma: write a point, 2.2"},
        {{"--material", "H2O@1", "--match-sld", "5000"}, "--match-sld"},
        {{"--material", "H2O@1", "--density"}, "--density needs a number"},
        {{"--material", "H2O@1", "--density", "1", "--density", "2"}, "given twice"},
        {{"--material", "H2O@1", "--material", "D2O@1"}, "given twice"},
        {{"--material", "H2O@1", "--json=yes"}, "takes no value"},
        {{"--material", "H2O@1", "--colour"}, "unknown option '--colour'"},
        {{"--material", "H2O@1", "extra"}, "unexpected argument 'extra'"},
        {{"--material", "H2O\x01@1"}, "'H2O\\x01@1'"},
        // The batch's columns: each must name a value of the JSON, and only a
        // batch's table has them.
        {{"--material", "-", "--columns", "formula,neutron.sld"},
            "--columns: 'neutron.sld' (column 9) is not a key path of the JSON; give the JSON's key paths"},
        {{"--material", "-", "--columns", "neutron"},
            "--columns: 'neutron' (column 1) names an object of the JSON, not a value; give one of its keys, such as "
            "neutron.wavelength_A"},
        {{"--material", "-", "--columns", "line,,formula"}, "--columns: '' (column 6) is empty"},
        {{"--material", "-", "--columns", "xray.energies.first.beta"}, "'xray.energies.first.beta' (column 1)"},
        {{"--material", "-", "--columns", "formula\x01"}, "'formula\\x01'"},
        // The asked energies' values are there only where --energy gave them.
        {{"--material", "-", "--columns", "formula,xray.energies.0.beta"},
            "--columns: 'xray.energies.0.beta' needs an --energy: give --energy with it"},
        {{"--material", "-", "--energy", "20", "--columns", "xray.energies.1.beta"},
            "'xray.energies.1.beta' needs energy 2 of --energy, which gives 1"},
        {{"--material", "-", "--columns"}, "--columns needs key paths"},
        {{"--material", "-", "--columns", "line", "--columns", "line"}, "--columns is given twice"},
        {{"--material", "H2O", "--columns", "line"}, "--columns chooses the columns of a batch's table"},
        {{"--material", "-", "--columns", "line", "--json"}, "not of --json"},
        {{"--material", "-", "--columns", "line", "--plot", "neutron"}, "not of --plot"},
        {{"--material", "-", "--svg"}, "--svg draws a curve"},
        {{"--material", "-", "--csv", "--json"}, "--csv and --json do not go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The batch cases get an empty input. Their bad options must still be refused, which shows
        // that the arguments are judged without waiting for a line to work on.
        std::istringstream in;
        std::ostringstream out, err;
        const int status = run_material(c.args, in, out, err);
        EXPECT_EQ(status, 2);
        // Nothing may reach standard output on a bad argument, not even a batch's header row, so a
        // caller that redirects the output gets an empty file and not half a table.
        EXPECT_EQ(out.str(), "");
        EXPECT_TRUE(one_line(err.str())) << err.str();
        EXPECT_EQ(err.str().rfind("tabula-sheet: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

TEST_F(MaterialCli, AnOutputThatCannotBeWrittenIsStatusOne)
{
    // The first list spells out its type because the loop deduces its element type from it; the
    // bare braces that follow could not be deduced alone. The four cases are the four kinds of
    // output: sheet, JSON, batch table and help text.
    for (std::vector<std::string_view> args : {std::vector<std::string_view> {"--material", "H2O@1"},
             {"--material", "H2O@1", "--json"},
             {"--material", "-"},
             {"--material", "H2O", "--help"}}) {
        SCOPED_TRACE(args.back());
        FullBuffer full;
        std::ostream out(&full);
        // Gives the "-" case a valid line, so that its failure can come from the output alone and
        // not from a bad formula, which would be status 2.
        std::istringstream in("SiO2 2.2\n");
        std::ostringstream err;
        // Status 1 is kept apart from the 2 of bad input, so a script can tell a full disk or
        // closed pipe from a wrong formula.
        EXPECT_EQ(run_material(args, in, out, err), 1);
        EXPECT_TRUE(one_line(err.str())) << err.str();
    }
}

TEST_F(MaterialCli, ABatchWritesARowPerLineWithItsNumberAndReportsEachBadOne)
{
    // Each line tries one thing: a comment, a blank, an unknown symbol, a hydrate, an indented
    // formula without a density, a tab with a CRLF ending, two densities, and a last line with no
    // newline. Row numbers below are lines of this text, so the comment and the blank are counted
    // though they print nothing.
    const std::string input = "# sample list\n"
                              "SiO2 2.2\n"
                              "\n"
                              "H2Xx 1\n"
                              "CuSO4·5H2O 2.286\n"
                              "  Fe2O3\n"
                              "D2O\t1.1044\r\n"
                              "SiO2@2.2 2.65\n"
                              "Fe"; // no newline at the end
    const Outcome r = run({"--material", "-"}, input);
    // Bad lines do not stop the batch: the good ones after them still get rows, and the status 2
    // is given at the end for the whole run.
    EXPECT_EQ(r.status, 2);
    const std::vector<std::string> rows = lines_of(r.out);
    // Nine input lines less the comment and the blank leave seven rows, and the header makes
    // eight. This must be an assertion, as the checks below index up to rows[7].
    ASSERT_EQ(rows.size(), 8u) << r.out;
    EXPECT_EQ(rows[0].rfind("line\tformula\t", 0), 0u);
    EXPECT_EQ(rows[1].rfind("2\tSiO2\t2.2\t", 0), 0u);
    // A bad line keeps its number and formula, and its message goes in the last column. The cells
    // between are empty, even the density, although the line gave 1.
    EXPECT_EQ(rows[2], "4\tH2Xx\t\t\t\t\t\t\t\t\t\t\tcolumn 3: unknown symbol 'Xx'");
    EXPECT_EQ(rows[3].rfind("5\tCuSO4·5H2O\t2.286\t", 0), 0u);
    // The indentation is gone from the formula cell, and the density cell is empty because this
    // line gave none.
    EXPECT_EQ(rows[4].rfind("6\tFe2O3\t\t", 0), 0u);
    // The tab parts formula from density just as a space does, and the '\r' of the CRLF ending
    // must not stick to the 1.1044.
    EXPECT_EQ(rows[5].rfind("7\tD2O\t1.1044\t", 0), 0u);
    EXPECT_NE(rows[6].find("two densities disagree"), std::string::npos) << rows[6];
    // Iron has no density on its line yet gets 7.86, so a lone element can take its density from
    // the stored data, where the compound Fe2O3 above is refused.
    EXPECT_EQ(rows[7].rfind("9\tFe\t7.86\t", 0), 0u);
    for (const std::string& row : rows)
        EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), std::count(rows[0].begin(), rows[0].end(), '\t')) << row;
    // Columns are the line's: "  Fe2O3" has the density error, H2Xx the symbol's at column 3.
    EXPECT_EQ(lines_of(r.err),
        (std::vector<std::string> {"line 4: column 3: unknown symbol 'Xx'",
            "line 6: a density is needed: give one, or write it after the formula as @G_CM3",
            "line 8: two densities disagree: 2.2 g/cm3 after '@' and 2.65 g/cm3 given besides; give one of them"}));

    // The option is only a default for the batch: the first line falls back to 2, while the second
    // keeps its own 3.95 and does not raise the "two densities disagree" error.
    const Outcome good = run({"--material", "-", "--density", "2"}, "SiO2\nAl2O3 3.95\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.err, "");
    const std::vector<std::string> good_rows = lines_of(good.out);
    ASSERT_EQ(good_rows.size(), 3u);
    EXPECT_EQ(good_rows[1].rfind("1\tSiO2\t2\t", 0), 0u); // --density where the line gives none
    EXPECT_EQ(good_rows[2].rfind("2\tAl2O3\t3.95\t", 0), 0u);

    // A column inside an indented formula counts from the line's start.
    EXPECT_EQ(run({"--material", "-"}, "   H2Q 1\n").err, "line 1: column 6: unknown symbol 'Q'\n");
}

// A formula that can be read two ways keeps its row, and standard error
// says how it was read: each reading once, at the first line that has it,
// its column counted from the line's start. The status stays 0. A curve,
// which shows no warnings either, says it the same way.
TEST_F(MaterialCli, ABatchSaysHowItReadAFormulaThatCanBeReadTwoWays)
{
    const Outcome r = run({"--material", "-"}, "SI 2.3\nSiO2 2.2\n  CuSO4.5H2O 2.286\nSI 2.3\nNI 8\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> rows = lines_of(r.out);
    ASSERT_EQ(rows.size(), 6u) << r.out;
    EXPECT_EQ(rows[1].rfind("1\tSI\t2.3\t", 0), 0u);
    EXPECT_EQ(rows[4].rfind("4\tSI\t2.3\t", 0), 0u);
    const std::vector<std::string> said = lines_of(r.err);
    // Five lines give three messages: SI once, the hydrate once and NI once; SiO2 has only one
    // reading and says nothing.
    ASSERT_EQ(said.size(), 3u) << r.err;
    EXPECT_EQ(said[0], "line 1: warning: column 1: SI is read as S and I; for silicon write Si");
    EXPECT_EQ(said[1].rfind("line 3: warning: column 8: read as the hydrate CuSO4·5H2O", 0), 0u) << said[1];
    EXPECT_EQ(said[2], "line 5: warning: column 1: NI is read as N and I; for nickel write Ni");
    // What a solution's parts were assumed to take is said the same way.
    const std::vector<std::string> assumed
        = lines_of(run({"--material", "-"}, "150mM NaCl // D2O\n150mM NaCl // D2O\n").err);
    EXPECT_EQ(assumed,
        (std::vector<std::string> {
            "line 1: warning: NaCl: its apparent molar volume in water, 16.6 cm³/mol, is assumed",
            "line 1: warning: D2O at 1.1044 g/cm³ is assumed"}));
    // A curve of one formula says it the same way.
    const Outcome curve = run({"--material", "SI@2.3", "--plot", "neutron", "--csv"});
    EXPECT_EQ(curve.status, 0);
    EXPECT_EQ(curve.err, "tabula-sheet: warning: column 1: SI is read as S and I; for silicon write Si@2.3\n");
    // The JSON objects carry their warnings, and standard error has none.
    const Outcome json = run({"--material", "-", "--json"}, "SI 2.3\n");
    // The warning moves with the format: it must be inside the JSON object and must not be printed
    // a second time on standard error.
    EXPECT_EQ(json.err, "");
    EXPECT_NE(json.out.find("SI is read as S and I"), std::string::npos) << json.out;
    // A count like a mass number, the digit 0 for O and a gas's g/L are
    // said the same way; nitrates pass in silence.
    const Outcome enriched = run({"--material", "-"}, "He3 0.000125\nH20 1\nHe 0.1786\nKNO3 2.11\n");
    EXPECT_EQ(enriched.status, 0);
    // Four lines give three messages, since KNO3 must add none. The helium line shows the
    // conversion: 0.1786 g/L is 0.1786 / 1000 = 0.0001786 g/cm³.
    EXPECT_EQ(lines_of(enriched.err),
        (std::vector<std::string> {
            "line 1: warning: column 1: He3 is read as 3 He atoms; for helium-3 write He[3] or ³He",
            "line 2: warning: column 1: H20 is read as 20 H atoms; for water write H2O (the letter O, not the digit "
            "0)",
            "line 3: warning: 0.1786 is helium's density in g/L at 0 °C; in g/cm³ it is 0.0001786 (or write 0.1786 "
            "g/L)"}));
    // A density's unit that is none stays one line and status 2.
    const Outcome unit = run({"--material", "SiO2@2.2g"});
    EXPECT_EQ(unit.status, 2);
    EXPECT_EQ(unit.err,
        "tabula-sheet: 'SiO2@2.2g': column 9: unknown density unit 'g': write g/cm3, kg/m3, g/L or g/mL, or a plain "
        "number in g/cm3\n");
}

// --energy is repeatable; its values are listed by energy, and Cu and Mo Kα
// keep their objects. The sheet shows the energies asked for alone, and the
// batch adds their μ and X-ray SLD.
TEST_F(MaterialCli, EnergiesAskedForAreReportedAtEachEnergy)
{
    // One energy is given as a number in keV and one as the name of an emission line, so both
    // kinds of value meet in one list.
    const Outcome json = run({"--material", "SiO2@2.2", "--energy", "8.048", "--energy=Mo-Ka1", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto doc = json::parse(json.out);
    ASSERT_TRUE(doc.has_value()) << json.out;
    const json::Array& energies = *(*doc)["xray"]["energies"].array();
    // Must stop the test if it fails, as both entries are indexed below.
    ASSERT_EQ(energies.size(), 2u);
    EXPECT_EQ(energies[0]["energy_keV"].number(), 8.048);
    EXPECT_NEAR(energies[0]["sld_1e-6_per_A2"].number(), 18.86, 0.005);
    EXPECT_EQ(energies[1]["line"].string(), "Mo-Ka1");
    // Exact equality is meant: the line asked for by name must give the very number of the
    // standing Mo Kα object, so both have to use the same energy.
    EXPECT_EQ(energies[1]["sld_1e-6_per_A2"].number(), (*doc)["xray"]["mo_ka"]["sld_1e-6_per_A2"].number());

    const Outcome sheet = run({"--material", "Fe", "--energy", "7.1"});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    // Without --energy the sheet would show its standing lines; asking for 7.1 keV must replace
    // them, not add to them.
    EXPECT_EQ(sheet.out.find("Cu Kα:"), std::string::npos) << sheet.out;
    EXPECT_NE(sheet.out.find(". 7.1 keV:"), std::string::npos) << sheet.out;
    EXPECT_NE(sheet.out.find("Fe K 7.112 keV"), std::string::npos) << sheet.out;
    // The distance is 7.112 - 7.1 = 0.012 keV, printed as 12 eV. So close to an absorption edge
    // the values change fast, which is why the sheet mentions it.
    EXPECT_NE(sheet.out.find("7.1 keV lies 12 eV below Fe K 7.112 keV"), std::string::npos) << sheet.out;

    const Outcome batch = run({"--material", "-", "--energy", "20"}, "SiO2 2.2\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    const std::vector<std::string> rows = lines_of(batch.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("\tμ at 20 keV (cm⁻¹)\tX-ray SLD at 20 keV (10⁻⁶ Å⁻²)"), std::string::npos) << rows[0];
    // The header and the row must widen together when an energy is asked for, or the cells would
    // slip under the wrong headings.
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), '\t'), std::count(rows[1].begin(), rows[1].end(), '\t'));
    const auto asked = material::with_standing_lines({material::XrayEnergy {20.0}});
    // Ties the cell count the library reports to the table really printed: the tab check below
    // uses the same 4. There are 15 cells and therefore 1 + 8 + 4 + 1 = 14 tabs, as no tab stands
    // before the line number.
    EXPECT_EQ(material::batch_xray_cells(asked), 4u);
    // The line, formula and eight values, the four X-ray cells, the error.
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), '\t'), 1 + 8 + 4 + 1);
}

// Each bad energy is one line naming --energy, what is wrong and what to write.
TEST_F(MaterialCli, BadEnergiesGiveOneLineAndStatusTwo)
{
    struct Case {
        const char* energy;
        const char* says;
    } cases[] = {
        {"0", "positive"},
        {"-1", "positive"},
        {"nan", "finite"},
        {"1e9", "outside"},
        {"abc", "neither a number nor an emission line"},
        {"Cu-Kz", "not a line name"},
        {"Zz-Ka1", "not an element symbol"},
        {"", "no energy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        // The value is a separate argument, so "-1" must be taken as the energy and not as an
        // option, and "" counts as a value that is empty, unlike the option with nothing after it
        // further down.
        const Outcome r = run({"--material", "SiO2@2.2", "--energy", c.energy});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(one_line(r.err)) << r.err;
        // The prefix ends with the opening quote, so each message must quote the value as typed,
        // the empty one included.
        EXPECT_EQ(r.err.rfind("tabula-sheet: --energy '", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The advice may take either form, the unit or a sample line name, because a bad number
        // and a bad name call for different help.
        EXPECT_TRUE(r.err.find("in keV") != std::string::npos || r.err.find("as in Cu-Ka1") != std::string::npos)
            << r.err;
    }
    const Outcome missing = run({"--material", "SiO2@2.2", "--energy"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(one_line(missing.err)) << missing.err;
    EXPECT_NE(missing.err.find("--energy needs an energy"), std::string::npos) << missing.err;
}

TEST_F(MaterialCli, ABatchWithJsonWritesOneObjectALine)
{
    // Long enough to cross the reader's and writer's blocks.
    std::string input;
    // Even lines are the manganite at 19 bytes and odd ones SiO2 at 9, so the 3000 lines make
    // 42,000 bytes of input.
    for (int k = 0; k < 3000; ++k)
        input += k % 2 ? "SiO2 2.2\n" : "La0.7Sr0.3MnO3 6.5\n";
    const Outcome r = run({"--material", "-", "--json"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3000u);
    // The step is odd, so the seven lines sampled, 0, 499, 998 up to 2994, alternate between even
    // and odd and check both formulas. A line lost or swapped on the way would put the wrong
    // formula at a sampled index.
    for (std::size_t k = 0; k < lines.size(); k += 499) {
        const auto doc = json::parse(lines[k]);
        ASSERT_TRUE(doc.has_value()) << lines[k];
        EXPECT_EQ((*doc)["input"]["formula"].string(), k % 2 ? "SiO2" : "La0.7Sr0.3MnO3");
    }
}

// The real program hands --material to the calculator, reads standard input
// for "-", and exits with the calculator's status.
TEST_F(MaterialCli, TheProgramRunsTheCalculator)
{
    // Appends the command's output to the caller's string and returns the status, so each call
    // below needs a string of its own to keep the outputs apart.
    auto shell = [](const std::string& command, std::string& out) {
        CommandResult r = run_command(command);
        out += r.out;
        return r.status;
    };
    // The build supplies the path as a macro. It is put in single quotes in each command so that a
    // space in the path does not split it.
    const std::string program = TABULA_SHEET_BINARY;
    std::string json_text;
    EXPECT_EQ(shell("'" + program + "' --material D2O --density 1.1044 --json", json_text), 0);
    const auto doc = json::parse(json_text);
    ASSERT_TRUE(doc.has_value()) << json_text;
    EXPECT_EQ((*doc)["input"]["formula"].string(), "D2O");

    std::string rows;
    // A pipeline's status is that of its last command, here the program, so the 2 comes from the
    // bad line "Q 1" and not from printf. The doubled backslash reaches the shell as \n, which
    // printf turns into the newline.
    EXPECT_EQ(shell("printf 'SiO2 2.2\\nQ 1\\n' | '" + program + "' --material - 2>/dev/null", rows), 2);
    EXPECT_EQ(lines_of(rows).size(), 3u) << rows; // the header, SiO2 and the row of the bad line

    std::string sheet;
    // Without --material the same program must still take its ordinary path and print an element's
    // sheet.
    EXPECT_EQ(shell("'" + program + "' fe 2>/dev/null", sheet), 0);
    EXPECT_NE(sheet.find("Fer"), std::string::npos);
}

// The usage text and the man page name the same options.
TEST_F(MaterialCli, HelpAndManPageNameTheSameOptions)
{
    const Outcome help = run({"--material", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    std::ifstream page(TABULA_MAN_PAGE);
    ASSERT_TRUE(page.good()) << TABULA_MAN_PAGE;
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named man instead of a string.
    std::string man((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    // Man page source writes a hyphen as \-, so --json stands there as \-\-json. The backslashes
    // are removed first, or no option name would be found.
    man = std::regex_replace(man, std::regex(R"(\\-)"), "-");
    // A letter must follow the two dashes, so a bare "--" is not taken for an option. Digits and
    // single dashes may come after it, which keeps --h2o-density in one piece.
    const std::regex option(R"(--[a-z][a-z0-9-]*)");
    std::set<std::string> in_help;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it)
        in_help.insert(it->str());
    // This list keeps the check from passing on nothing: if the pattern matched no option at all,
    // the loop over in_help below would have nothing to test.
    for (const char* expected : {"--material",
             "--density",
             "--thickness",
             "--wavelength",
             "--match-sld",
             "--h2o-density",
             "--d2o-density",
             "--energy",
             "--json",
             "--help"})
        EXPECT_TRUE(in_help.count(expected)) << expected;
    for (const std::string& name : in_help)
        EXPECT_NE(man.find(name), std::string::npos) << name << " is not in the man page";
}

// --isotopes: the natural element and each isotope a row, every row as wide
// as the header; the JSON names the same nuclides; a bad element is one line.
TEST_F(MaterialCli, IsotopesPrintsAnElementsIsotopesAsATableAndAsJson)
{
    // Calls run_isotopes directly and packs the result as an Outcome, so it reads like the
    // material runs. It takes no input stream, as there is no batch here.
    auto isotopes = [](std::initializer_list<std::string_view> args) {
        std::ostringstream out, err;
        const std::vector<std::string_view> list(args);
        const int status = run_isotopes(list, out, err);
        return Outcome {status, out.str(), err.str()};
    };
    const Outcome table = isotopes({"--isotopes", "Gd"});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> rows = lines_of(table.out);
    ASSERT_EQ(rows.size(), 9u) << table.out; // the header, natural Gd and its seven isotopes
    EXPECT_EQ(rows[0].rfind("nuclide\tA\tmass (u)", 0), 0u);
    // The two tabs after Gd are an empty mass number: the natural element is a mixture and has
    // none, only its average mass 157.25.
    EXPECT_EQ(rows[1].rfind("Gd\t\t157.25\t", 0), 0u);
    // The isotopes follow the natural row by rising mass number, 152, 154, 155, 156, 157, 158 and
    // 160, which puts Gd[157] at index 6.
    EXPECT_EQ(rows[6].rfind("Gd[157]\t157\t156.923957\t15.65\t", 0), 0u);
    // Ten tabs make eleven columns in each row, with empty cells kept rather than dropped.
    for (const std::string& row : rows)
        EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 10) << row;

    const Outcome csv = isotopes({"--isotopes", "Gd", "--csv"});
    ASSERT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out.rfind("nuclide,A,mass (u),", 0), 0u);
    // The CSV ends its rows with CRLF, unlike the tab-separated table. Searching from the "\r\n"
    // also proves that Gd[157] starts a row.
    EXPECT_NE(csv.out.find("\r\nGd[157],157,156.923957,15.65,"), std::string::npos) << csv.out;
    // Lower case, the atomic number and the English name must all lead to the same element, and
    // the tables are compared whole.
    for (std::string_view name : {"gd", "64", "gadolinium"})
        EXPECT_EQ(isotopes({"--isotopes", name}).out, table.out) << name;
    const Outcome json_text = isotopes({"--isotopes=He", "--json"});
    const auto doc = json::parse(json_text.out);
    ASSERT_TRUE(doc.has_value()) << json_text.out;
    EXPECT_EQ((*doc)["z"].number(), 2);
    const json::Array& list = *(*doc)["isotopes"].array();
    // Helium's list has the natural element first, then He[3] and He[4], in the order of the
    // table's rows.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]["nuclide"].string(), "He[3]");
    EXPECT_EQ(list[1]["sigma_abs_barn"].number(), 5333);
    // An abundance has no meaning for the natural element itself, so the JSON holds null there and
    // not 0 or 100.
    EXPECT_TRUE(list[0]["abundance_percent"].is_null());

    // The three faults are an unknown symbol, no element at all and one element too many. Each
    // must follow the calculator's rule of status 2, one line of error and an empty standard
    // output.
    for (auto args : {std::vector<std::string_view> {"--isotopes", "Xx"},
             std::vector<std::string_view> {"--isotopes"},
             std::vector<std::string_view> {"--isotopes", "Gd", "Fe"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(run_isotopes(args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_TRUE(one_line(err.str())) << err.str();
    }
}
