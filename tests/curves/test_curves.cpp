// The curves: a stack against the product of its layers, a curve's points
// against the one-wavelength result, the pictures' axes and labels, the
// X-ray curve's edges from a source that knows them, and the thickness
// reader.

#include "curves/curve_text.h"
#include "curves/neutron_curve.h"
#include "curves/xray_curve.h"
#include "data/fill_units.h"
#include "input/thickness.h"
#include "material/material.h"
#include "plot/description.h"
#include "toolkit/recording.h"
#include "toolkit/svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using material::Layer;

namespace {

class Curves : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }

    static Layer layer(const char* formula, double cm)
    {
        auto m = material::calculate(formula, {});
        EXPECT_TRUE(m.ok()) << formula;
        return {formula, m.value(), cm};
    }
};

// Iron with an invented K edge at 7.112 keV: μ/ρ falling as E^-3 with a
// jump of eight at the edge, so the test knows the answer on both sides.
class EdgeSource : public material::XraySource {
public:
    std::optional<double> mass_attenuation(int z, double keV) const override
    {
        const double scale = z == 26 ? 3000.0 : 100.0;
        const double jump = z == 26 && keV >= 7.112 ? 8.0 : 1.0;
        return scale * jump / (keV * keV * keV);
    }
    std::optional<double> cross_section(int, double) const override { return 1.0; }
    std::vector<material::XrayEdge> edges(int z) const override
    {
        if (z == 26)
            return {{"K", 7.112}};
        return {};
    }
};

} // namespace

// A water sample in a quartz cell: the stack transmits the product of its
// layers', at every kind of transmission, and the shares of the loss add up.
TEST_F(Curves, StackTransmitsTheProductOfItsLayers)
{
    const std::vector<Layer> cell {layer("SiO2@2.2", 0.125), layer("H2O@0.99705", 0.1), layer("SiO2@2.2", 0.125)};
    for (double lambda : {0.5, 1.798, 6.0, 20.0}) {
        SCOPED_TRACE(lambda);
        const auto stack = material::stack_at(cell, lambda);
        double abs = 1, abs_inc = 1, all = 1, shares = 0;
        for (const Layer& l : cell) {
            const auto n = material::neutron_at(l.sample, lambda, l.thickness_cm);
            abs *= *n.transmission_abs;
            abs_inc *= *n.transmission_abs_inc;
            all *= *n.transmission;
        }
        for (const auto& l : stack.layers)
            shares += l.share_of_loss;
        EXPECT_DOUBLE_EQ(stack.transmission.abs, abs);
        EXPECT_DOUBLE_EQ(stack.transmission.abs_inc, abs_inc);
        EXPECT_DOUBLE_EQ(stack.transmission.all, all);
        EXPECT_NEAR(shares, 1, 1e-12);
        EXPECT_DOUBLE_EQ(stack.layers[0].share_of_loss, stack.layers[2].share_of_loss);
        EXPECT_GT(stack.layers[1].share_of_loss, stack.layers[0].share_of_loss); // water scatters most
    }
    // Through the options, as --layer gives them: the sample and two walls.
    const material::LayerInput walls[] {{"SiO2@2.2", 0.125}, {"SiO2@2.2", 0.125}};
    material::Options o;
    o.layers = walls;
    const auto m = material::calculate("H2O@0.99705", o);
    ASSERT_TRUE(m.ok());
    ASSERT_TRUE(m->stack.has_value());
    EXPECT_DOUBLE_EQ(m->stack->transmission.all, material::stack_at(cell, 1.798).transmission.all);
}

