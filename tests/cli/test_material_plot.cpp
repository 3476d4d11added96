// tabula-sheet --material's curves and stacks: bad curve options end with
// one line naming the option and status 2, the CSV's row at 1.798 Å is the
// one-wavelength result, the stack reaches the JSON, a batch gives one
// curve a line.

#include "cli/material_cli.h"
#include "data/fill_units.h"
#include "material/containers.h"

#include "material_run.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

class MaterialPlot : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

} // namespace

TEST_F(MaterialPlot, BadCurveOptionsNameTheOption)
{
    struct Case {
        std::vector<std::string_view> args;
        std::string_view option;
    } cases[] = {
        {{"--range", "5..1"}, "--range"},
        {{"--range", "0..10"}, "--range"},
        {{"--range", "1-10"}, "--range"},
        {{"--range", "0.5..5000"}, "--range"},
        {{"--layer", "SiO2@2.2"}, "--layer"},
        {{"--layer", "SiO2@2.2 1.25"}, "--layer"},
        {{"--layer", "Xq@2 1mm"}, "--layer"},
        {{"--layer", "SiO2 1mm"}, "--layer"}, // a compound without its density
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args {"--material", "H2O@1", "--plot", "neutron"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(std::string(c.args[0]) + " " + std::string(c.args[1]));
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(run_material(args, in, out, err), 2);
        EXPECT_EQ(out.str(), "");
        const std::string e = err.str();
        EXPECT_EQ(e.find('\n'), e.size() - 1) << e;
        EXPECT_NE(e.find(c.option), std::string::npos) << e;
    }
    const Outcome unknown = run({"--material", "H2O@1", "--plot", "sound"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--plot 'sound'"), std::string::npos) << unknown.err;
    EXPECT_EQ(run({"--material", "H2O@1", "--csv"}).status, 2);
    // Polonium has no neutron values in the store: no curve, not one of the rest.
    const Outcome po = run({"--material", "PoO2@9", "--plot", "neutron"});
    EXPECT_EQ(po.status, 2);
    EXPECT_EQ(po.out, "");
    EXPECT_NE(po.err.find("Po"), std::string::npos) << po.err;
    EXPECT_EQ(run({"--material", "H2O@1", "--plot", "neutron", "--json"}).status, 2);
}

// The row at 1.798 Å holds, to the last digit, the JSON's transmissions, for
// the sample alone and for it in a quartz cell.
TEST_F(MaterialPlot, CsvAtTheReferenceWavelengthIsTheOneWavelengthResult)
{
    for (bool cell : {false, true}) {
        SCOPED_TRACE(cell);
        std::vector<std::string_view> extra;
        if (cell)
            extra = {"--layer", "SiO2@2.2 1.25mm", "--layer", "SiO2@2.2 1250µm"};
        auto with = [&](std::initializer_list<std::string_view> args) {
            std::vector<std::string_view> list(args);
            list.insert(list.end(), extra.begin(), extra.end());
            std::istringstream in;
            std::ostringstream out, err;
            EXPECT_EQ(run_material(list, in, out, err), 0) << err.str();
            return out.str();
        };
        const std::string csv = with({"--material", "H2O@0.99705", "--plot", "neutron", "--csv"});
        const std::string json = with({"--material", "H2O@0.99705", "--json"});
        EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "wavelength (\u00c5),\"transmission, absorption only\",\"transmission, absorption and "
            "incoherent\",\"transmission, all\"");
        const std::size_t row = csv.find("\n1.798,");
        ASSERT_NE(row, std::string::npos);
        const std::string line = csv.substr(row + 7, csv.find('\n', row + 1) - row - 7);
        // The sample's transmissions, or the stack's, which come after them.
        const std::size_t from = cell ? json.find("\"stack\"") : json.find("\"transmission_abs\"");
        ASSERT_NE(from, std::string::npos);
        auto value = [&](const std::string& key) {
            const std::size_t at = json.find("\"" + key + "\": ", from) + key.size() + 4;
            return json.substr(at, json.find_first_of(",\n", at) - at);
        };
        EXPECT_EQ(line, value("transmission_abs") + "," + value("transmission_abs_inc") + "," + value("transmission"));
    }
}

TEST_F(MaterialPlot, BatchGivesOneCurveALineAndSvgAPicture)
{
    const Outcome batch = run({"--material", "-", "--plot", "neutron", "--csv"}, "H2O 1\nGd2O3 7.41\n");
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_NE(batch.out.find("\n1,H2O,0.5,"), std::string::npos);
    EXPECT_NE(batch.out.find("\n2,Gd2O3,20,"), std::string::npos);
    EXPECT_EQ(run({"--material", "-", "--plot", "neutron", "--svg"}, "H2O 1\n").status, 2);

    const Outcome svg = run({"--material", "Gd2O3@7.41", "--plot", "neutron", "--svg", "--range", "1..10"});
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.out.find("Wavelength (\u00c5)"), std::string::npos);
    EXPECT_NE(svg.out.find(">10<"), std::string::npos);
}

// The sheet and the JSON give the stack and each layer with its thickness;
// the sheet ends with what the model leaves out.
TEST_F(MaterialPlot, SheetAndJsonGiveTheStack)
{
    const Outcome sheet = run({"--material", "H2O@0.99705", "--layer", "SiO2@2.2 1.25mm", "--layer", "V@6.11 250um"});
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_NE(sheet.out.find("stack of 3 layers"), std::string::npos) << sheet.out;
    EXPECT_NE(sheet.out.find("V@6.11, 0.025 cm"), std::string::npos) << sheet.out;
    EXPECT_NE(sheet.out.find("% of the loss"), std::string::npos);
    EXPECT_NE(sheet.out.find("Model: free-atom bound cross-sections"), std::string::npos);
    EXPECT_NE(sheet.out.find("Bragg edges"), std::string::npos);

    const Outcome json = run({"--material", "H2O@0.99705", "--layer", "V@6.11 250um", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const std::size_t stack = json.out.find("\"stack\": {");
    ASSERT_NE(stack, std::string::npos) << json.out;
    for (const char* key : {"\"layers\": [", "\"thickness_cm\": 0.1,", "\"thickness_cm\": 0.025,", "\"share_of_loss\""})
        EXPECT_NE(json.out.find(key, stack), std::string::npos) << key;
}

// A container is its two walls: the same output, byte for byte, as the two
// --layer options of its table's material, under the sheet, the JSON and a
// curve; any letter case names it. A name not in the table is refused with
// status 2 and the valid names; so are a missing or bad wall thickness.
TEST_F(MaterialPlot, AContainerIsItsTwoWalls)
{
    auto run_list = [](const std::vector<std::string_view>& args) {
        std::istringstream in;
        std::ostringstream out, err;
        const int status = run_material(args, in, out, err);
        return Outcome {status, out.str(), err.str()};
    };
    for (const material::Container& c : material::CONTAINERS) {
        SCOPED_TRACE(std::string(c.name));
        const std::string layer = std::string(c.formula) + " 1.25mm";
        std::string upper(c.name);
        for (char& ch : upper)
            ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        const std::string container = upper + " 1.25 mm";
        for (std::vector<std::string_view> extra :
            {std::vector<std::string_view> {}, {"--json"}, {"--plot", "neutron", "--csv"}}) {
            std::vector<std::string_view> with_layers {"--material", "H2O@0.99705", "--layer", layer, "--layer", layer};
            std::vector<std::string_view> with_container {"--material", "H2O@0.99705", "--container", container};
            with_layers.insert(with_layers.end(), extra.begin(), extra.end());
            with_container.insert(with_container.end(), extra.begin(), extra.end());
            const Outcome a = run_list(with_layers);
            const Outcome b = run_list(with_container);
            EXPECT_EQ(b.status, 0) << b.err;
            EXPECT_EQ(a.out, b.out);
            if (extra.empty()) {
                EXPECT_NE(b.out.find("stack of 3 layers"), std::string::npos) << b.out;
            }
        }
    }
    struct Case {
        std::string_view value;
        std::string_view says;
        bool names = true; // whether the message offers the containers
    } cases[] = {
        {"steel can 1mm", "'steel can' is not a container"},
        {"quartz cell", "has no wall thickness"},
        {"quartz cell 1.25", "has no wall thickness"},
        {"V can 0mm", "out of range", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        const Outcome bad = run({"--material", "H2O@1", "--container", c.value});
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err;
        EXPECT_NE(bad.err.find(c.says), std::string::npos) << bad.err;
        EXPECT_EQ(bad.err.find("'quartz cell', 'Al can' or 'V can'") != std::string::npos, c.names) << bad.err;
    }
    // The help names every container.
    const Outcome help = run({"--material", "--help"});
    for (const material::Container& c : material::CONTAINERS)
        EXPECT_NE(help.out.find("'" + std::string(c.name) + "'"), std::string::npos) << c.name;
}
