/*
 * Turns a tabula-sheet command line with --svg into a picture of the whole table on standard
 * output. is_svg_invocation decides whether the arguments belong here; run_svg then has them
 * parsed into a view, an energy and a size, records the drawing as a paint list and writes that
 * list as SVG. Parsing stops at the first thing wrong and hands back a message of one line, so a
 * bad command line draws nothing and leaves standard output empty. The exit code tells bad usage
 * from a failed write.
 */
#include "cli/svg_cli.h"

#include "arguments.h"

#include "cli/option_table.h"
#include "cli/sheet_cli.h"
#include "input/xray_energies.h"
#include "table/cell_geometry.h"
#include "table/table_drawing.h"
#include "table/views.h"
#include "toolkit/recording.h"
#include "toolkit/svg.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct SvgOptions {
    TableView view = TableView::plain;
    double keV = MU_VIEW_DEFAULT_KEV; // the mu view's energy
    int width = SVG_DEFAULT_WIDTH;
    int height = SVG_DEFAULT_HEIGHT;
};

// Counts from 1 for the reader: index 3 is "argument 4". main leaves the program's own name out of
// args, so it is not counted.
std::string place(std::size_t index)
{
    return "argument " + std::to_string(index + 1);
}

// Takes digits only, so a sign, a space, a fraction or an empty text is refused, while leading
// zeros pass ("007" is 7). A number too large for int comes back as an error from from_chars; the
// rest must lie from 1 to SVG_MAX_SIZE.
std::optional<int> pixels(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > SVG_MAX_SIZE)
        return std::nullopt;
    return value;
}

// The options, or the one line for standard error that says what is wrong
// and where.
Parsed<SvgOptions> parse(std::span<const std::string_view> args)
{
    SvgOptions options;
    bool view_given = false, width_given = false, height_given = false, energy_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view argument = args[i];
        const std::size_t equals = argument.find('=');
        const bool is_option = argument.size() > 2 && argument.substr(0, 2) == "--";
        // In "--width=300" the = is at 7, which gives the name "--width" and the value "300".
        // Without an =, find returns npos and substr takes the whole argument.
        const std::string_view name = is_option ? argument.substr(0, equals) : argument;
        if (name != "--svg" && name != "--width" && name != "--height" && name != "--energy") {
            if (!argument.empty() && argument[0] == '-')
                return "tabula-sheet: " + place(i) + ": " + misplaced_option(name, CliPart::svg, "--svg");
            return "tabula-sheet: --svg draws the whole table and takes no ELEMENT, but " + quoted(argument) + " ("
                + place(i) + ") was given";
        }
        // --height is what remains after the other three, so a new option needs a branch here as
        // well as in the name test above and in the reading of values below.
        bool& given = name == "--svg" ? view_given
            : name == "--width"       ? width_given
            : name == "--energy"      ? energy_given
                                      : height_given;
        if (given)
            return "tabula-sheet: " + std::string(name) + " is given twice (again in " + place(i) + ")";
        given = true;
        std::string_view value;
        // Where the value stands, for the messages: the option's own argument in "--width=0", the
        // next one in "--width 0". Stepping i in the second case also keeps the loop from taking
        // the value for an option.
        std::size_t at = i;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
            at = i;
        } else {
            return "tabula-sheet: " + std::string(name) + " (" + place(i) + ") needs "
                + (name == "--svg"           ? "a VIEW: one of " + view_names()
                        : name == "--energy" ? std::string(material::accepted_energy_forms())
                                             : std::string("a number of pixels"));
        }
        if (name == "--energy") {
            const auto energy = material::read_energy(value);
            if (!energy)
                return "tabula-sheet: --energy " + quoted(value) + " (" + place(at) + "): " + energy.error().message
                    + "; " + energy.error().fix;
            options.keV = energy->keV;
        } else if (name == "--svg") {
            std::optional<TableView> view = view_from_name(value);
            if (!view)
                return "tabula-sheet: unknown view " + quoted(value) + " for --svg (" + place(at) + "); the views are "
                    + view_names();
            options.view = *view;
        } else {
            std::optional<int> size = pixels(value);
            if (!size)
                return "tabula-sheet: " + std::string(name) + " " + quoted(value) + " (" + place(at)
                    + ") is not a whole number of pixels from 1 to " + std::to_string(SVG_MAX_SIZE);
            (name == "--width" ? options.width : options.height) = *size;
        }
    }
    if (!view_given)
        return "tabula-sheet: --width and --height go with --svg VIEW";
    // Has to wait for the end of the loop, as --energy may come before the --svg that names the
    // view.
    if (energy_given && options.view != TableView::mu)
        return "tabula-sheet: --energy goes with --svg mu, the view of μ/ρ at an energy";
    return options;
}

} // namespace

bool is_svg_invocation(std::span<const std::string_view> args)
{
    for (std::string_view argument : args) {
        // What follows "--" is not searched for options, so a --svg after it does not count.
        if (argument == "--")
            return false;
        if (argument == "--svg" || argument.substr(0, 6) == "--svg=")
            return true;
    }
    return false;
}

int run_svg(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    const Parsed<SvgOptions> parsed = parse(args);
    if (!parsed) {
        err << parsed.error() << '\n';
        return SHEET_CLI_BAD_USAGE;
    }
    const SvgOptions& options = *parsed;
    set_table_origin();
    toolkit::DrawingContext context;
    context.recording = true;
    draw_table(context, options.view, options.keV);
    out << toolkit::paint_list_to_svg(context.list, options.width, options.height);
    // A buffered stream may not notice a failed write until it is flushed, so the flush comes
    // before the test.
    out.flush();
    if (!out) {
        err << "tabula-sheet: cannot write the picture to standard output\n";
        return SHEET_CLI_WRITE_FAILED;
    }
    return SHEET_CLI_OK;
}