// A layer is read as the sample's text is: a buffer as a layer is the same
// sample as the buffer alone, and what its parts were assumed to take is said.
TEST_F(Curves, LayerMayBeASolution)
{
    const material::LayerInput buffer[] {{"150mM NaCl // D2O", 0.1}};
    material::Options o;
    o.layers = buffer;
    const auto m = material::calculate("SiO2@2.2", o);
    ASSERT_TRUE(m.ok()) << m.error().message;
    const auto alone = material::calculate("150mM NaCl // D2O");
    ASSERT_TRUE(alone.ok());
    ASSERT_EQ(m->layers.size(), 2u);
    EXPECT_DOUBLE_EQ(m->layers[1].sample.density, alone->density);
    EXPECT_TRUE(std::any_of(m->warnings.begin(), m->warnings.end(), [](const material::Diagnostic& w) {
        return w.message.starts_with("layer 1 '150mM NaCl // D2O': NaCl: its apparent molar volume");
    }));
}

// Every point of the curve is the one-wavelength result at its wavelength,
// the reference wavelength and the resonance table's points are among them,
// and linear interpolation between points stays within 0.1 % (or 1e-6).
TEST_F(Curves, PointsAreTheOneWavelengthResults)
{
    const std::vector<Layer> gd {layer("Gd2O3@7.41", 0.0005)};
    const auto samples = curves::neutron_samples(gd, 0.5, 20);
    ASSERT_TRUE(samples.within_tolerance);
    ASSERT_EQ(samples.y.size(), 3u);
    const auto at = std::find(samples.x.begin(), samples.x.end(), 1.798);
    ASSERT_NE(at, samples.x.end());
    const auto one = material::calculate("Gd2O3@7.41", [] {
        material::Options o;
        o.thickness_cm = 0.0005;
        return o;
    }());
    ASSERT_TRUE(one.ok());
    const auto i = static_cast<std::size_t>(at - samples.x.begin());
    EXPECT_EQ(samples.y[0][i], *one->neutron.transmission_abs);
    EXPECT_EQ(samples.y[1][i], *one->neutron.transmission_abs_inc);
    EXPECT_EQ(samples.y[2][i], *one->neutron.transmission);
    for (double knot : material::resonance_knots(gd[0].sample, 0.5, 20))
        EXPECT_NE(std::find(samples.x.begin(), samples.x.end(), knot), samples.x.end()) << knot;
    for (std::size_t k = 0; k < samples.x.size(); k += 7) {
        const auto n = material::neutron_at(gd[0].sample, samples.x[k], 0.0005);
        EXPECT_EQ(samples.y[2][k], *n.transmission) << samples.x[k];
    }
    for (std::size_t k = 0; k + 1 < samples.x.size(); ++k) {
        const double mid = (samples.x[k] + samples.x[k + 1]) / 2;
        const double line = (samples.y[2][k] + samples.y[2][k + 1]) / 2;
        const double exact = *material::neutron_at(gd[0].sample, mid, 0.0005).transmission;
        EXPECT_LE(std::fabs(line - exact), 1e-3 * exact + curves::TRANSMISSION_FLOOR) << mid;
    }
}

// The picture has its axes' titles with units, round ticks, the legend, the
// reference marker and the model's limits; the screen reader's text names
// the range and the value at the reference.
TEST_F(Curves, NeutronChartHasAxesLabelsLegendAndModel)
{
    const std::vector<Layer> water {layer("H2O@0.99705", 0.1)};
    const auto samples = curves::neutron_samples(water, 0.5, 20);
    const auto chart = curves::neutron_chart(samples, water, 0.5, 20);
    toolkit::DrawingContext context;
    context.recording = true;
    plot::draw_chart(context, chart, {720, 450});
    const std::string svg = toolkit::paint_list_to_svg(context.list, 720, 450);
    for (const char* want : {"Wavelength (\u00c5)",
             "Transmission",
             ">5<",
             ">10<",
             ">20<",
             ">15<",
             "absorption only",
             "absorption and incoherent",
             ">all<",
             "1.798 \u00c5",
             "Neutron transmission of H2O@0.99705, 1 mm",
             "Bragg"})
        EXPECT_NE(svg.find(want), std::string::npos) << want;
    const auto text = plot::chart_text(chart, 1.798);
    EXPECT_NE(text.description.find("0.5"), std::string::npos) << text.description;
    EXPECT_NE(text.description.find("20"), std::string::npos) << text.description;
}

