// A curve as `tabula-sheet --material F --plot neutron|xray [--range A..B]`
// writes it, through the command line's own curve writer (plot_text, with
// the curve sampler behind it): the first byte picks the kind and the
// second and third the range; the rest is the formula, read by the one
// engine entry. The CSV's energies or wavelengths rise within the range,
// each point's transmissions are numbers from 0 to 1, and nan only where
// the note says the source gives no value there.

#include "fuzz_checks.h"

#include "material_plot.h"

#include "data/fill_units.h"
#include "material/material.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view input)
{
    fuzz_checks::fail("curve_fuzzer", what, input);
}

double read_double(std::string_view cell)
{
    double v = 0;
    const auto [end, status] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (status != std::errc() || end != cell.data() + cell.size())
        return std::nan("");
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fill_element_store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return -1;
    PlotArguments plot;
    plot.kind = data[0] & 1 ? PlotKind::xray : PlotKind::neutron;
    const bool neutron = plot.kind == PlotKind::neutron;
    // A range of one to three decades from the lower end of what --range
    // takes, or the default one.
    if (data[0] & 2) {
        const double lo = neutron ? 0.01 : 0.1;
        plot.from = lo * std::pow(10.0, data[1] / 64.0);
        plot.to = *plot.from * std::pow(10.0, 0.01 + data[2] / 96.0);
    }
    const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);
    material::Options options;
    options.warnings = false;
    auto result = material::calculate(input, options);
    if (!result)
        return 0;
    if (curve_unavailable(plot, result.value()))
        return 0;
    std::string note;
    const std::string csv = plot_text(plot, result.value(), note);
    if (!fuzz_checks::clean_lines(csv) || !fuzz_checks::clean_text(note))
        fail("the curve or its note is not clean text", input);
    const double from = plot.from.value_or(neutron ? 0.5 : 1), to = plot.to.value_or(neutron ? 20 : 100);
    double last = 0;
    std::size_t points = 0;
    for (std::size_t start = csv.find('\n') + 1; start < csv.size();) {
        const std::size_t end = csv.find('\n', start);
        const std::string_view row(csv.data() + start, end - start);
        start = end + 1;
        std::vector<double> cells;
        for (std::size_t at = 0; at <= row.size();) {
            std::size_t comma = row.find(',', at);
            if (comma == std::string_view::npos)
                comma = row.size();
            cells.push_back(read_double(row.substr(at, comma - at)));
            at = comma + 1;
        }
        if (cells.size() != (neutron ? 4u : 2u))
            fail("a row of " + std::to_string(cells.size()) + " cells: " + std::string(row), input);
        const double x = cells[0];
        if (!(x >= from * (1 - 1e-12) && x <= to * (1 + 1e-12)) || x < last)
            fail("the point at " + std::string(row) + " is outside the range or falls back", input);
        last = x;
        for (std::size_t k = 1; k < cells.size(); ++k)
            if (std::isnan(cells[k]) ? note.empty() : !(cells[k] >= 0 && cells[k] <= 1))
                fail("a transmission " + std::string(row), input);
        ++points;
    }
    if (points < 2)
        fail("a curve of " + std::to_string(points) + " points", input);
    return 0;
}
