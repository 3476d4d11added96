// Micro benchmarks of the viewer's pure parts: one fixed(w, d) field, one
// element sheet, one hit-test search, the whole start-up fill of the store,
// a chart of curves drawn into a paint list, replayed as SVG and sampled;
// and the X-ray values that a batch line at an energy asks of xraylib.

#include "curves/neutron_curve.h"
#include "data/fill_units.h"
#include "material/material.h"
#include "plot/chart.h"
#include "plot/chart_geometry.h"
#include "plot/sampling.h"
#include "sheet/number_format.h"
#include "sheet/sheet_text.h"
#include "table/cell_geometry.h"
#include "toolkit/svg.h"
#include "xray/element_xray.h"
#include "xray/energy.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Values of the kinds the sheet shows: weights, cross-sections, negative
// scattering lengths, the -1 of a missing X-ray value.
constexpr std::array<float, 8> sample_values {55.847f, 0.3326f, -0.3739f, 2.56f, 7874.0f, -1.0f, 1.0079f, 4.0e-5f};

void fixed_field_10_4(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixed_field(sample_values[i], 10, 4));
        i = (i + 1) % sample_values.size();
    }
}
BENCHMARK(fixed_field_10_4);

void element_sheet(benchmark::State& state)
{
    fill_element_store();
    int z = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(element_sheet_lines(element_record(z)));
        z = z % 103 + 1;
    }
}
BENCHMARK(element_sheet);

// A position in the gap of row 1 hits nothing, so the search runs through
// all 103 cells: the longest a pointer move can take.
void hit_test_miss(benchmark::State& state)
{
    fill_element_store();
    set_table_origin();
    for (auto _ : state) {
        float px = 0.46f, py = 0.11f;
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(element_at(px, py));
    }
}
BENCHMARK(hit_test_miss);

void hit_test_iron(benchmark::State& state)
{
    fill_element_store();
    set_table_origin();
    PortionPoint iron = cell_centre(26);
    for (auto _ : state) {
        float px = iron.x, py = iron.y;
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(element_at(px, py));
    }
}
BENCHMARK(hit_test_iron);

void fill_store(benchmark::State& state)
{
    for (auto _ : state)
        fill_element_store();
}
BENCHMARK(fill_store);

// What the calculator's window redraws at each keystroke: three transmission
// curves of 500 points each, with an edge marker, into a 640 × 400 picture.
plot::Chart curve_chart()
{
    plot::Chart chart;
    chart.title = "Gd2O3 7.41 g/cm3, 1 mm";
    chart.footnote = "Free-atom bound cross-sections: no Bragg edges, and hydrogen as a bound atom.";
    chart.x_axis = {"Wavelength", "\u00c5", plot::Scale::linear, 0.5, 20};
    chart.y_axis = {"Transmission", "", plot::Scale::linear, 0, 1};
    const char* names[] = {"absorption", "absorption and incoherent", "all"};
    for (int k = 0; k < 3; ++k) {
        plot::Series s {names[k], {}, {}};
        for (int i = 0; i < 500; ++i) {
            const double x = 0.5 + 19.5 * i / 499.0;
            s.x.push_back(x);
            s.y.push_back(std::exp(-(0.05 + 0.03 * k) * x));
        }
        chart.series.push_back(std::move(s));
    }
    chart.markers = {{1.798, "1.798 \u00c5"}};
    return chart;
}

void chart_500x3_draw(benchmark::State& state)
{
    const plot::Chart chart = curve_chart();
    for (auto _ : state) {
        toolkit::DrawingContext context;
        context.recording = true;
        plot::draw_chart(context, chart, {640, 400});
        benchmark::DoNotOptimize(context.list.data());
    }
}
BENCHMARK(chart_500x3_draw);

void chart_500x3_svg(benchmark::State& state)
{
    const plot::Chart chart = curve_chart();
    toolkit::DrawingContext context;
    context.recording = true;
    plot::draw_chart(context, chart, {640, 400});
    for (auto _ : state)
        benchmark::DoNotOptimize(toolkit::paint_list_to_svg(context.list, 640, 400));
}
BENCHMARK(chart_500x3_svg);