// An edge is taken on both sides and marked; below it the sample transmits
// more. Without a source that answers, the curve says it is incomplete.
TEST_F(Curves, XrayCurveMarksEdgesFromTheSource)
{
    const std::vector<Layer> iron {layer("Fe@7.874", 0.001)};
    const EdgeSource source;
    const auto curve = curves::xray_samples(iron, 1, 100, source);
    ASSERT_TRUE(curve.complete);
    ASSERT_EQ(curve.edges.size(), 1u);
    EXPECT_EQ(curve.edges[0].label, "Fe K 7.112 keV");
    const auto& x = curve.samples.x;
    const auto edge = std::find(x.begin(), x.end(), 7.112);
    ASSERT_NE(edge, x.end());
    ASSERT_NE(edge + 1, x.end());
    EXPECT_EQ(*(edge + 1), 7.112); // both sides at the edge's x
    const auto i = static_cast<std::size_t>(edge - x.begin());
    const auto& t = curve.samples.y[0];
    EXPECT_NEAR(std::log(t[i + 1]) / std::log(t[i]), 8, 1e-6);
    const auto chart = curves::xray_chart(curve, iron, 1, 100);
    EXPECT_EQ(chart.x_axis.scale, plot::Scale::logarithmic);
    EXPECT_EQ(chart.y_axis.scale, plot::Scale::logarithmic);
    EXPECT_EQ(chart.markers.size(), 1u);
    const std::string csv = curves::xray_csv(curve);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "energy (keV),transmission");

    EXPECT_FALSE(curves::xray_samples(iron, 1, 100, material::store_xray_source()).complete);

    // A source that cannot be loaded gives no points at all, and the chart
    // names the cause rather than a range it does not cover.
    struct Unloadable final : EdgeSource {
        std::string problem() const override { return "X-ray values need xraylib, which cannot be loaded (test)"; }
    } unloadable;
    const auto none = curves::xray_samples(iron, 1, 100, unloadable);
    EXPECT_FALSE(none.complete);
    EXPECT_TRUE(none.samples.x.empty());
    EXPECT_EQ(curves::xray_chart(none, iron, 1, 100).footnote, unloadable.problem());
}

TEST(Thickness, ReadsUnits)
{
    using material::BareThickness;
    struct Case {
        const char* text;
        BareThickness bare;
        std::optional<double> cm;
    } cases[] = {
        {"1mm", BareThickness::refused, 0.1},
        {"0.1cm", BareThickness::refused, 0.1},
        {"250um", BareThickness::refused, 0.025},
        {"250\u00b5m", BareThickness::refused, 0.025},
        {"250\u03bcm", BareThickness::refused, 0.025},
        {"2 mm", BareThickness::refused, 0.2},
        {"0.01m", BareThickness::refused, 1.0},
        {"0.2", BareThickness::centimetres, 0.2},
        {"0.2", BareThickness::refused, std::nullopt},
        {"mm", BareThickness::refused, std::nullopt},
        {"1 furlong", BareThickness::refused, std::nullopt},
        {"infmm", BareThickness::refused, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto cm = material::read_thickness_cm(c.text, c.bare);
        ASSERT_EQ(cm.has_value(), c.cm.has_value());
        if (cm) {
            EXPECT_DOUBLE_EQ(*cm, *c.cm);
        }
    }
    EXPECT_EQ(curves::thickness_text(0.125), "1.25 mm");
    EXPECT_EQ(curves::thickness_text(0.025), "0.25 mm");
    EXPECT_EQ(curves::thickness_text(0.0025), "25 \u00b5m");
    EXPECT_EQ(curves::thickness_text(2), "2 cm");
}
