#pragma once

// Where the calculator's X-ray values come from: one interface, asked per
// element and energy, so that the store's two tables and a source that
// answers at any energy are used alike. A source may answer nothing for an
// element or an energy; the results then say the value is unavailable.
// Anomalous scattering factors (f', f'') and absorption edges would be
// further questions of the same shape.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material {

// An energy the calculator reports at, with the key the JSON object and the
// unavailable list use and the name the sheet shows.
struct XrayEnergy {
    double keV = 0;
    std::string_view key; // "cu_ka"
    std::string_view name; // "Cu Kα"
};

// The lines of the store's tables, at their Kα1 energies.
inline constexpr XrayEnergy CU_KA {8.04778, "cu_ka", "Cu Kα"};
inline constexpr XrayEnergy MO_KA {17.47934, "mo_ka", "Mo Kα"};

// An absorption edge of an element: its shell ("K", "L3") and energy.
struct XrayEdge {
    std::string shell;
    double keV = 0;
};

class XraySource {
public:
    virtual ~XraySource() = default;

    // The mass attenuation coefficient of element z in cm2/g.
    virtual std::optional<double> mass_attenuation(int z, double keV) const = 0;

    // The total interaction cross-section of one atom of element z in barn.
    virtual std::optional<double> cross_section(int z, double keV) const = 0;
    // The absorption edges of element z, rising in energy, where the source
    // knows them; none by default (the store's two tables know none).
    virtual std::vector<XrayEdge> edges(int z) const
    {
        (void)z;
        return {};
    }
};

// The store's Cu and Mo Kα tables, widened as every stored value is: it
// answers at CU_KA's and MO_KA's energies only (to within 1 eV), for Z 1 to
// 103 where the tables give a value. Reads the filled element store.
const XraySource& store_xray_source();

} // namespace material
