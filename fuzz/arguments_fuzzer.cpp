// tabula-sheet's arguments as main hands them over: the input split at NUL
// bytes into arguments, read by the --material parser (with its --layer,
// --range, --energy, units and --plot), by --isotopes or by --svg, as the
// first byte picks. The parser either refuses in one clean line or reads
// values within their ranges; --isotopes and --svg either print with status
// 0 and nothing on standard error, or refuse in one clean line with status 2
// and print nothing.

#include "fuzz_checks.h"

#include "material_arguments.h"

#include "cli/isotopes_cli.h"
#include "cli/svg_cli.h"
#include "data/fill_units.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view input)
{
    fuzz_checks::fail("arguments_fuzzer", what, input);
}

// A refusal names what and where in one line; what it repeats of the
// arguments is cut, so a line stays short whatever they are.
void check_reason(const std::string& reason, std::string_view input)
{
    if (reason.empty() || !fuzz_checks::clean_text(reason))
        fail("the refusal is not one clean line: " + reason, input);
    if (reason.size() > 2000)
        fail("the refusal is " + std::to_string(reason.size()) + " bytes long", input);
}

void check_material(std::span<const std::string_view> args, std::string_view input)
{
    Parsed<MaterialArguments> parsed = parse_material_arguments(args);
    if (!parsed) {
        check_reason(parsed.error(), input);
        return;
    }
    const MaterialArguments& a = parsed.value();
    const material::Options& o = a.options;
    for (const auto& v : {o.density, o.match_sld})
        if (v && !std::isfinite(*v))
            fail("an option is read as a number that is not finite", input);
    for (double v : {o.h2o_density, o.d2o_density, o.exchange, o.deuteration, o.d2o_step_percent})
        if (!std::isfinite(v))
            fail("an option is read as a number that is not finite", input);
    if (!std::isfinite(o.thickness_cm) || !(o.thickness_cm > 0) || !std::isfinite(o.wavelength_A)
        || !(o.wavelength_A > 0))
        fail("the thickness or the wavelength is not a finite positive number", input);
    if (a.plot.from
        && !(std::isfinite(*a.plot.from) && std::isfinite(*a.plot.to) && *a.plot.from > 0 && *a.plot.from < *a.plot.to))
        fail("--range is read as " + std::to_string(*a.plot.from) + ".." + std::to_string(*a.plot.to), input);
    for (const material::LayerInput& layer : a.plot.layers)
        if (!(std::isfinite(layer.thickness_cm) && layer.thickness_cm > 0))
            fail("a layer's thickness is not a finite positive number", input);
    for (const material::XrayEnergy& energy : a.energies)
        if (!(std::isfinite(energy.keV) && energy.keV > 0))
            fail("an energy is not a finite positive number", input);
}

void check_printer(int status, const std::string& out, const std::string& err, std::string_view input)
{
    if (status == 0) {
        if (!err.empty())
            fail("status 0 with a message: " + err, input);
        return;
    }
    if (status != 2)
        fail("status " + std::to_string(status), input);
    if (!out.empty())
        fail("a refusal prints on standard output", input);
    if (err.empty() || err.back() != '\n' || err.find('\n') != err.size() - 1)
        fail("the refusal is not one line: " + err, input);
    check_reason(err.substr(0, err.size() - 1), input);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fill_element_store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const unsigned pick = data[0] % 3;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> args;
    if (pick == 1)
        args.push_back("--isotopes");
    else if (pick == 2)
        args.push_back("--svg");
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos)
            end = input.size();
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    if (pick == 0) {
        check_material(args, input);
        return 0;
    }
    std::ostringstream out, err;
    const int status = pick == 1 ? run_isotopes(args, out, err) : run_svg(args, out, err);
    check_printer(status, out.str(), err.str(), input);
    return 0;
}
