/*
 * Prints one block of attenuation and optical values for each chosen X-ray energy.
 * append_xray_sheet() selects the results and one_energy() formats each, in the order of the list;
 * an empty list prints nothing.
 */
#include "input/numbers.h"
#include "material/xray.h"

#include "report_format.h"

#include <algorithm>

namespace material::detail {

namespace {

void one_energy(std::string& out, const XrayResult& x, const std::string& thickness)
{
    out += "  . " + energy_label(x.energy) + ":\n";
    if (!x.energy.key.empty())
        line(out, "energy (Kα1)", shortest(x.energy.keV), unit::keV, 4);
    line(out, "mass attenuation coefficient μ/ρ", readable(x.mu_over_rho), unit::cm2_per_g, 4);
    line(out, "linear attenuation coefficient μ", readable(x.mu), unit::per_cm, 4);
    line(out, "1/e length 1/μ", readable(x.attenuation_length), unit::cm, 4);
    line(out, "transmission of " + thickness, readable(x.transmission), {}, 4);
    line(out, "cross-section per formula unit", readable(x.sigma), unit::barns, 4);
    line(out, "scattering length density", readable(x.sld), unit::sld_1e6_per_A2, 4);
    line(out, "imaginary part (absorption)", readable(x.sld_imag), unit::sld_1e6_per_A2, 4);
    line(out, "δ of n = 1 - δ - iβ", readable(x.delta), {}, 4);
    line(out, "β", readable(x.beta), {}, 4);
    // With the SLD and δ both known, a missing angle has a physical cause, and the sign of the SLD
    // tells which. If either is unknown, the ordinary lines are printed instead.
    if (!x.critical_angle_mrad && x.sld && x.delta) {
        line(out,
            "critical angle",
            *x.sld > 0 ? "none (δ is not small: total reflection's relations fail)" : "none (the SLD is not above 0)",
            {},
            4);
    } else {
        line(out, "critical angle", readable(x.critical_angle_mrad), "mrad", 4);
        line(out, "critical Q", readable(x.critical_q), unit::per_A, 4);
    }
    std::string edges;
    for (const XrayEdge& edge : x.edges)
        edges += (edges.empty() ? "" : ", ") + edge_name(edge);
    // An empty list means "none" only if the query was answered; otherwise the edges are unknown.
    line(out,
        "absorption edges within 10 %",
        !x.answered         ? std::string("unknown")
            : edges.empty() ? std::string("none")
                            : edges,
        {},
        4);
}

} // namespace

void append_xray_sheet(std::string& out, const std::vector<XrayResult>& xray, const std::string& thickness)
{
    // An empty key marks an energy that was asked for. One such result is enough to hide all the
    // keyed ones.
    const bool asked = std::any_of(xray.begin(), xray.end(), [](const XrayResult& x) { return x.energy.key.empty(); });
    for (const XrayResult& x : xray)
        if (!asked || x.energy.key.empty())
            one_energy(out, x, thickness);
}

} // namespace material::detail
