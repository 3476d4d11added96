// A curve with NCrystal's model once its cards are set up, as the
// calculator's window draws it at a keystroke: water in a 1 mm aluminium
// can, each layer with its card, sampled from 0.5 to 20 Å with the can's
// Bragg edges on both sides, and charted. Prints the set-up time, the median
// and p99 of many curves in ms and the points of one: "setup median p99
// runs points".

#include "curves/neutron_curve.h"
#include "data/fill_units.h"
#include "material/material.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    fill_element_store();
    const int runs = argc > 1 ? std::atoi(argv[1]) : 500;
    const material::LayerInput can[] = {{"ncmat:Al_sg225.ncmat", 0.1}, {"ncmat:Al_sg225.ncmat", 0.1}};
    material::Options options;
    options.neutron_model = material::NeutronModel::ncrystal;
    options.layers = can;
    const auto setup_start = std::chrono::steady_clock::now();
    auto m = material::calculate("H2O", options);
    const auto setup_end = std::chrono::steady_clock::now();
    if (!m || !m->stack || !m->layers[0].ncrystal || !m->layers[1].ncrystal) {
        std::fprintf(stderr, "bench_ncrystal: NCrystal's cards could not be set up\n");
        return 1;
    }
    // The can around the water: wall, sample, wall, as the window stacks them.
    const std::vector<material::Layer> layers {m->layers[1], m->layers[0], m->layers[2]};
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    std::size_t points = 0;
    for (int i = 0; i <= runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const plot::Samples s = curves::neutron_samples(layers, curves::NEUTRON_FROM_A, curves::NEUTRON_TO_A);
        const plot::Chart chart = curves::neutron_chart(s, layers, curves::NEUTRON_FROM_A, curves::NEUTRON_TO_A);
        const auto end = std::chrono::steady_clock::now();
        points = chart.series.empty() ? 0 : s.x.size();
        if (i > 0)
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
    };
    std::printf("%.1f %.4f %.4f %d %zu\n",
        std::chrono::duration<double, std::milli>(setup_end - setup_start).count(),
        at(0.5),
        at(0.99),
        runs,
        points);
    return 0;
}
