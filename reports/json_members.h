/*
 * Walks a Material from top to bottom and hands each value with its key to a sink, through the
 * calls open, close, number, string and boolean. json_members is the entry: it opens the root
 * object, writes the plain members itself and leaves the larger parts to the other templates, so
 * the order of calls is the order of the JSON. Each open needs its close on every way out, since
 * the sinks track the nesting by these pairs. An empty key marks the root or an array's element.
 * The functions keep no state between calls and only read the Material.
 */
#pragma once

// The walk over a result's JSON members, one template over what it writes
// to: the JSON writer (report_json.cpp), and the batch's columns, which pick
// their values out of the same walk (report_columns.cpp), so that a column's
// name and value are the JSON's by construction.

#include "base/escape.h"
#include "input/element_values.h"
#include "material/sources.h"
#include "report_format.h"
#include "reports/report.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace material::detail {

// The text is a member's value in the JSON, so a changed word changes the output; it need not be
// the enumerator's name, as card shows. The views point to literals and stay valid. With no
// default case, a compiler can warn when a new source has no name here.
inline std::string_view source_name(DensitySource source)
{
    switch (source) {
    case DensitySource::argument:
        return "argument";
    case DensitySource::formula:
        return "formula";
    case DensitySource::mixture:
        return "mixture";
    case DensitySource::store:
        return "store";
    case DensitySource::isotope:
        return "isotope";
    case DensitySource::water:
        return "water";
    case DensitySource::volume:
        return "volume";
    case DensitySource::card:
        return "ncrystal_card";
    }
    return "";
}

// NCrystal's model, beside the free-atom "neutron" object, where it was
// asked for: its card, version and values, or the note that says why it gave
// none.
template <typename Sink>
void json_ncrystal(Sink& w, const Material& m)
{
    // With another model the member is left out altogether, not written as null.
    if (m.neutron_model != NeutronModel::ncrystal)
        return;
    w.open('{', "neutron_ncrystal");
    // Model and note come before the early return, so a reader learns that the free-atom values
    // stand, and why, even when no NCrystal values follow.
    w.string("model", m.ncrystal ? "ncrystal" : "free-atom");
    w.string("note", m.ncrystal_note);
    // Both are dereferenced below, the sample for the card and the result for the values, so
    // lacking either ends the object here.
    if (!m.ncrystal || !m.ncrystal_sample) {
        w.close('}');
        return;
    }
    const NcrystalSample& s = *m.ncrystal_sample;
    const NcrystalNeutron& n = *m.ncrystal;
    w.string("card", s.configuration);
    w.string("ncrystal_version", s.version);
    w.number("temperature_K", s.temperature_k);
    w.number("card_density_g_per_cm3", s.card_density);
    // The first edge in the list is the one reported, so the list's order matters. An empty list
    // gives an absent value, as front() on it would be undefined.
    w.number("last_bragg_edge_A", s.bragg_edges_A.empty() ? std::nullopt : std::optional(s.bragg_edges_A.front()));
    w.number("wavelength_A", n.wavelength_A);
    w.number("sigma_coherent_elastic_barn_per_atom", n.sigma_coherent_elastic);
    w.number("sigma_incoherent_elastic_barn_per_atom", n.sigma_incoherent_elastic);
    w.number("sigma_inelastic_barn_per_atom", n.sigma_inelastic);
    w.number("sigma_scattering_barn_per_atom", n.sigma_scattering);
    w.number("sigma_abs_barn_per_atom", n.sigma_abs);
    // The capital marks a cross-section per centimetre of material; the lower-case sigmas above
    // are in barn per atom.
    w.number("Sigma_scattering_per_cm", n.Sigma_scattering);
    w.number("Sigma_abs_per_cm", n.Sigma_abs);
    w.number("Sigma_total_per_cm", n.Sigma_total);
    w.number("penetration_depth_abs_cm", n.penetration_abs);
    w.number("penetration_depth_cm", n.penetration);
    w.number("transmission_abs", n.transmission_abs);
    w.number("transmission", n.transmission);
    w.string("leaves_out", ncrystal_model_note());
    w.close('}');
}

