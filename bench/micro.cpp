// Micro benchmarks of the viewer's pure parts: one fixed(w, d) field, one
// element sheet, one hit-test search, and the whole start-up fill of the store;
// and of the X-ray values that a batch line at an energy asks of xraylib.

#include "data/fill_units.h"
#include "sheet/number_format.h"
#include "sheet/sheet_text.h"
#include "table/cell_geometry.h"
#include "xray/element_xray.h"
#include "xray/energy.h"

#include <benchmark/benchmark.h>

#include <array>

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
