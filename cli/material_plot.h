#pragma once

// tabula-sheet --material's curves: --plot KIND with --range, --csv or --svg,
// and the stack's --layer options. The option parser of material_arguments.cpp
// hands these options here and calls back to write the curve.

#include "arguments.h"

#include "material/material.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// contrast is the contrast variation's SLD against %D2O (contrast_plot.h);
// the others are the transmission curves.
enum class PlotKind { none, neutron, xray, contrast };
enum class PlotOutput { csv, svg };

struct PlotArguments {
    PlotKind kind = PlotKind::none;
    std::optional<double> from, to; // --range, in Å or keV
    PlotOutput output = PlotOutput::csv;
    bool output_given = false;
    // Their formulas point into the arguments, which outlive the run.
    std::vector<material::LayerInput> layers;
};

// The curve options without a value (--csv, --svg) and with one (--plot,
// --range, --layer), as the help lists them.
bool is_plot_flag(std::string_view name);
bool is_plot_option(std::string_view name);

// Reads one of them into `plot`, or says in one line naming the option why
// it is bad.
Checked read_plot_flag(std::string_view name, PlotArguments& plot);
Checked read_plot_option(std::string_view name, std::string_view value, PlotArguments& plot);

// After every argument: what does not go together (--csv without --plot).
Checked check_plot_arguments(const PlotArguments& plot, bool json, bool batch);

// The help's lines for these options.
std::string_view plot_usage();

// Why a result has no curve of the kind (its elements lack neutron values,
// or xraylib cannot be loaded), or nothing.
std::optional<std::string> curve_unavailable(const PlotArguments& plot, const material::Material& m);

// The curve of one result, CSV or SVG; `note` says what it lacks, if anything.
std::string plot_text(const PlotArguments& plot, const material::Material& m, std::string& note);

// For a batch with --plot: the header, and one line's rows, each starting
// with the line's number and formula.
std::string batch_curve_header(const PlotArguments& plot);
void append_batch_curve(std::string& out, const PlotArguments& plot, std::size_t line, const material::Material& m);
