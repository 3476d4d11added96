/*
 * Samples a stack's X-ray transmission over energy, marks the absorption edges of its elements and
 * presents the result as a chart or CSV. xray_samples asks the source for its problem first; if
 * there is one, the curve comes back without samples and the chart shows the problem as its
 * footnote. Otherwise each point is the product of the layers' transmissions, or NaN where the
 * source has no value for one of them. xray_chart and xray_csv work from the finished XrayCurve
 * and do not ask the source again.
 */
#include "curves/xray_curve.h"

#include "base/number_text.h"
#include "curves/curve_text.h"
#include "input/element_values.h"
#include "input/options.h"
#include "material/xray.h"
#include "plot/csv.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace curves {

const material::XraySource& curve_xray_source()
{
    return material::xraylib_source();
}

XrayCurve xray_samples(
    std::span<const material::Layer> layers, double from_keV, double to_keV, const material::XraySource& source)
{
    XrayCurve curve;
    curve.problem = source.problem();
    if (!curve.problem.empty()) {
        curve.complete = false;
        return curve;
    }
    plot::SamplingOptions options;
    options.spacing = plot::Scale::logarithmic;
    options.tolerance = 1e-3;
    options.absolute_tolerance = 1e-6;
    // A set, so that an element found in several layers, or as several isotopes, has its edges
    // taken and marked once.
    std::set<int> elements;
    for (const material::Layer& layer : layers)
        for (const material::Component& c : layer.sample.composition)
            elements.insert(c.nuclide.z);
    for (int z : elements)
        for (const material::XrayEdge& edge : source.edges(z))
            if (edge.keV > from_keV && edge.keV < to_keV) {
                options.edges.push_back(edge.keV);
                // The label is rounded to 0.001 keV, so 7.11204 reads 7.112; the marker and the
                // sampler keep the unrounded energy.
                curve.edges.push_back({edge.keV,
                    std::string(material::symbol_of({z, 0})) + " " + edge.shell + " "
                        + base::shortest(std::round(edge.keV * 1000) / 1000) + " keV"});
            }
    std::sort(options.edges.begin(), options.edges.end());
    std::sort(curve.edges.begin(), curve.edges.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    bool complete = true;
    auto f = [&](double keV, std::span<double> y) {
        const material::XrayEnergy energy {keV, "", ""};
        double t = 1;
        for (const material::Layer& layer : layers) {
            const auto x = material::xray_at(layer.sample, energy, layer.thickness_cm, source);
            // One layer without a value leaves the whole stack's product unknown, so the other
            // layers need not be asked.
            if (!x.transmission) {
                complete = false;
                t = std::numeric_limits<double>::quiet_NaN();
                break;
            }
            t *= *x.transmission;
        }
        y[0] = t;
    };
    curve.samples = plot::sample_curves(f, 1, from_keV, to_keV, options);
    // f clears the flag through its reference while the sampler runs, so it can be read only after
    // sample_curves has returned.
    curve.complete = complete;
    return curve;
}

plot::Chart xray_chart(const XrayCurve& curve, std::span<const material::Layer> layers, double from_keV, double to_keV)
{
    plot::Chart chart;
    chart.title = "X-ray transmission of " + stack_name(layers);
    chart.footnote = !curve.problem.empty() ? curve.problem
        : curve.complete ? "Total attenuation (photoelectric, coherent and incoherent scattering) of free "
                           "atoms; near an edge the solid's fine structure is left out."
                         : "The X-ray source gives no values over most of this range: only the energies it "
                           "answers at are drawn.";
    chart.x_axis = {"Energy", "keV", plot::Scale::logarithmic, from_keV, to_keV};
    // Down to the decade below the least transmission drawn, and no further
    // than 1e-12, below which a transmission is none.
    double least = 1;
    // NaN points and zeros are passed over, as neither has a logarithm to scale the axis by.
    for (double t : curve.samples.y.empty() ? std::vector<double> {} : curve.samples.y[0])
        if (std::isfinite(t) && t > 0)
            least = std::min(least, t);
    // A least value of 0.05 gives floor(-1.3) = -2 and an axis from 0.01. From 0.1 upwards one
    // more decade is added: 0.5 gives -1 - 1 = -2, also 0.01, and a curve that stays at 1 gets
    // 0.1, so the axis never shrinks to nothing.
    const double low = std::max(1e-12, std::pow(10.0, std::floor(std::log10(least)) - (least >= 0.1 ? 1 : 0)));
    chart.y_axis = {"Transmission", "", plot::Scale::logarithmic, low, 1};
    if (!curve.samples.y.empty())
        chart.series.push_back({"transmission", curve.samples.x, curve.samples.y[0]});
    chart.markers = curve.edges;
    return chart;
}

std::string xray_csv(const XrayCurve& curve)
{
    std::vector<plot::CsvColumn> columns;
    columns.push_back({"energy", "keV", curve.samples.x});
    // A curve with a problem has no samples, and only the energy column is then passed on.
    if (!curve.samples.y.empty())
        columns.push_back({"transmission", "", curve.samples.y[0]});
    return plot::columns_csv(columns);
}

} // namespace curves
