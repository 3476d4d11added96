// tabula-sheet --svg: which arguments ask for a picture, what is drawn, and
// every way the arguments can be wrong.

#include "cli/sheet_cli.h"
#include "cli/svg_cli.h"
#include "data/fill_units.h"
#include "table/cell_geometry.h"
#include "table/table_drawing.h"
#include "toolkit/svg.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Draws the view directly, without going through any argument parsing, so a test can compare what
// run_svg writes with it character for character. Leaving out keV gives the default energy, which
// the views other than mu are compared at too.
std::string picture(TableView view, int width, int height, double keV = MU_VIEW_DEFAULT_KEV)
{
    set_table_origin();
    toolkit::DrawingContext context;
    // Recording has to be on before draw_table runs: the picture is made afterwards from
    // context.list, not from a window.
    context.recording = true;
    draw_table(context, view, keV);
    return toolkit::paint_list_to_svg(context.list, width, height);
}

class SvgCli : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so every test here finds the element store
    // already filled.
    static void SetUpTestSuite() { fill_element_store(); }
};

} // namespace

TEST_F(SvgCli, AnSvgOptionBeforeTheEndOfOptionsAsksForAPicture)
{
    struct Case {
        std::vector<std::string_view> args;
        bool want;
    } cases[] = {
        {{"--svg", "b_coh"}, true},
        {{"--width", "800", "--svg", "b_coh"}, true},
        {{"--svg=b_coh"}, true},
        {{"--svg"}, true}, // and is told that it lacks its view
        {{}, false},
        {{"fe", "64"}, false},
        {{"--", "--svg"}, false}, // an element named "--svg", which then names none
        {{"--svgx"}, false},
        {{"--table", "--csv"}, false},
    };
    for (const Case& c : cases) {
        // The row without arguments has no args[0] to read, hence the test for empty before naming
        // the first one.
        SCOPED_TRACE(testing::Message() << c.args.size() << " arguments, first " << (c.args.empty() ? "" : c.args[0]));
        EXPECT_EQ(is_svg_invocation(c.args), c.want);
    }
}

