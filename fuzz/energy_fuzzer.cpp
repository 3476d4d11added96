// The X-ray energies as --energy and the window's field read them
// (material::read_energies, each through read_energy): numbers with keV or
// eV, emission lines, lists. An energy read lies within the span of
// xraylib's tables; a refusal is one clean line with its column inside the
// text, and so is its fix.

#include "fuzz_checks.h"

#include "data/fill_units.h"
#include "input/xray_energies.h"
#include "xray/energy.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view input)
{
    fuzz_checks::fail("energy_fuzzer", what, input);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fill_element_store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto energies = material::read_energies(input);
    if (!energies) {
        const material::Error& e = energies.error();
        if (e.message.empty() || !fuzz_checks::clean_text(e.message) || !fuzz_checks::clean_text(e.fix))
            fail("the error is not one clean line: " + e.message + "; " + e.fix, input);
        if (e.column > input.size() + 1)
            fail("the error's column " + std::to_string(e.column) + " is past the text", input);
        return 0;
    }
    for (const material::XrayEnergy& energy : energies.value())
        if (!(energy.keV >= xray::MIN_ENERGY_KEV && energy.keV <= xray::MAX_ENERGY_KEV))
            fail("an energy of " + std::to_string(energy.keV) + " keV is read", input);
    std::size_t commas = 0;
    for (char c : input)
        commas += c == ',';
    if (energies.value().size() > commas + 1)
        fail("more energies than the list has items", input);
    return 0;
}
