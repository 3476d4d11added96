// The activation of a sample of 20 elements with 5 rest times, as the
// calculator's window works it out at a keystroke: the formula read, its
// isotopes' reactions worked out, the total and the time to the limit.
// Prints the median and p99 of many runs in ms, one line "median p99 runs".

#include "activation/activation.h"
#include "data/fill_units.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    fill_element_store();
    const char* formula = argc > 1 ? argv[1] : "NaMgAlSiKCaTiVCrMnFeCoNiCuZnMoAgInAuW";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 2000;
    activation::Settings settings;
    settings.mass_g = 1;
    settings.beam = {1e12, 70, 50};
    settings.time_s = 36000;
    settings.rest_s = {0, 3600, 86400, 15 * 86400, 365.25 * 86400};
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    std::size_t products = 0;
    for (int i = 0; i <= runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = activation::activate(formula, settings);
        const auto end = std::chrono::steady_clock::now();
        if (!result) {
            std::fprintf(stderr, "bench_activation: %s\n", result.error().text().c_str());
            return 1;
        }
        products = result->products.size();
        if (i > 0) // the first run warms the caches
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
    };
    std::printf("%.4f %.4f %d %zu\n", at(0.5), at(0.99), runs, products);
    return 0;
}
