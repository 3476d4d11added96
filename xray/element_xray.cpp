/*
 * Answers questions about one element's X-ray constants by asking xraylib through the table of
 * function pointers that xraylib() returns. The energy-dependent functions share query, which
 * checks its arguments and the table before calling; weight and edges take no energy and make the
 * same checks themselves. Calls go through guarded, so a failure reaches the caller as an empty
 * optional or as an edge left out.
 */
#include "xray/element_xray.h"

#include "xraylib_loader.h"

#include <array>

namespace xray {
namespace {

using detail::guarded;
using detail::xraylib;

// xraylib's shells by their macro number, K_SHELL (0) to Q3_SHELL (30).
constexpr std::array<std::string_view, 31> shell_names {"K",
    "L1",
    "L2",
    "L3",
    "M1",
    "M2",
    "M3",
    "M4",
    "M5",
    "N1",
    "N2",
    "N3",
    "N4",
    "N5",
    "N6",
    "N7",
    "O1",
    "O2",
    "O3",
    "O4",
    "O5",
    "O6",
    "O7",
    "P1",
    "P2",
    "P3",
    "P4",
    "P5",
    "Q1",
    "Q2",
    "Q3"};
// The index into shell_names is handed to xraylib as the shell number, so the order matters as
// much as the count; this assertion checks the count alone.
static_assert(shell_names.size() == Q3_SHELL + 1);

bool covered(int z)
{
    return z >= 1 && z <= MAX_Z;
}

// The common shape of a per-element, per-energy query: in range, loaded,
// and xraylib asked with the arguments, its errors kept to itself.
template <typename Member>
std::optional<double> query(Member member, int z, double energy_kev)
{
    const detail::XraylibApi* api = xraylib();
    // Written as !(energy_kev > 0) so that NaN is refused too, which energy_kev <= 0 would let
    // through. The null test must come before the member pointer is applied to api.
    if (!covered(z) || api == nullptr || !(energy_kev > 0))
        return std::nullopt;
    auto fn = api->*member;
    return guarded(*api, [&](xrl_error** error) { return fn(z, energy_kev, error); });
}

} // namespace

std::optional<std::string> xraylib_problem()
{
    if (xraylib() != nullptr)
        return std::nullopt;
    return detail::xraylib_load_problem();
}

std::optional<double> mu_over_rho_cm2_per_g(int z, double energy_kev)
{
    return query(&detail::XraylibApi::cs_total, z, energy_kev);
}

std::optional<double> cross_section_barn_per_atom(int z, double energy_kev)
{
    return query(&detail::XraylibApi::csb_total, z, energy_kev);
}

std::optional<double> photoabsorption_barn_per_atom(int z, double energy_kev)
{
    return query(&detail::XraylibApi::csb_photo, z, energy_kev);
}

std::optional<std::string> xraylib_library()
{
    // A loaded library whose file name is empty also gives nothing, so an empty result here
    // doesn't prove that xraylib is absent.
    if (xraylib() == nullptr || detail::xraylib_file().empty())
        return std::nullopt;
    return detail::xraylib_file();
}

std::optional<double> anomalous_f1(int z, double energy_kev)
{
    return query(&detail::XraylibApi::fi, z, energy_kev);
}

std::optional<double> anomalous_f2(int z, double energy_kev)
{
    return query(&detail::XraylibApi::fii, z, energy_kev);
}

std::optional<double> atomic_weight(int z)
{
    const detail::XraylibApi* api = xraylib();
    if (!covered(z) || api == nullptr)
        return std::nullopt;
    return guarded(*api, [&](xrl_error** error) { return api->atomic_weight(z, error); });
}

std::vector<Edge> absorption_edges(int z)
{
    std::vector<Edge> edges;
    const detail::XraylibApi* api = xraylib();
    if (!covered(z) || api == nullptr)
        return edges;
    for (std::size_t shell = 0; shell < shell_names.size(); ++shell) {
        auto energy = guarded(*api, [&](xrl_error** error) { return api->edge_energy(z, int(shell), error); });
        // Shells without a positive energy are skipped, so a position in the result is not a shell
        // number; the order from K towards Q3 stays.
        if (energy && *energy > 0)
            edges.push_back({shell_names[shell], *energy});
    }
    return edges;
}

} // namespace xray