// One energy's values: under its key for the standing lines, as an element
// of xray.energies (key empty) for an energy asked for.
template <class Sink>
void json_xray(Sink& w, const XrayResult& x, std::string_view key)
{
    w.open('{', key);
    w.number("energy_keV", x.energy.keV);
    // A line_z of 0 means the energy isn't an emission line, and the key "line" is then left out.
    if (x.energy.line_z != 0)
        w.string("line", line_name(x.energy));
    w.number("mu_over_rho_cm2_per_g", x.mu_over_rho);
    w.number("mu_per_cm", x.mu);
    w.number("attenuation_length_cm", x.attenuation_length);
    w.number("transmission", x.transmission);
    w.number("sigma_barn_per_formula_unit", x.sigma);
    // The scale is in the key, not in the value: 6.5 here means 6.5 × 10⁻⁶ Å⁻².
    w.number("sld_1e-6_per_A2", x.sld);
    w.number("sld_imag_1e-6_per_A2", x.sld_imag);
    w.number("delta", x.delta);
    w.number("beta", x.beta);
    w.number("critical_angle_mrad", x.critical_angle_mrad);
    w.number("critical_q_per_A", x.critical_q);
    w.open('[', "edges");
    for (const XrayEdge& edge : x.edges) {
        w.open('{');
        w.string("name", edge_name(edge));
        w.string("symbol", symbol_of({edge.z, 0}));
        w.string("shell", edge.shell);
        w.number("energy_keV", edge.keV);
        w.close('}');
    }
    w.close(']');
    w.close('}');
}

// The molecule (for a sequence), its contrast variation and the contrast table.
template <class Sink>
void json_contrast(Sink& w, const Material& m)
{
    // An empty kind means there is no molecule to describe. The contrast objects below are written
    // either way.
    if (!m.molecule_kind.empty()) {
        w.open('{', "molecule");
        w.string("kind", m.molecule_kind);
        w.string("name", m.name);
        // Sinks take numbers as optional doubles, which hold whole numbers exactly up to 2⁵³.
        w.number("residues", static_cast<double>(m.residues));
        w.close('}');
    }
    const ContrastVariation& v = m.contrast;
    w.open('{', "contrast_variation");
    w.number("exchangeable_hydrogen", v.exchangeable_hydrogen);
    w.number("exchange", v.labelling.exchange);
    w.number("deuteration", v.labelling.deuteration);
    w.number("volume_A3", v.volume_A3);
    w.number("molar_mass_h2o_g_per_mol", v.molar_mass_h2o);
    w.number("molar_mass_d2o_g_per_mol", v.molar_mass_d2o);
    w.number("sld_h2o_1e-6_per_A2", v.sld_h2o);
    w.number("sld_d2o_1e-6_per_A2", v.sld_d2o);
    // The field match goes out under the key that each contrast point below uses for its own
    // fraction; the enclosing object tells the two apart.
    w.number("d2o_volume_fraction", v.match);
    w.boolean("matchable", v.matchable);
    w.number("buffer_solute_sld_1e-6_per_A2", v.waters.solute_sld);
    w.number("buffer_water_share", v.waters.water_share);
    w.close('}');
    w.open('[', "contrast");
    // The points' order is visible outside: a batch column names a point by its index from 0, so
    // contrast.2.sld_1e-6_per_A2 is the third one.
    for (const ContrastPoint& p : v.points) {
        w.open('{');
        w.number("d2o_volume_fraction", p.d2o_volume_fraction);
        w.number("sld_1e-6_per_A2", p.sld);
        w.number("solvent_sld_1e-6_per_A2", p.solvent_sld);
        w.number("contrast_1e-6_per_A2", p.contrast);
        w.close('}');
    }
    w.close(']');
}

