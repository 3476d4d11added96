#pragma once

// --plot contrast: a molecule's SLD and its solvent's against the D2O
// volume fraction, with the match point marked, as CSV or as an SVG chart.

#include "arguments.h"

#include "material/material.h"

#include <string>

// The CSV, one row per point of the sampled curves: the D2O volume
// fraction, the molecule's SLD, the solvent's and the contrast.
std::string contrast_csv(const material::Material& m);

// The chart as SVG, drawn like the calculator's other curves. Both take the
// exchange and the waters the result was worked with.
std::string contrast_svg(const material::Material& m);

// --plot contrast's text, CSV or SVG, or the reason there is none (an
// element without neutron values) as one line.
Parsed<std::string> contrast_plot_text(const material::Material& m, bool svg);
