/*
 * Reads the options for curves and for further layers in the beam, and writes transmission curves
 * as CSV, SVG or batch rows. Options are read one at a time into a shared PlotArguments;
 * check_plot_arguments then judges them together, because the unit of a range and the use of --csv
 * depend on options that may come later. The drawing functions take the calculated material and
 * its stack of layers. They cannot refuse, so curve_unavailable has to be asked before them. The
 * contrast plot is read and checked here but drawn elsewhere.
 */
#include "material_plot.h"

#include "arguments.h"

#include "base/csv.h"
#include "base/trim.h"

#include "curves/neutron_curve.h"
#include "curves/xray_curve.h"
#include "input/numbers.h"
#include "input/thickness.h"
#include "material/containers.h"
#include "plot/csv.h"
#include "toolkit/recording.h"
#include "toolkit/svg.h"

#include <cmath>
#include <span>

namespace {

// The pictures' size, that of a chart in a paper's column at 96 dpi.
constexpr plot::ChartSize svg_size {720, 450};

// The layers of the curve: the sample, then the --layer options.
std::vector<material::Layer> layers_of(const material::Material& m)
{
    // A material without a list of layers counts as a stack of one, the sample itself, so the
    // curves never get an empty stack.
    if (!m.layers.empty())
        return m.layers;
    return {material::sample_layer(m)};
}

struct Range {
    double from = 0, to = 0;
};

// Gives two finite ends with 0 < from < to, or the reason why not. The unit is left open, as
// --plot may not have been read yet; the limits of each kind are checked in check_plot_arguments.
Parsed<Range> read_range(std::string_view value)
{
    const std::string fix = ": give --range A..B with 0 < A < B, such as 0.5..20 (Å) or 1..100 (keV)";
    // In "0.5..20" the dots are found at 3, which leaves "0.5" before them and "20" from position
    // 5 on. The single point inside a number is not taken for the separator.
    const std::size_t dots = value.find("..");
    if (dots == std::string_view::npos)
        return "--range " + quoted(value) + " is not A..B" + fix;
    const auto a = material::read_number(value.substr(0, dots), material::NumberSyntax::argument);
    const auto b = material::read_number(value.substr(dots + 2), material::NumberSyntax::argument);
    if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b))
        return "--range " + quoted(value) + " needs two numbers" + fix;
    if (!(*a > 0))
        return "--range " + quoted(value) + " must start above 0" + fix;
    // Equal ends such as 5..5 are refused too, since a curve needs some width.
    if (!(*a < *b))
        return "--range " + quoted(value) + " must rise from A to B" + fix;
    return Range {*a, *b};
}

// A value that ends in a thickness: what stands before it, without its
// trailing blanks, and the thickness.
struct Ending {
    // A view into the value that was searched, valid only as long as that text is.
    std::string_view head;
    double cm = 0;
};

// "SiO2@2.2 1.25mm" or "H2O 1 mm": the thickness is the last one or two
// words, so a formula or a container's name may hold blanks ('CuSO4 5H2O
// 1mm'); nothing where neither is a thickness with its unit.
std::optional<Ending> thickness_at_end(std::string_view value)
{
    // "H2O 1 mm" takes both tries. The first blank from the end is at 5 and leaves "mm", which has
    // no number; the second is at 3 and leaves "1 mm", with "H2O" as the head.
    for (std::size_t end = value.size(), tries = 0; tries < 2; ++tries) {
        // A blank at position 0 makes end 0 for the next try; end - 1 would then wrap round and
        // search the whole value again.
        const std::size_t blank = value.find_last_of(" \t", end == 0 ? 0 : end - 1);
        if (blank == std::string_view::npos)
            break;
        // The tail runs to the end of the value, not to end, so the second try reads the number
        // and its unit together.
        if (const auto cm = material::read_thickness_cm(value.substr(blank + 1), material::BareThickness::refused))
            return Ending {base::trim_end(value.substr(0, blank), base::SPACE_AND_TAB), *cm};
        end = blank;
    }
    return std::nullopt;
}

