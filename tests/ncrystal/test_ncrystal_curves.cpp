// NCrystal's model in stacks and curves: a card as a layer, the Bragg edges
// sampled on both sides, and the model of each layer said.

#include "curves/neutron_curve.h"
#include "data/fill_units.h"
#include "material/material.h"
#include "reports/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class NcrystalCurves : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

material::Material worked(std::string_view formula, const material::Options& o = {})
{
    auto m = material::calculate(formula, o);
    EXPECT_TRUE(m.ok()) << (m.ok() ? "" : m.error().message);
    return m.ok() ? m.value() : material::Material {};
}

// A 1 mm aluminium can transmits more past each Bragg edge: the curve has
// the edge twice, the value below it and the one above, and the last edge
// (4.676 Å) is a step up of the "all" curve.
TEST_F(NcrystalCurves, AluminiumCanShowsItsBraggEdges)
{
    material::Options o;
    o.thickness_cm = 0.1;
    material::Material can = worked("ncmat:Al_sg225.ncmat", o);
    ASSERT_TRUE(can.ncrystal_sample);
    const std::vector<material::Layer> layers {material::sample_layer(can)};
    ASSERT_TRUE(layers[0].ncrystal);
    const plot::Samples s = curves::neutron_samples(layers, 0.5, 20);
    ASSERT_EQ(s.y.size(), 3u);
    const double last = can.ncrystal_sample->bragg_edges_A.front();
    std::size_t edges_in_range = 0;
    for (double edge : can.ncrystal_sample->bragg_edges_A)
        if (edge > 0.5 && edge < 20)
            ++edges_in_range;
    std::size_t pairs = 0, at_last = s.x.size();
    for (std::size_t i = 1; i < s.x.size(); ++i)
        if (s.x[i] == s.x[i - 1]) {
            ++pairs;
            if (std::abs(s.x[i] - last) < 1e-6)
                at_last = i;
        }
    EXPECT_EQ(pairs, edges_in_range);
    ASSERT_LT(at_last, s.x.size());
    const double below = s.y[2][at_last - 1], above = s.y[2][at_last];
    // 1 mm of Al: Σ drops from about 0.107 to 0.0095 1/cm across the edge.
    EXPECT_NEAR(std::log(above) - std::log(below), 0.1 * (0.107 - 0.0095), 0.003);
    // Absorption knows no edges.
    EXPECT_NEAR(s.y[0][at_last - 1], s.y[0][at_last], 1e-9);
    // The chart says which model drew it.
    const plot::Chart chart = curves::neutron_chart(s, layers, 0.5, 20);
    EXPECT_NE(chart.footnote.find("NCrystal's model (Al_sg225.ncmat at 293.15 K)"), std::string::npos)
        << chart.footnote;
}

// The free-atom curve of the same can has no edge at all.
TEST_F(NcrystalCurves, FreeAtomCurveHasNoEdges)
{
    material::Options o;
    o.thickness_cm = 0.1;
    material::Material can = worked("Al", o);
    const std::vector<material::Layer> layers {material::sample_layer(can)};
    const plot::Samples s = curves::neutron_samples(layers, 0.5, 20);
    for (std::size_t i = 1; i < s.x.size(); ++i)
        EXPECT_LT(s.x[i - 1], s.x[i]);
}

// A stack of water in an aluminium can: the card's layer takes NCrystal's
// numbers, the others the model asked for, and the JSON and the sheet say
// which each took.
TEST_F(NcrystalCurves, EachLayerSaysItsModel)
{
    const material::LayerInput walls[] = {{"ncmat:Al_sg225.ncmat", 0.1}, {"SiO2@2.2", 0.1}};
    material::Options o;
    o.wavelength_A = 6;
    o.layers = walls;
    material::Material m = worked("H2O", o);
    ASSERT_TRUE(m.stack);
    ASSERT_EQ(m.stack->layers.size(), 3u);
    EXPECT_FALSE(m.stack->layers[0].ncrystal);
    ASSERT_TRUE(m.stack->layers[1].ncrystal);
    EXPECT_FALSE(m.stack->layers[2].ncrystal);
    // Past its last edge the can scatters ten times less than free atoms say.
    EXPECT_GT(m.stack->layers[1].ncrystal->transmission, m.stack->layers[1].neutron.transmission.value());
    EXPECT_NEAR(m.stack->transmission.all,
        m.stack->layers[0].neutron.transmission.value() * m.stack->layers[1].ncrystal->transmission
            * m.stack->layers[2].neutron.transmission.value(),
        1e-12);
    const std::string sheet = material::text_sheet(m);
    EXPECT_NE(sheet.find("(NCrystal, Al_sg225.ncmat)"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("(free-atom)"), std::string::npos);
    const std::string json = material::json_object(m);
    EXPECT_NE(json.find("\"model\": \"ncrystal\",\n        \"card\": \"Al_sg225.ncmat\""), std::string::npos) << json;

    // Under NCrystal's model the water too takes its card.
    o.neutron_model = material::NeutronModel::ncrystal;
    material::Material all = worked("H2O", o);
    ASSERT_TRUE(all.stack);
    EXPECT_TRUE(all.stack->layers[0].ncrystal);
    EXPECT_TRUE(all.stack->layers[2].ncrystal); // α-quartz
}

} // namespace