// What the calculator's window does at a keystroke, at 500 points: the
// stack (Gd2O3 in a quartz cell) worked out at 500 wavelengths and its
// chart recorded. The window's adaptive curve needs fewer points.
void neutron_curve_500_points(benchmark::State& state)
{
    fill_element_store();
    std::vector<material::Layer> stack;
    for (auto [formula, cm] : {std::pair {"SiO2@2.2", 0.125}, {"Gd2O3@7.41", 0.001}, {"SiO2@2.2", 0.125}}) {
        auto m = material::calculate(formula, {});
        if (!m.ok()) {
            state.SkipWithError("no sample");
            return;
        }
        stack.push_back({formula, m.value(), cm});
    }
    for (auto _ : state) {
        plot::Samples samples;
        samples.y.resize(3);
        for (int i = 0; i < 500; ++i) {
            const double lambda = 0.5 + 19.5 * i / 499.0;
            const material::Transmissions t = material::stack_transmissions(stack, lambda);
            samples.x.push_back(lambda);
            samples.y[0].push_back(t.abs);
            samples.y[1].push_back(t.abs_inc);
            samples.y[2].push_back(t.all);
        }
        const plot::Chart chart = curves::neutron_chart(samples, stack, 0.5, 20);
        toolkit::DrawingContext context;
        context.recording = true;
        plot::draw_chart(context, chart, {640, 400});
        benchmark::DoNotOptimize(context.list.data());
    }
}
BENCHMARK(neutron_curve_500_points);

void chart_readout(benchmark::State& state)
{
    const plot::Chart chart = curve_chart();
    const plot::ChartGeometry geometry = plot::chart_geometry(chart, {640, 400});
    double px = geometry.plot.left;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plot::readout_at(chart, geometry, px));
        px = px + 1 > geometry.plot.right ? geometry.plot.left : px + 1;
    }
}
BENCHMARK(chart_readout);

// Three curves at once over the X-ray band with an edge, to 0.1 %.
void sample_three_curves(benchmark::State& state)
{
    plot::SamplingOptions options;
    options.spacing = plot::Scale::logarithmic;
    options.edges = {7.112};
    options.absolute_tolerance = 1e-9;
    const plot::CurveFunction f = [](double e, std::span<double> y) {
        const double mu = (e < 7.112 ? 60 : 480) * std::pow(7.112 / e, 2.8);
        for (std::size_t k = 0; k < y.size(); ++k)
            y[k] = std::exp(-mu * 0.01 * static_cast<double>(k + 1));
    };
    std::size_t points = 0;
    for (auto _ : state) {
        const plot::Samples s = plot::sample_curves(f, 3, 1, 100, options);
        points = s.x.size();
        benchmark::DoNotOptimize(s.x.data());
    }
    // A label, not a counter: the CSV that bench/run reads needs every run
    // to carry the same counters.
    state.SetLabel(std::to_string(points) + " points");
}
BENCHMARK(sample_three_curves);

} // namespace

// What an element of a sample costs at one energy: μ/ρ, f′ and f″, xraylib
// loaded once before the timing starts.
void xray_element_values(benchmark::State& state)
{
    benchmark::DoNotOptimize(xray::xraylib_problem());
    int z = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xray::mu_over_rho_cm2_per_g(z, 8.048));
        benchmark::DoNotOptimize(xray::anomalous_f1(z, 8.048));
        benchmark::DoNotOptimize(xray::anomalous_f2(z, 8.048));
        z = z % xray::MAX_Z + 1;
    }
}
BENCHMARK(xray_element_values);

void parse_energy_number(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(xray::parse_energy("8048 eV"));
}
BENCHMARK(parse_energy_number);

void parse_energy_line(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(xray::parse_energy("Cu-Ka"));
}
BENCHMARK(parse_energy_line);

BENCHMARK_MAIN();
