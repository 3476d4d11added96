#pragma once

// The few xraylib functions this library calls, loaded on first use. Private
// to the library: only its sources include xraylib's header.

#include <xraylib.h>

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

namespace xray::detail {

// Function pointers typed from xraylib's own declarations, so that a header
// whose signatures differ from the ones called here fails to compile.
struct XraylibApi {
    decltype(&::CS_Total) cs_total = nullptr;
    decltype(&::CSb_Total) csb_total = nullptr;
    decltype(&::CSb_Photo) csb_photo = nullptr;
    decltype(&::Fi) fi = nullptr;
    decltype(&::Fii) fii = nullptr;
    decltype(&::AtomicWeight) atomic_weight = nullptr;
    decltype(&::EdgeEnergy) edge_energy = nullptr;
    decltype(&::LineEnergy) line_energy = nullptr;
    decltype(&::RadRate) rad_rate = nullptr;
    decltype(&::SymbolToAtomicNumber) symbol_to_atomic_number = nullptr;
    decltype(&::xrl_error_free) error_free = nullptr;
};

// The loaded functions, or nullptr when xraylib cannot be loaded; the first
// call loads it, later calls return the same answer.
const XraylibApi* xraylib();

// Why xraylib() is nullptr: one line, empty when it is not.
const std::string& xraylib_load_problem();

// The name of the library file loaded ("libxrl.so.11.1.0"), empty when none
// was.
const std::string& xraylib_file();

// Calls f(&error) and keeps its value only when xraylib set no error and the
// value is a finite number; the error is freed, never printed.
template <typename F>
auto guarded(const XraylibApi& api, F&& f) -> std::optional<decltype(f(static_cast<xrl_error**>(nullptr)))>
{
    xrl_error* error = nullptr;
    auto value = f(&error);
    if (error != nullptr) {
        api.error_free(error);
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<decltype(value)>) {
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return value;
}

} // namespace xray::detail
