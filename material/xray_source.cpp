/*
 * Answers X-ray queries per element, with an empty optional where a source has no value. The base
 * class supplies fallbacks for what a source may lack, and gathers the single queries into one
 * ElementXray through virtual methods, so a source's overrides take effect there too. The store's
 * source fills its tables once, at construction, and only reads them afterwards.
 */
#include "material/xray_source.h"

#include "data/element_record.h"
#include "input/element_values.h"

#include <array>
#include <cmath>

namespace material {

namespace {

// The store's X-ray tables, widened once; what is given is as
// xray_value_given says.
class StoreXraySource final : public XraySource {
public:
    StoreXraySource()
    {
        for (int z = FIRST_ELEMENT; z <= LAST_ELEMENT; ++z) {
            const auto i = static_cast<std::size_t>(z);
            const ElementRecord r = element_record(z);
            // Row 0 is Cu and row 1 is Mo, as value() picks them; the column is z itself, hence
            // LAST_ELEMENT + 1 columns.
            mu_[0][i] = widened(r.mu_cu);
            mu_[1][i] = widened(r.mu_mo);
            sigma_[0][i] = widened(r.sigma_cu);
            sigma_[1][i] = widened(r.sigma_mo);
        }
    }

    std::string_view name() const override { return "the store"; }
    std::string_view description() const override { return "the element tables' Cu and Mo Kα values"; }
    std::optional<double> mass_attenuation(int z, double keV) const override { return value(mu_, z, keV); }
    std::optional<double> cross_section(int z, double keV) const override { return value(sigma_, z, keV); }

private:
    using Table = std::array<std::array<double, LAST_ELEMENT + 1>, 2>;

    static std::optional<double> value(const Table& table, int z, double keV)
    {
        if (z < FIRST_ELEMENT || z > LAST_ELEMENT)
            return std::nullopt;
        std::size_t line = 0;
        // Matches within 0.001 keV, which is 1 eV, and does not interpolate: an energy near
        // neither line gets no value.
        if (std::fabs(keV - CU_KA.keV) <= 1e-3)
            line = 0;
        else if (std::fabs(keV - MO_KA.keV) <= 1e-3)
            line = 1;
        else
            return std::nullopt;
        const double v = table[line][static_cast<std::size_t>(z)];
        return xray_value_given(static_cast<float>(v)) ? std::optional<double>(v) : std::nullopt;
    }

    Table mu_ {}, sigma_ {};
};

} // namespace

std::optional<double> XraySource::anomalous_f1(int, double) const
{
    return std::nullopt;
}

std::optional<double> XraySource::anomalous_f2(int, double) const
{
    return std::nullopt;
}

std::optional<double> XraySource::tabulated_f2(int, double) const
{
    return std::nullopt;
}

ElementXray XraySource::element(int z, double keV) const
{
    return {mass_attenuation(z, keV),
        cross_section(z, keV),
        anomalous_f1(z, keV),
        anomalous_f2(z, keV),
        tabulated_f2(z, keV)};
}

std::vector<XrayEdge> XraySource::edges(int) const
{
    return {};
}

std::span<const XrayEdge> XraySource::edge_view(int z) const
{
    // The returned span points into this buffer, which each thread has once for all sources using
    // this default, so it holds only until the thread's next call here, whatever the element.
    thread_local std::vector<XrayEdge> kept;
    kept = edges(z);
    for (XrayEdge& edge : kept)
        edge.z = z;
    return kept;
}

const XraySource& store_xray_source()
{
    // Built on the first call, and only once even if several threads arrive together.
    static const StoreXraySource source;
    return source;
}

} // namespace material
