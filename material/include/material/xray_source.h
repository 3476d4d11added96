#pragma once

// Where the calculator's X-ray values come from: one interface, asked per
// element and energy, so that the store's two tables and xraylib, which
// answers at any energy, are used alike. A source may answer nothing for an
// element or an energy; the results then say the value is unavailable.
// Every X-ray value the calculator prints comes from xraylib_source(); the
// store's tables stay for the element sheets and as a second source that
// tests of the mixing rules can pin.

#include "input/xray_energy.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace material {

// An absorption edge of one element: its shell ("K", "L3"), its energy and
// the element's Z.
struct XrayEdge {
    std::string shell;
    double keV = 0;
    int z = 0;
};

// What one element does at one energy: the four per-element values a
// sample's X-ray result is mixed from.
struct ElementXray {
    std::optional<double> mass_attenuation; // cm2/g
    std::optional<double> cross_section; // barn per atom
    std::optional<double> f1; // f′, electrons
    std::optional<double> f2; // f″, positive for an absorber
    // f″ as the source's anomalous scattering table gives it, where that is
    // not where f2 comes from: near an edge the two part where the table
    // is smeared across it, and so is its f′.
    std::optional<double> f2_tabulated;
};

class XraySource {
public:
    virtual ~XraySource() = default;

    // Who gives the values, for the unavailable list: "xraylib", "the store".
    virtual std::string_view name() const { return "the X-ray source"; }

    // The same as a result's source names it, with a version where the
    // source has one ("xraylib 4 (libxrl.so.11.1.0, as loaded)"). Kept by
    // the source: the view lives as long as it.
    virtual std::string_view description() const { return name(); }

    // Why the source answers nothing at all (xraylib cannot be loaded), as
    // one line to give as the cause of every X-ray value missing; empty when
    // it answers. Asking may load the source.
    virtual std::string problem() const { return {}; }

    // The mass attenuation coefficient of element z in cm2/g, total with
    // coherent scattering.
    virtual std::optional<double> mass_attenuation(int z, double keV) const = 0;

    // The total interaction cross-section of one atom of element z in barn.
    virtual std::optional<double> cross_section(int z, double keV) const = 0;

    // Whether the source gives f′ and f″ at all: one that does not leaves the
    // SLD and δ, β empty without naming every element as lacking them.
    virtual bool gives_scattering_factors() const { return false; }

    // f′, the real anomalous scattering factor in electrons: the forward
    // scattering factor's real part is Z + f′. Nothing by default.
    virtual std::optional<double> anomalous_f1(int z, double keV) const;

    // f″ in electrons, positive for an absorber. Nothing by default.
    virtual std::optional<double> anomalous_f2(int z, double keV) const;

    // f″ from the table f′ comes from, where anomalous_f2 is worked out
    // otherwise; nothing by default.
    virtual std::optional<double> tabulated_f2(int z, double keV) const;

    // All four at once, as the functions above give them; a source may keep
    // what it has answered (a batch asks for the same few elements at the
    // same energies millions of times).
    virtual ElementXray element(int z, double keV) const;

    // Element z's absorption edges, in the source's order; none by default.
    virtual std::vector<XrayEdge> edges(int z) const;

    // The same without a copy, each with its z: the source's own table where
    // it keeps one, else edges(z) kept per thread until the next call. The
    // probes ask this at every energy.
    virtual std::span<const XrayEdge> edge_view(int z) const;
};

// The store's Cu and Mo Kα tables, widened as every stored value is: it
// answers at CU_KA's and MO_KA's energies only (to within 1 eV), for Z 1 to
// 103 where the tables give a value, and has no f′, f″ or edges. Reads the
// filled element store.
const XraySource& store_xray_source();

// xraylib's values at any energy its tables cover, for Z 1 to 98. Making it
// loads nothing: xraylib is mapped at the first value asked for. Its f″ is
// the photoionisation cross-section's, f″ = σ_photo/(2 r_e λ), as CXRO and
// Henke define f₂: consistent with μ/ρ and sharp at the edges, where
// xraylib's own Fii (tabulated_f2) is smeared over a few per cent of the
// edge's energy.
const XraySource& xraylib_source();

} // namespace material
