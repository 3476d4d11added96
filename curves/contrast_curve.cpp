/*
 * Samples a molecule's SLD and its solvent's over the D2O fraction and turns the result into a
 * chart or CSV. contrast_curve_unavailable is to be asked first, since contrast_samples puts 0
 * where the engine gives no SLD. Its ContrastCurve then serves both contrast_chart and
 * contrast_csv; the difference of the two curves goes into the CSV only, while the chart shows the
 * curves themselves.
 */
#include "curves/contrast_curve.h"

#include "base/number_text.h"
#include "plot/csv.h"
#include "plot/sampling.h"

#include <algorithm>

namespace curves {

namespace {

std::string fixed(double v, int places)
{
    return base::decimals(v, places);
}

} // namespace

std::optional<std::string> contrast_curve_unavailable(const material::Material& m)
{
    if (m.contrast.sld_h2o)
        return std::nullopt;
    // The engine leaves the SLD empty only where an element lacks neutron
    // values, and then says which.
    return m.neutron.unavailable ? m.neutron.unavailable->message : std::string("the sample has no SLD");
}

ContrastCurve contrast_samples(const material::Material& m)
{
    const material::Waters& waters = m.contrast.waters;
    plot::SamplingOptions sampling;
    sampling.tolerance = 1e-4;
    sampling.absolute_tolerance = 1e-6;
    sampling.initial_intervals = 10;
    // Both curves are sampled in one call and so share their D2O fractions, which lets the
    // contrast be taken point by point below.
    const plot::Samples s = plot::sample_curves(
        [&](double phi, std::span<double> y) {
            y[0] = material::sld_in_solvent(m, phi, m.contrast.labelling.exchange, waters).value_or(0);
            y[1] = material::solvent_sld(phi, waters);
        },
        2,
        0,
        1,
        sampling);
    ContrastCurve c;
    c.phi = s.x;
    c.molecule = s.y[0];
    c.solvent = s.y[1];
    for (std::size_t k = 0; k < c.phi.size(); ++k)
        c.contrast.push_back(c.molecule[k] - c.solvent[k]);
    return c;
}

plot::Chart contrast_chart(const ContrastCurve& c, const material::Material& m)
{
    plot::Chart chart;
    // The title takes the first of these it can: the material's name, the kind of molecule with
    // its number of residues, the formula.
    chart.title = "Contrast variation: "
        + (!m.name.empty()       ? m.name
                : m.residues > 0 ? m.molecule_kind + " of " + std::to_string(m.residues) + " residues"
                                 : m.formula);
    const material::Waters& w = m.contrast.waters;
    chart.footnote = "Exchangeable H: " + fixed(m.contrast.exchangeable_hydrogen, 1) + ", "
        + fixed(m.contrast.labelling.exchange * 100, 0) + " % exchanged; the solvent an ideal mix of H2O at "
        + fixed(w.h2o_density, 5) + " and D2O at " + fixed(w.d2o_density, 4) + " g/cm3"
        + (w.water_share == 1 && w.solute_sld == 0 ? std::string(".") : ", with the buffer's solutes.");
    chart.x_axis = {"D2O volume fraction", "", plot::Scale::linear, 0, 1};
    // Starts from a sampled value and not from 0, so that the axis fits the curves without being
    // stretched to zero.
    double low = c.molecule.empty() ? 0 : c.molecule[0], high = low;
    for (const std::vector<double>* y : {&c.molecule, &c.solvent})
        for (double v : *y) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    // A twentieth of the span is left free at each end: curves from -0.5 to 6.5 get an axis from
    // -0.85 to 6.85.
    const double margin = 0.05 * (high - low);
    chart.y_axis = {"SLD", "1e-6/Å^2", plot::Scale::linear, low - margin, high + margin};
    chart.series.push_back({CONTRAST_MOLECULE_SERIES, c.phi, c.molecule});
    chart.series.push_back({CONTRAST_SOLVENT_SERIES, c.phi, c.solvent});
    // Reads matchable without a test of its own, so the engine must fill it whenever it fills
    // match. A match that no mixture reaches gets no marker.
    if (m.contrast.match && *m.contrast.matchable)
        chart.markers.push_back({*m.contrast.match, "match " + fixed(*m.contrast.match, 3)});
    return chart;
}

std::string contrast_csv(const ContrastCurve& c)
{
    const plot::CsvColumn columns[] = {{"D2O volume fraction", "", c.phi},
        {"molecule SLD", "1e-6/Å^2", c.molecule},
        {"solvent SLD", "1e-6/Å^2", c.solvent},
        {"contrast", "1e-6/Å^2", c.contrast}};
    return plot::columns_csv(columns);
}

} // namespace curves