// The object's members in order, to a sink with JsonWriter's calls: the
// writer itself, or one that picks the batch's columns out of them, so that
// a column has the JSON's name and value by construction.
template <class Sink>
void json_members(Sink& w, const Material& m)
{
    // The root must open first and hold at least one member: batch_json_line cuts off the leading
    // brace and puts its own "line" member in front of what follows.
    w.open('{');
    // Keys become parts of the batch's column paths, which are split at dots and listed with
    // commas. A fixed key therefore can't contain either, nor be digits alone, which would read as
    // an array index.
    w.number("schema_version", JSON_SCHEMA_VERSION);
    w.open('{', "input");
    w.string("formula", m.formula);
    w.number("density_g_per_cm3", m.density);
    w.string("density_source", source_name(m.density_source));
    w.number("thickness_cm", m.thickness_cm);
    w.number("wavelength_A", m.wavelength_A);
    w.close('}');
    w.open('[', "composition");
    for (const Component& c : m.composition) {
        w.open('{');
        w.string("symbol", symbol_of(c.nuclide));
        w.number("count", c.count);
        w.number("mass_fraction", c.mass_fraction);
        w.close('}');
    }
    w.close(']');
    w.number("molar_mass_g_per_mol", m.molar_mass);
    w.number("formula_units_per_cm3", m.formula_units_per_cm3);
    w.number("atoms_per_cm3", m.atoms_per_cm3);
    w.number("electron_density_per_A3", m.electrons_per_A3);

    const NeutronResult& n = m.neutron;
    w.open('{', "neutron");
    w.number("wavelength_A", n.wavelength_A);
    w.number("energy_meV", n.energy_meV);
    w.number("velocity_m_per_s", n.velocity_m_per_s);
    w.number("b_coh_sum_1e-12cm", n.b_coh_sum);
    w.number("sld_1e-6_per_A2", n.sld);
    w.number("sld_imag_1e-6_per_A2", n.sld_imag);
    w.number("critical_q_per_A", n.critical_q);
    w.number("sigma_coh_barn", n.sigma_coh);
    w.number("sigma_inc_barn", n.sigma_inc);
    w.number("sigma_abs_barn", n.sigma_abs);
    w.number("Sigma_coh_per_cm", n.Sigma_coh);
    w.number("Sigma_inc_per_cm", n.Sigma_inc);
    w.number("Sigma_abs_per_cm", n.Sigma_abs);
    w.number("Sigma_total_per_cm", n.Sigma_total);
    // Lengths and transmissions come in threes: absorption alone, absorption with incoherent
    // scattering, and all losses.
    w.number("penetration_depth_abs_cm", n.penetration_abs);
    w.number("penetration_depth_abs_inc_cm", n.penetration_abs_inc);
    w.number("penetration_depth_cm", n.penetration);
    w.number("transmission_abs", n.transmission_abs);
    w.number("transmission_abs_inc", n.transmission_abs_inc);
    w.number("transmission", n.transmission);
    // Fixed, because this object holds the free-atom values even when NCrystal was asked for;
    // those go into neutron_ncrystal.
    w.string("model", "free-atom");
    const D2OMatch& d = m.d2o_match;
    w.open('{', "d2o_match");
    w.number("h2o_density_g_per_cm3", d.h2o_density);
    w.number("d2o_density_g_per_cm3", d.d2o_density);
    w.number("sld_h2o_1e-6_per_A2", d.sld_h2o);
    w.number("sld_d2o_1e-6_per_A2", d.sld_d2o);
    w.number("d2o_volume_fraction", d.d2o_volume_fraction);
    w.boolean("matchable", d.matchable);
    // Optional, so the key is absent when no SLD to match was given. Its fraction and matchable
    // flag are its own, apart from those just above.
    if (d.match_sld) {
        w.open('{', "match_sld");
        w.number("sld_1e-6_per_A2", d.match_sld->sld);
        w.number("d2o_volume_fraction", d.match_sld->d2o_volume_fraction);
        w.boolean("matchable", d.match_sld->matchable);
        w.close('}');
    }
    w.close('}');
    w.close('}');

    json_ncrystal(w, m);
    json_contrast(w, m);
    // Without a stack the member is absent, so a column under stack stays empty in that row.
    if (m.stack) {
        w.open('{', "stack");
        w.number("transmission_abs", m.stack->transmission.abs);
        w.number("transmission_abs_inc", m.stack->transmission.abs_inc);
        w.number("transmission", m.stack->transmission.all);
        w.open('[', "layers");
        // Results come from the stack and descriptions from the material's layers, paired by
        // index. Stopping at the shorter list keeps both lookups in range.
        for (std::size_t i = 0; i < m.stack->layers.size() && i < m.layers.size(); ++i) {
            const LayerResult& layer = m.stack->layers[i];
            w.open('{');
            w.string("formula", m.layers[i].text);
            w.number("density_g_per_cm3", m.layers[i].sample.density);
            w.number("thickness_cm", m.layers[i].thickness_cm);
            // The numbers of the model the layer took in the stack.
            w.string("model", layer.ncrystal ? "ncrystal" : "free-atom");
            w.string("card", m.layers[i].ncrystal ? m.layers[i].ncrystal->configuration : std::string());
            w.string("note", m.layers[i].model_note);
            // Both branches write the same four keys, so a column such as
            // stack.layers.0.transmission finds its value whichever model the layer took.
            if (layer.ncrystal) {
                w.number("Sigma_total_per_cm", layer.ncrystal->Sigma_total);
                w.number("transmission_abs", layer.ncrystal->transmission_abs);
                w.number("transmission_abs_inc", layer.ncrystal->transmission_abs_inc);
                w.number("transmission", layer.ncrystal->transmission);
            } else {
                w.number("Sigma_total_per_cm", layer.neutron.Sigma_total);
                w.number("transmission_abs", layer.neutron.transmission_abs);
                w.number("transmission_abs_inc", layer.neutron.transmission_abs_inc);
                w.number("transmission", layer.neutron.transmission);
            }
            w.number("share_of_loss", layer.share_of_loss);
            w.close('}');
        }
        w.close(']');
        w.close('}');
    }

    // Two passes, because keyed energies are members of xray while the others are elements of the
    // array inside it. One with key cu_ka lands at xray.cu_ka.mu_per_cm, the first without a key
    // at xray.energies.0.mu_per_cm.
    w.open('{', "xray");
    for (const XrayResult& x : m.xray)
        if (!x.energy.key.empty())
            json_xray(w, x, x.energy.key);
    // Opened even when no energy was asked for, so the key is present with an empty array.
    w.open('[', "energies");
    for (const XrayResult& x : m.xray)
        if (x.energy.key.empty())
            json_xray(w, x, {});
    w.close(']');
    w.close('}');

    w.open('{', "unavailable");
    // The probe itself is the key. The paths a column may name come from walking every_member, so
    // a new probe has to be added there before a column can ask for it.
    for (const Diagnostic& u : m.unavailable)
        w.string(u.probe, u.message);
    w.close('}');
    w.open('[', "warnings");
    // The empty key makes the message an array element.
    for (const Diagnostic& warning : m.warnings)
        w.string({}, warning.message);
    w.close(']');
    w.open('[', "sources");
    // Held in a variable so that it outlives the loop: before C++23, a temporary inside the range
    // expression could be destroyed before the first pass.
    const Sources sources = sources_of(m);
    for (const Source& source : sources.all()) {
        w.open('{');
        w.string("name", source.name);
        w.string("supplies", source.supplies);
        w.close('}');
    }
    w.close(']');
    w.close('}');
}

} // namespace material::detail
