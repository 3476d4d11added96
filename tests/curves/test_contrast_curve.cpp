// The contrast curve that tabula-sheet --plot contrast and the calculator's
// window share: the solvent's straight line from the waters' SLDs, a sample
// without exchangeable H flat across it, the match where the two cross, and
// no curve for an element without neutron values.

#include "curves/contrast_curve.h"
#include "data/fill_units.h"
#include "material/material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Worked by hand from b (fm) and the atomic weights: SLD = ρ N_A / M · Σb.
// H2O at 0.99705 g/cm3: 0.0333295 molecules/Å3 · (2 · -3.739 + 5.803) fm.
constexpr double SLD_H2O = -0.55827;
// D2O at 1.1044 g/cm3, of 20.031 g/mol with the store's 2.0158 for D:
// 0.0332028 molecules/Å3 · (2 · 6.671 + 5.803) fm.
constexpr double SLD_D2O = 6.35668;

class ContrastCurve : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }

    static material::Material worked_out(const char* formula)
    {
        auto m = material::calculate(formula, {});
        EXPECT_TRUE(m.ok()) << formula;
        return m.ok() ? m.value() : material::Material {};
    }
};

// The value of a polyline at x, between the points either side of it.
double at(const std::vector<double>& xs, const std::vector<double>& ys, double x)
{
    const auto upper = std::lower_bound(xs.begin(), xs.end(), x);
    const auto k = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(upper - xs.begin(), 1, std::ssize(xs) - 1));
    const double t = (x - xs[k - 1]) / (xs[k] - xs[k - 1]);
    return ys[k - 1] + t * (ys[k] - ys[k - 1]);
}

} // namespace

// Samples without exchangeable H have one SLD in every solvent, so the match
// is (SLD - SLD_H2O) / (SLD_D2O - SLD_H2O): water itself at either end, and
// quartz, 15.7551 fm per SiO2 at 0.0220502 a Å3, 3.47403, in between.
// Diamond, 6.646 fm per C of 12.011 g/mol at 3.515 g/cm3, 11.7127, lies beyond
// D2O and is not marked.
TEST_F(ContrastCurve, SolventLineAndMatchWorkedByHand)
{
    struct Case {
        const char* formula;
        double sld;
        std::optional<double> match;
        const char* label;
    } cases[] = {
        {"H2O@0.99705", SLD_H2O, 0.0, "match 0.000"},
        {"D2O@1.1044", SLD_D2O, 1.0, "match 1.000"},
        {"SiO2@2.2", 3.47403, 0.58313, "match 0.583"},
        {"C@3.515", 11.7127, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const material::Material m = worked_out(c.formula);
        ASSERT_FALSE(curves::contrast_curve_unavailable(m));
        const curves::ContrastCurve curve = curves::contrast_samples(m);
        ASSERT_GE(curve.phi.size(), 2u);
        ASSERT_EQ(curve.molecule.size(), curve.phi.size());
        ASSERT_EQ(curve.solvent.size(), curve.phi.size());
        ASSERT_EQ(curve.contrast.size(), curve.phi.size());
        EXPECT_EQ(curve.phi.front(), 0);
        EXPECT_EQ(curve.phi.back(), 1);
        EXPECT_TRUE(std::is_sorted(curve.phi.begin(), curve.phi.end()));
        EXPECT_NEAR(curve.solvent.front(), SLD_H2O, 2e-4);
        EXPECT_NEAR(curve.solvent.back(), SLD_D2O, 2e-4);
        for (std::size_t k = 0; k < curve.phi.size(); ++k) {
            const double line = curve.solvent.front() + curve.phi[k] * (curve.solvent.back() - curve.solvent.front());
            EXPECT_NEAR(curve.solvent[k], line, 1e-9) << curve.phi[k];
            EXPECT_NEAR(curve.molecule[k], c.sld, 2e-4) << curve.phi[k];
            EXPECT_DOUBLE_EQ(curve.contrast[k], curve.molecule[k] - curve.solvent[k]);
        }

        const plot::Chart chart = curves::contrast_chart(curve, m);
        EXPECT_EQ(chart.title, std::string("Contrast variation: ") + c.formula);
        ASSERT_EQ(chart.series.size(), 2u);
        EXPECT_EQ(chart.series[0].name, "molecule");
        EXPECT_EQ(chart.series[1].name, "solvent H2O/D2O");
        EXPECT_EQ(chart.series[1].y, curve.solvent);
        EXPECT_LT(chart.y_axis.low, std::min(c.sld, SLD_H2O));
        EXPECT_GT(chart.y_axis.high, std::max(c.sld, SLD_D2O));
        ASSERT_EQ(chart.markers.size(), c.match ? 1u : 0u);
        if (c.match) {
            EXPECT_NEAR(chart.markers[0].x, *c.match, 2e-4);
            EXPECT_EQ(chart.markers[0].label, c.label);
        }
    }
}

// With exchangeable H the molecule's SLD rises with the solvent's
// deuterium; the marked match is where the two polylines cross, and the CSV
// has a row per point with the contrast between them.
TEST_F(ContrastCurve, MatchIsWhereTheLinesCrossAndCsvHasEveryPoint)
{
    const material::Material glucose = worked_out("C6H7Hx5O6@1.54");
    const curves::ContrastCurve curve = curves::contrast_samples(glucose);
    EXPECT_GT(curve.molecule.back() - curve.molecule.front(), 1);
    const plot::Chart chart = curves::contrast_chart(curve, glucose);
    ASSERT_EQ(chart.markers.size(), 1u);
    const double match = chart.markers[0].x;
    EXPECT_GT(match, 0.1);
    EXPECT_LT(match, 0.9);
    EXPECT_NEAR(at(curve.phi, curve.molecule, match), at(curve.phi, curve.solvent, match), 1e-3);
    EXPECT_NE(chart.footnote.find("Exchangeable H: 5.0, 100 % exchanged"), std::string::npos) << chart.footnote;

    const std::string csv = curves::contrast_csv(curve);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
        "D2O volume fraction,molecule SLD (1e-6/Å^2),solvent SLD (1e-6/Å^2),contrast (1e-6/Å^2)");
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), curve.phi.size() + 1);
    EXPECT_EQ(csv.substr(csv.find('\n') + 1, 2), "0,");
}

// An element without neutron values leaves no SLD: the reason is the
// engine's, naming the element.
TEST_F(ContrastCurve, NoCurveWithoutNeutronValues)
{
    const auto reason = curves::contrast_curve_unavailable(worked_out("At@5"));
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("At (Z 85)"), std::string::npos) << *reason;
}
