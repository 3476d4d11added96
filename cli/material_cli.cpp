/*
 * Recognises a command line that asks for a material or a sequence, and carries it from arguments
 * to exit status. Once the arguments are read, run_material takes the first path that fits: help,
 * a sequence, the batch of standard input, or one formula worked out here. A single formula ends
 * as a sheet, a JSON object or a plot. Errors, warnings and notes go to err, so that out carries
 * the result alone.
 */
#include "cli/material_cli.h"

#include "arguments.h"
#include "contrast_plot.h"
#include "material_arguments.h"
#include "material_batch.h"
#include "material_plot.h"
#include "sequence_cli.h"

#include "cli/sheet_cli.h"
#include "material/material.h"
#include "reports/report.h"

#include <istream>
#include <ostream>
#include <string>

bool is_material_invocation(std::span<const std::string_view> args)
{
    for (std::string_view arg : args) {
        if (arg == "--")
            return false;
        // The '=' in the prefix keeps a longer name, such as --materials, from matching here.
        if (arg == "--material" || arg.starts_with("--material="))
            return true;
        // Without an '=', find gives npos and substr keeps the whole argument.
        if (is_sequence_flag(arg.substr(0, arg.find('='))))
            return true;
    }
    return false;
}

int run_material(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    Parsed<MaterialArguments> parsed = parse_material_arguments(args);
    if (!parsed) {
        err << "tabula-sheet: " << parsed.error() << '\n';
        return SHEET_CLI_BAD_USAGE;
    }
    // A reference, not a copy: the options hold spans into vectors that parsed owns, so parsed
    // must outlive their use below.
    const MaterialArguments& a = parsed.value();
    if (a.help) {
        out << material_usage();
        // Flushed before the stream is tested, since a buffered write may fail only now.
        out.flush();
        return out ? SHEET_CLI_OK : write_failed(err);
    }
    if (a.input_flag != "--material") {
        if (a.plot.kind == PlotKind::neutron || a.plot.kind == PlotKind::xray) {
            err << "tabula-sheet: --plot neutron and --plot xray take a FORMULA; a sequence gives --plot contrast\n";
            return SHEET_CLI_BAD_USAGE;
        }
        const ResultOutput output {
            a.json, a.plot.kind == PlotKind::contrast ? "contrast" : "", a.plot.output == PlotOutput::svg};
        return run_sequence(a.input_flag, a.formula, a.kind, a.options, output, in, out, err);
    }
    if (a.formula == "-") {
        if (a.plot.kind == PlotKind::contrast) {
            err << "tabula-sheet: --plot draws one formula, not lines from standard input\n";
            return SHEET_CLI_BAD_USAGE;
        }
        return run_material_batch(a, in, out, err);
    }

    // A curve shows no warnings; how its formula was read is said on
    // standard error, as a batch says it.
    material::Options options = a.options;
    if (a.plot.kind != PlotKind::none)
        options.warnings = false;
    auto result = material::calculate(a.formula, options);
    if (!result) {
        err << "tabula-sheet: " << quoted(a.formula) << ": " << result.error().text() << '\n';
        return SHEET_CLI_BAD_USAGE;
    }
    // Said before the curve is tried, so the reading of the formula is known even when the curve
    // is then refused.
    if (a.plot.kind != PlotKind::none)
        for (const material::Diagnostic& w : result.value().warnings)
            err << "tabula-sheet: warning: " << w.text() << '\n';
    if (a.plot.kind == PlotKind::contrast) {
        const Parsed<std::string> text = contrast_plot_text(result.value(), a.plot.output == PlotOutput::svg);
        if (!text) {
            err << "tabula-sheet: " << text.error() << '\n';
            return SHEET_CLI_BAD_USAGE;
        }
        out << *text;
    } else if (a.plot.kind != PlotKind::none) {
        // Asked first because plot_text returns plain text and cannot refuse.
        if (auto reason = curve_unavailable(a.plot, result.value())) {
            err << "tabula-sheet: --plot " << (a.plot.kind == PlotKind::xray ? "xray" : "neutron") << ": no curve, "
                << *reason << '\n';
            return SHEET_CLI_BAD_USAGE;
        }
        // A note tells of gaps in a curve that is still written, so it leaves the exit status
        // alone.
        std::string note;
        out << plot_text(a.plot, result.value(), note);
        if (!note.empty())
            err << "tabula-sheet: " << note << '\n';
    } else {
        out << (a.json ? material::json_object(result.value()) : material::text_sheet(result.value()));
    }
    out.flush();
    return out ? SHEET_CLI_OK : write_failed(err);
}
