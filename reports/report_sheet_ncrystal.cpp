/*
 * Adds NCrystal's results to the neutron section, but only for a material whose chosen model is
 * NCrystal. It prints either the full group, from the sample's description down to the
 * transmissions, or a single line with the reason there is none.
 */
#include "report_format.h"

#include "base/escape.h"

namespace material::detail {

// NCrystal's numbers under the free-atom ones, saying which model gave which:
// the card, NCrystal's version, the temperature and the card's density; or,
// where NCrystal's model was asked for and gave none, why.
void append_ncrystal_sheet(std::string& out, const Material& m, const std::string& thickness)
{
    if (m.neutron_model != NeutronModel::ncrystal)
        return;
    // Both the results and the sample they belong to are needed; if either is missing, the note
    // takes the group's place.
    if (!m.ncrystal || !m.ncrystal_sample) {
        out += "  . NCrystal's model: " + m.ncrystal_note + "\n";
        return;
    }
    const NcrystalSample& s = *m.ncrystal_sample;
    const NcrystalNeutron& n = *m.ncrystal;
    out += "  . NCrystal's model (the numbers above are the free-atom model's):\n";
    line(out, "card", base::escaped(s.configuration, std::string::npos) + " (NCrystal " + s.version + ")", {}, 4);
    line(out, "temperature", readable(s.temperature_k) + " K", {}, 4);
    line(out, "the card's density", quantity(s.card_density, unit::g_per_cm3), {}, 4);
    // The last edge is the one at the longest wavelength, so the list has to start with it.
    // Without edges the line is left out.
    if (!s.bragg_edges_A.empty())
        line(out, "last Bragg edge", quantity(s.bragg_edges_A.front(), unit::angstrom), {}, 4);
    // These are per atom, whereas the free-atom group gives them per formula unit, so the two
    // differ by the atom count even where the models agree.
    out += "    . cross-sections per atom:\n";
    line(out, "coherent elastic (Bragg)", readable(n.sigma_coherent_elastic), unit::barns, 6);
    line(out, "incoherent elastic", readable(n.sigma_incoherent_elastic), unit::barns, 6);
    line(out, "inelastic", readable(n.sigma_inelastic), unit::barns, 6);
    line(out, "scattering", readable(n.sigma_scattering), unit::barns, 6);
    line(out, "absorption", readable(n.sigma_abs), unit::barns, 6);
    out += "    . macroscopic cross-sections:\n";
    line(out, "scattering", readable(n.Sigma_scattering), unit::per_cm, 6);
    line(out, "absorption", readable(n.Sigma_abs), unit::per_cm, 6);
    line(out, "total", readable(n.Sigma_total), unit::per_cm, 6);
    out += "    . 1/e length, and transmission of " + thickness + ":\n";
    line(out, "absorption", quantity(n.penetration_abs, unit::cm) + "   " + readable(n.transmission_abs), {}, 6);
    line(out, "all", quantity(n.penetration, unit::cm) + "   " + readable(n.transmission), {}, 6);
}

} // namespace material::detail
