/*
 * Samples a stack's neutron transmission over wavelength and presents it as a chart or CSV.
 * neutron_samples first gathers the wavelengths the sampler must not miss, from the resonance
 * tables, the reference and the Bragg edges, and then has three transmissions worked out at each
 * point. Their order is that of NEUTRON_SERIES, by which neutron_chart and neutron_csv name them.
 * The chart's footnote depends on which layers carry an NCrystal card.
 */
#include "curves/neutron_curve.h"

#include "base/number_text.h"
#include "curves/curve_text.h"
#include "plot/csv.h"

#include <algorithm>

namespace curves {

namespace {

// Which model gave the curve and what it leaves out: the free-atom model's
// note, NCrystal's where every layer has a card, and where some have, both,
// with the cards named.
std::string model_footnote(std::span<const material::Layer> layers)
{
    std::string cards;
    std::size_t with_card = 0;
    for (const material::Layer& layer : layers)
        if (layer.ncrystal) {
            ++with_card;
            const std::string card
                = layer.ncrystal->configuration + " at " + base::shortest(layer.ncrystal->temperature_k) + " K";
            // A card used by several layers is named once, while with_card counts every such
            // layer. Two layers with the same card thus give one name and a count of 2, and the
            // note on other layers is rightly left out.
            if (cards.find(card) == std::string::npos)
                cards += (cards.empty() ? "" : ", ") + card;
        }
    if (with_card == 0)
        return std::string(material::neutron_model_note());
    std::string note = "NCrystal's model (" + cards + "): " + std::string(material::ncrystal_model_note());
    if (with_card < layers.size())
        note += " The other layers: " + std::string(material::neutron_model_note());
    return note;
}

} // namespace

std::optional<std::string> neutron_curve_unavailable(std::span<const material::Layer> layers)
{
    // Asks at the thermal wavelength only, as what is missing is an element's neutron values and
    // not a point of the curve. The first layer without them gives the answer.
    for (const material::Layer& layer : layers)
        if (const auto n = material::neutron_at(layer.sample, material::THERMAL_WAVELENGTH, layer.thickness_cm);
            n.unavailable)
            return layer.text + ": " + n.unavailable->message;
    return std::nullopt;
}

plot::Samples neutron_samples(
    std::span<const material::Layer> layers, double from_A, double to_A, std::optional<double> reference_A)
{
    plot::SamplingOptions options;
    options.tolerance = 1e-3;
    options.absolute_tolerance = TRANSMISSION_FLOOR;
    for (const material::Layer& layer : layers) {
        const auto knots = material::resonance_knots(layer.sample, from_A, to_A);
        options.knots.insert(options.knots.end(), knots.begin(), knots.end());
    }
    // Only a reference strictly inside the range is added as a knot; the chart below also marks
    // one that lies on an end.
    if (reference_A && *reference_A > from_A && *reference_A < to_A)
        options.knots.push_back(*reference_A);
    // A card's Bragg edges, where its scattering drops as λ passes 2·d.
    // NCrystal still counts a plane at λ = 2·d exactly, so the jump is just
    // past the edge: the sampler's point below it is taken at 2·d and its
    // point at the edge just after.
    for (const material::Layer& layer : layers)
        if (layer.ncrystal)
            for (double edge : layer.ncrystal->bragg_edges_A)
                if (edge > from_A && edge < to_A)
                    options.edges.push_back(edge * (1 + plot::edge_offset));
    // unique drops equal neighbours only, so each list is sorted first. Repeats are to be
    // expected: two layers of one element bring the same resonance points, and two of one card the
    // same edges.
    std::sort(options.edges.begin(), options.edges.end());
    options.edges.erase(std::unique(options.edges.begin(), options.edges.end()), options.edges.end());
    std::sort(options.knots.begin(), options.knots.end());
    options.knots.erase(std::unique(options.knots.begin(), options.knots.end()), options.knots.end());
    // Holds a copy of the span, not of the layers, which must stay alive until the sampling is
    // done.
    auto f = [layers](double lambda, std::span<double> y) {
        const material::Transmissions t = material::stack_transmissions(layers, lambda);
        y[0] = t.abs;
        y[1] = t.abs_inc;
        y[2] = t.all;
    };
    return plot::sample_curves(f, 3, from_A, to_A, options);
}

plot::Chart neutron_chart(const plot::Samples& samples, std::span<const material::Layer> layers, double from_A,
    double to_A, std::optional<double> reference_A)
{
    plot::Chart chart;
    chart.title = "Neutron transmission of " + stack_name(layers);
    chart.footnote = model_footnote(layers);
    chart.x_axis = {"Wavelength", "\u00c5", plot::Scale::linear, from_A, to_A};
    chart.y_axis = {"Transmission", "", plot::Scale::linear, 0, 1};
    // Stops at the shorter of the two lists, so that neither a curve without a name nor a name
    // without a curve is read.
    for (std::size_t i = 0; i < samples.y.size() && i < std::size(NEUTRON_SERIES); ++i)
        chart.series.push_back({NEUTRON_SERIES[i], samples.x, samples.y[i]});
    if (reference_A && *reference_A >= from_A && *reference_A <= to_A)
        chart.markers.push_back({*reference_A, base::shortest(*reference_A) + " \u00c5"});
    return chart;
}

std::string neutron_csv(const plot::Samples& samples)
{
    std::vector<plot::CsvColumn> columns;
    columns.push_back({"wavelength", "\u00c5", samples.x});
    for (std::size_t i = 0; i < samples.y.size() && i < std::size(NEUTRON_SERIES); ++i)
        columns.push_back({std::string("transmission, ") + NEUTRON_SERIES[i], "", samples.y[i]});
    return plot::columns_csv(columns);
}

} // namespace curves
