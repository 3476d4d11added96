#include "material/xray_source.h"

#include "material/xray.h"

#include "xray/element_xray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace material {

namespace {

// xraylib's values as they are, except f″, which is its photoabsorption's
// (xraylib_source's note), and Fii's sign turned to the one this interface
// states. Edges are asked for once per element, on the first
// edges query: a sample's edges are looked up at every energy, and xraylib
// answers one shell per call.
class XraylibSource final : public XraySource {
public:
    std::string_view name() const override { return "xraylib"; }

    // The loader's soname pins xraylib 4's ABI; the file it mapped is the
    // most xraylib 4 tells of its build, as it exports no version.
    std::string_view description() const override
    {
        static const std::string text = [] {
            const auto file = xray::xraylib_library();
            return file ? "xraylib 4 (" + *file + ", as loaded)" : std::string("xraylib 4 (not loaded)");
        }();
        return text;
    }
    bool gives_scattering_factors() const override { return true; }
    std::string problem() const override { return xray::xraylib_problem().value_or(std::string()); }

    std::optional<double> mass_attenuation(int z, double keV) const override
    {
        return xray::mu_over_rho_cm2_per_g(z, keV);
    }

    std::optional<double> cross_section(int z, double keV) const override
    {
        return xray::cross_section_barn_per_atom(z, keV);
    }

    std::optional<double> anomalous_f1(int z, double keV) const override { return xray::anomalous_f1(z, keV); }

    std::optional<double> anomalous_f2(int z, double keV) const override
    {
        // σ in barn is 1e-8 Å²; λ in Å.
        const auto sigma = xray::photoabsorption_barn_per_atom(z, keV);
        if (!sigma)
            return std::nullopt;
        return *sigma * 1e-8 / (2 * CLASSICAL_ELECTRON_RADIUS_A * (HC_KEV_A / keV));
    }

    std::optional<double> tabulated_f2(int z, double keV) const override
    {
        const auto f2 = xray::anomalous_f2(z, keV);
        return f2 ? std::optional<double>(-*f2) : std::nullopt;
    }

    // Kept per thread in a small table indexed by element and energy: a
    // batch asks for a few elements at two or three energies per line, and
    // xraylib's interpolation costs more than the rest of a line's work.
    ElementXray element(int z, double keV) const override
    {
        struct Entry {
            int z = 0;
            double keV = 0;
            ElementXray values;
        };
        thread_local std::array<Entry, 256> kept {};
        std::uint64_t bits = 0;
        std::memcpy(&bits, &keV, sizeof bits);
        const std::size_t slot
            = static_cast<std::size_t>((bits ^ (bits >> 29) ^ (static_cast<std::uint64_t>(z) * 0x9E37u)) % kept.size());
        Entry& entry = kept[slot];
        if (entry.z != z || entry.keV != keV)
            entry = {z, keV, XraySource::element(z, keV)};
        return entry.values;
    }

    std::vector<XrayEdge> edges(int z) const override
    {
        const auto view = edge_view(z);
        return {view.begin(), view.end()};
    }

    std::span<const XrayEdge> edge_view(int z) const override
    {
        if (z < 1 || z > xray::MAX_Z)
            return {};
        return all_edges()[static_cast<std::size_t>(z)];
    }

private:
    using Edges = std::array<std::vector<XrayEdge>, xray::MAX_Z + 1>;

    static const Edges& all_edges()
    {
        static const Edges edges = [] {
            Edges e;
            for (int z = 1; z <= xray::MAX_Z; ++z)
                for (const xray::Edge& edge : xray::absorption_edges(z))
                    e[static_cast<std::size_t>(z)].push_back({std::string(edge.shell), edge.energy_kev, z});
            return e;
        }();
        return edges;
    }
};

} // namespace

const XraySource& xraylib_source()
{
    static const XraylibSource source;
    return source;
}

} // namespace material