TEST_F(SvgCli, WritesTheViewsPictureAtTheSizeAskedFor)
{
    struct Case {
        std::vector<std::string_view> args;
        TableView view;
        int width, height;
        // Rows that leave out the energy take this default, the same one picture() uses. Where it
        // is given it is in keV, so "8048 eV" has to arrive as 8.048.
        double keV = MU_VIEW_DEFAULT_KEV;
    } cases[] = {
        {{"--svg", "mu", "--energy", "20"}, TableView::mu, 614, 320, 20.0},
        {{"--energy=8048 eV", "--svg", "mu"}, TableView::mu, 614, 320, 8.048},
        {{"--svg", "mu"}, TableView::mu, 614, 320},
        {{"--svg", "sigma_abs"}, TableView::sigma_abs, SVG_DEFAULT_WIDTH, SVG_DEFAULT_HEIGHT},
        {{"--svg", "plain"}, TableView::plain, 614, 320},
        {{"--svg=B_COH", "--width", "1228", "--height", "640"}, TableView::b_coh, 1228, 640},
        {{"--height=1", "--svg", "weight", "--width=16384"}, TableView::weight, 16384, 1},
        {{"--svg", "density", "--width", "0007"}, TableView::density, 7, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::ostringstream out, err;
        EXPECT_EQ(run_svg(c.args, out, err), SHEET_CLI_OK);
        EXPECT_EQ(err.str(), "");
        // The whole text is compared, so a wrong view, size or energy each fails here. A size the
        // row does not ask for must come out as the default: "--width 0007" alone gives 7 by 320.
        EXPECT_EQ(out.str(), picture(c.view, c.width, c.height, c.keV));
    }
    // The mu view's legend names its energy.
    std::ostringstream out, err;
    const std::vector<std::string_view> twenty {"--svg", "mu", "--energy", "20"};
    EXPECT_EQ(run_svg(twenty, out, err), SHEET_CLI_OK);
    // Both sides of the comparison above come from draw_table, so a legend it drew wrongly would
    // match itself. Looking for the literal text catches that.
    EXPECT_NE(out.str().find("Mass attenuation coefficient at 20 keV"), std::string::npos);
    EXPECT_EQ(SVG_DEFAULT_WIDTH, 614);
    EXPECT_EQ(SVG_DEFAULT_HEIGHT, 320);
}

TEST_F(SvgCli, BadArgumentsGiveOneLineNamingThemAndNothingElse)
{
    struct Case {
        std::vector<std::string_view> args;
        // Arguments are counted from 1, and an option and its separate value count as two: in
        // "--svg b_coh --width 0" the 0 is argument 4. Each row needs at least one part, because
        // the first also labels the trace.
        std::vector<std::string_view> said; // parts of the message
    } cases[] = {
        {{"--svg", "nope"}, {"unknown view 'nope'", "argument 2", "plain, b_coh, sigma_coh"}},
        {{"--svg="}, {"unknown view ''", "argument 1"}},
        {{"--svg"}, {"--svg (argument 1) needs a VIEW", "weight"}},
        {{"--svg", "b_coh", "--width"}, {"--width (argument 3) needs a number of pixels"}},
        {{"--svg", "b_coh", "--width", "0"}, {"--width '0' (argument 4)", "from 1 to 16384"}},
        {{"--svg", "b_coh", "--height", "16385"}, {"--height '16385' (argument 4)"}},
        {{"--svg", "b_coh", "--width", "-5"}, {"--width '-5'"}},
        {{"--svg", "b_coh", "--width", "+5"}, {"--width '+5'"}},
        {{"--svg", "b_coh", "--width", "12px"}, {"--width '12px'"}},
        {{"--svg", "b_coh", "--width", "1.5"}, {"--width '1.5'"}},
        {{"--svg", "b_coh", "--width", " 5"}, {"--width ' 5'"}},
        {{"--svg", "b_coh", "--width", "99999999999999999999"}, {"'99999999999999999999'"}},
        {{"--svg", "b_coh", "--width="}, {"--width ''"}},
        {{"--svg", "b_coh", "--height", "3\n4"}, {"'3\\x0A4'"}},
        {{"--svg", "b_coh", "--svg", "plain"}, {"--svg is given twice", "argument 3"}},
        {{"--svg", "b_coh", "--width", "5", "--width=6"}, {"--width is given twice", "argument 5"}},
        {{"--svg", "b_coh", "fe"}, {"takes no ELEMENT", "'fe' (argument 3)"}},
        {{"--svg", "b_coh", "--all"}, {"argument 3: --all does not go with --svg"}},
        {{"--svg", "b_coh", "--widht", "5"}, {"argument 3: unknown option '--widht': did you mean --width?"}},
        {{"--width", "5"}, {"go with --svg VIEW"}},
        {{"--svg", "mu", "--energy", "abc"}, {"--energy 'abc' (argument 4)", "in keV"}},
        {{"--svg", "mu", "--energy", "0"}, {"--energy '0' (argument 4)", "positive", "in keV"}},
        {{"--svg", "mu", "--energy", "Cu-Kz"}, {"--energy 'Cu-Kz'", "as in Cu-Ka1"}},
        {{"--svg", "mu", "--energy"}, {"--energy (argument 3) needs", "in keV"}},
        {{"--svg", "b_coh", "--energy", "20"}, {"--energy goes with --svg mu"}},
        {{"--svg", "mu", "--energy", "20", "--energy", "30"}, {"--energy is given twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.said[0]);
        std::ostringstream out, err;
        EXPECT_EQ(run_svg(c.args, out, err), SHEET_CLI_BAD_USAGE);
        EXPECT_EQ(out.str(), "");
        const std::string message = err.str();
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix.
        EXPECT_EQ(message.rfind("tabula-sheet: ", 0), 0u) << message;
        // This must come before the newline check. For an empty message size() - 1 wraps round to
        // npos, which is also what find returns, and the check would pass.
        ASSERT_FALSE(message.empty());
        // The first newline has to be the last character, which makes the message exactly one
        // line. The "3\n4" row depends on it: its newline must be shown as \x0A, not copied
        // through.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        for (std::string_view part : c.said)
            EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    }
}

TEST_F(SvgCli, AnOutputThatCannotBeWrittenIsOneLineAndStatusOne)
{
    std::ostringstream out, err;
    // With badbit set beforehand every insertion into the stream fails, which stands in for an
    // output that cannot be written.
    out.setstate(std::ios::badbit);
    const std::vector<std::string_view> args {"--svg", "sigma_abs"};
    EXPECT_EQ(run_svg(args, out, err), SHEET_CLI_WRITE_FAILED);
    EXPECT_EQ(err.str(), "tabula-sheet: cannot write the picture to standard output\n");
}
