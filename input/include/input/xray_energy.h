#pragma once

// An X-ray energy as the calculator takes it from a user and reports at it:
// a number, an emission line, or one of the two standing lines.

#include <array>
#include <string_view>

namespace material {

// An energy the calculator reports at. The two standing lines carry the key
// their JSON object and the unavailable list use and the name the sheet
// shows; an energy asked for has neither (the reports list it by energy) and,
// when it was asked for as an emission line, that line's element and name.
struct XrayEnergy {
    constexpr XrayEnergy() = default;
    // An energy asked for as a number.
    constexpr explicit XrayEnergy(double keV_)
        : keV(keV_)
    {
    }
    constexpr XrayEnergy(
        double keV_, std::string_view key_, std::string_view name_ = {}, int line_z_ = 0, std::string_view line_ = {})
        : keV(keV_)
        , key(key_)
        , name(name_)
        , line_z(line_z_)
        , line(line_)
    {
    }

    double keV = 0;
    std::string_view key; // "cu_ka"; empty for an energy asked for
    std::string_view name; // "Cu Kα"; empty for an energy asked for
    int line_z = 0; // 29 for "Cu-Ka1"; 0 for an energy given as a number
    std::string_view line; // "Ka1", as xray::canonical_line_name spells it
    // Asked for as a plain number, without its unit: "8048" is 8048 keV,
    // and where the source has nothing there the result asks whether eV was
    // meant.
    bool bare = false;
};

// The two lines the calculator always reports at, at their Kα1 (KL3)
// energies: what a source with its Kα2 stripped or a monochromator gives,
// and the energies the store's tables are for. A test checks them against
// xraylib's line energies.
inline constexpr XrayEnergy CU_KA {8.0478, "cu_ka", "Cu Kα"};
inline constexpr XrayEnergy MO_KA {17.4793, "mo_ka", "Mo Kα"};

// The energies the calculator reports at unless asked for others; the store's
// tables answer at these two too.
inline constexpr std::array<XrayEnergy, 2> STORE_XRAY_ENERGIES {CU_KA, MO_KA};

} // namespace material