// Splits off the thickness, checks its range and then tries the formula, so the error names the
// first of these that fails.
Parsed<material::LayerInput> read_layer(std::string_view value)
{
    const std::string fix = ": give the formula and its thickness with a unit, such as --layer 'SiO2@2.2 1.25mm'";
    const std::optional<Ending> ending = thickness_at_end(value);
    if (!ending)
        return "--layer " + quoted(value) + " has no thickness with its unit (mm, cm, um or µm)" + fix;
    // Written as a negated "within", so that a NaN, which fails every comparison, is refused as
    // well.
    if (!(ending->cm >= material::MIN_THICKNESS && ending->cm <= material::MAX_THICKNESS))
        return "--layer " + quoted(value) + ": the thickness is out of range: give 0.00001 µm to 100 m";
    // The layer is worked out once here to find a bad formula or a missing
    // density while the option can still be named.
    auto check = material::calculate(ending->head, {});
    if (!check)
        return "--layer " + quoted(value) + ": " + check.error().text();
    return material::LayerInput {ending->head, ending->cm};
}

// "quartz cell 1.25mm": a container of material/containers.h and the
// thickness of each of its two walls, which become two layers.
Parsed<std::array<material::LayerInput, 2>> read_container(std::string_view value)
{
    const std::string fix = ": give " + material::container_names()
        + " and its wall's thickness with a unit, such as --container 'quartz cell 1.25mm'";
    const std::optional<Ending> ending = thickness_at_end(value);
    if (!ending)
        return "--container " + quoted(value) + " has no wall thickness with its unit (mm, cm, um or µm)" + fix;
    // A null pointer means that the name is unknown; it must be tested before container_walls,
    // which takes the container by reference.
    const material::Container* container = material::find_container(ending->head);
    if (!container)
        return "--container " + quoted(value) + ": " + quoted(ending->head) + " is not a container" + fix;
    if (!(ending->cm >= material::MIN_THICKNESS && ending->cm <= material::MAX_THICKNESS))
        return "--container " + quoted(value) + ": the thickness is out of range: give 0.00001 µm to 100 m";
    // The thickness belongs to each wall, not to the pair: 1.25mm gives two layers of 0.125 cm.
    return material::container_walls(*container, ending->cm);
}

} // namespace

// These flags stand alone, while the names in is_plot_option take a value; each group has its own
// reader below.
bool is_plot_flag(std::string_view name)
{
    return name == "--csv" || name == "--svg";
}

bool is_plot_option(std::string_view name)
{
    return name == "--plot" || name == "--range" || name == "--layer" || name == "--container";
}

// Allows one flag in all, so --csv given twice is refused like --csv with --svg. output_given
// records that the user asked, which the default output alone cannot tell; the batch needs it to
// choose a CSV table.
Checked read_plot_flag(std::string_view name, PlotArguments& plot)
{
    if (plot.output_given)
        return "give one of --csv and --svg";
    plot.output = name == "--svg" ? PlotOutput::svg : PlotOutput::csv;
    plot.output_given = true;
    return base::Done {};
}

// Expects a name that is_plot_option accepts: whatever is not one of the other three is read as
// --plot. Layers and containers may be repeated, --plot and --range may not.
Checked read_plot_option(std::string_view name, std::string_view value, PlotArguments& plot)
{
    if (name == "--layer") {
        plot.layers.push_back(TRY(read_layer(value)));
        return base::Done {};
    }
    if (name == "--container") {
        // Walls join the same list as --layer, in the order of the arguments: a layer followed by
        // a container gives three entries.
        for (const material::LayerInput& wall : TRY(read_container(value)))
            plot.layers.push_back(wall);
        return base::Done {};
    }
    // PlotKind::none serves as "not given yet", which works because no value of --plot sets it.
    if (plot.kind != PlotKind::none && name == "--plot")
        return "--plot is given twice";
    // Both ends are set together below, so testing from is enough.
    if (plot.from && name == "--range")
        return "--range is given twice";
    if (name == "--range") {
        const Range range = TRY(read_range(value));
        plot.from = range.from;
        plot.to = range.to;
        return base::Done {};
    }
    if (value == "neutron")
        plot.kind = PlotKind::neutron;
    else if (value == "xray")
        plot.kind = PlotKind::xray;
    else if (value == "contrast")
        plot.kind = PlotKind::contrast;
    else
        return "--plot " + quoted(value) + " is not a kind of curve: give --plot neutron, xray or contrast";
    return base::Done {};
}

// Call it once all the options are read. Without a curve it lets through only --csv for a batch
// that is not JSON; --layer and --container are not judged, as they also serve the sheet.
Checked check_plot_arguments(const PlotArguments& plot, bool json, bool batch)
{
    if (plot.kind == PlotKind::none) {
        // A batch without a curve writes its table as CSV.
        if (plot.output_given && batch && plot.output == PlotOutput::csv) {
            if (json)
                return std::string("--csv and --json do not go together: give one");
        } else if (plot.output_given)
            return batch ? "--svg draws a curve: give --plot neutron or xray with it, or --csv for the batch's table"
                         : "--csv and --svg write a curve: give --plot neutron, xray or contrast with them, or "
                           "--material - for a table of lines";
        if (plot.from)
            return "--range is the range of a curve: give --plot neutron or --plot xray with it";
        return base::Done {};
    }
    if (json)
        return "--plot writes CSV or SVG, not --json";
    // Contrast is settled in this block, so the code after it deals with neutron and X-ray curves
    // alone.
    if (plot.kind == PlotKind::contrast) {
        if (plot.from)
            return "--range is the range of a transmission curve; --plot contrast runs from 0 to 100 % D2O";
        if (batch)
            return "--plot contrast draws one sample: give one FORMULA, not - for lines";
        return base::Done {};
    }
    // The wavelengths the engine takes, and the energies an X-ray table
    // spans (xraylib's from 0.1 keV to 1 MeV).
    const bool neutron = plot.kind == PlotKind::neutron;
    const double lo = neutron ? material::MIN_WAVELENGTH : 0.1, hi = neutron ? material::MAX_WAVELENGTH : 1000;
    // The limits themselves are allowed: for X-rays 0.1..1000 passes and 0.05..20 does not.
    // Comparing the outer sides is enough, as read_range has made sure that from is below to.
    if (plot.from && (*plot.from < lo || *plot.to > hi))
        return "--range " + material::shortest(*plot.from) + ".." + material::shortest(*plot.to)
            + " is out of range: give A..B within " + material::shortest(lo) + ".." + material::shortest(hi)
            + (neutron ? " (Å)" : " (keV)");
    if (batch && plot.output == PlotOutput::svg)
        return "--svg draws one curve: give one FORMULA, or --csv for the lines of standard input";
    return base::Done {};
}

// The default ranges are plain text here, while the curves take theirs from the constants in
// curves, so a change to one needs the other.
std::string_view plot_usage()
{
    return "  --layer 'FORMULA T'  a further slab in the beam, its thickness with its unit\n"
           "                       (1mm, 0.1cm, 250um): the stack's transmission and each\n"
           "                       layer's share of the loss; repeatable\n"
           "  --container 'NAME T' the sample's container, 'quartz cell', 'Al can' or\n"
           "                       'V can', T the thickness of each of its two walls\n"
           "                       (1.25mm), which join the stack as two layers\n"
           "  --plot KIND          a curve instead of the sheet: neutron (transmission\n"
           "                       against wavelength, 0.5 to 20 Å), xray (against\n"
           "                       energy, 1 to 100 keV, with the edges) or contrast\n"
           "                       (the SLD of the sample and of its H2O/D2O solvent\n"
           "                       against the D2O fraction, the match marked)\n"
           "  --range A..B         the curve's range, in Å or keV\n"
           "  --csv, --svg         the curve as comma-separated values (the default) or\n"
           "                       as an SVG picture\n";
}

// Gives the reason why no curve can be drawn, or nothing when one can. For X-rays it depends on
// the source alone, for neutrons on the layers. Contrast gets nothing here because
// contrast_plot_text reports its own errors.
std::optional<std::string> curve_unavailable(const PlotArguments& plot, const material::Material& m)
{
    if (plot.kind == PlotKind::xray) {
        std::string problem = curves::curve_xray_source().problem();
        return problem.empty() ? std::nullopt : std::optional<std::string>(std::move(problem));
    }
    if (plot.kind != PlotKind::neutron)
        return std::nullopt;
    return curves::neutron_curve_unavailable(layers_of(m));
}

// Takes a neutron or X-ray plot; any other kind would be drawn as X-rays. The note is written only
// when an X-ray curve has gaps and is otherwise left as it was, so pass it in empty.
std::string plot_text(const PlotArguments& plot, const material::Material& m, std::string& note)
{
    const auto layers = layers_of(m);
    const bool neutron = plot.kind == PlotKind::neutron;
    // The ends are given both or not at all, so a user's end is never paired with a default one.
    const double from = plot.from.value_or(neutron ? curves::NEUTRON_FROM_A : curves::XRAY_FROM_KEV);
    const double to = plot.to.value_or(neutron ? curves::NEUTRON_TO_A : curves::XRAY_TO_KEV);
    plot::Samples samples;
    plot::Chart chart;
    if (neutron) {
        samples = curves::neutron_samples(layers, from, to, m.wavelength_A);
        if (plot.output == PlotOutput::csv)
            return curves::neutron_csv(samples);
        chart = curves::neutron_chart(samples, layers, from, to, m.wavelength_A);
    } else {
        const material::XraySource& source = curves::curve_xray_source();
        const auto curve = curves::xray_samples(layers, from, to, source);
        // Set before the output is chosen, so that CSV and SVG both come with the note.
        if (!curve.complete)
            note = "the X-ray source gives no value at some energies from " + material::shortest(from) + " to "
                + material::shortest(to) + " keV (the built-in tables answer at Cu and Mo K-alpha only); those "
                + "points read nan";
        if (plot.output == PlotOutput::csv)
            return curves::xray_csv(curve);
        chart = curves::xray_chart(curve, layers, from, to);
    }
    toolkit::DrawingContext context;
    // Has to be on before draw_chart, because the SVG is made from the list of drawing steps
    // recorded in the context.
    context.recording = true;
    plot::draw_chart(context, chart, svg_size);
    return toolkit::paint_list_to_svg(context.list, svg_size.width, svg_size.height);
}

// The columns must keep the order in which append_batch_curve writes them: line, formula, the x
// value, then one for each series in samples.y.
std::string batch_curve_header(const PlotArguments& plot)
{
    return plot.kind == PlotKind::neutron ? "line,formula,wavelength (Å),transmission absorption only,transmission "
                                            "absorption and incoherent,transmission all\n"
                                          : "line,formula,energy (keV),transmission\n";
}

// Adds one row for each point, so a single formula gives many rows with the same line number. The
// defaults for the range are those of plot_text.
void append_batch_curve(std::string& out, const PlotArguments& plot, std::size_t line, const material::Material& m)
{
    const auto layers = layers_of(m);
    plot::Samples samples;
    if (plot.kind == PlotKind::neutron) {
        samples = curves::neutron_samples(
            layers, plot.from.value_or(curves::NEUTRON_FROM_A), plot.to.value_or(curves::NEUTRON_TO_A), m.wavelength_A);
    } else {
        samples = curves::xray_samples(layers,
            plot.from.value_or(curves::XRAY_FROM_KEV),
            plot.to.value_or(curves::XRAY_TO_KEV),
            curves::curve_xray_source())
                      .samples;
    }
    const std::string prefix = std::to_string(line) + "," + csv_field(m.formula);
    for (std::size_t i = 0; i < samples.x.size(); ++i) {
        out += prefix;
        out += ',';
        material::append_shortest(out, samples.x[i]);
        // Each series must hold a value for every x, since y[i] is read without a check.
        for (const auto& y : samples.y) {
            out += ',';
            material::append_shortest(out, y[i]);
        }
        out += '\n';
    }
}
