/*
 * Builds the whole text sheet in one string, from the material's identity and composition through
 * neutron, contrast and X-ray data to the notes and sources. text_sheet() prints some groups
 * itself and passes the same string to helpers for the others, so moving a call moves its section.
 * Sections for a stack, unknown values and warnings appear only when the material has them. The
 * results are read as they stand; apart from scaling to percent, nothing is recalculated here.
 */
#include "reports/report.h"

#include "material/sources.h"

#include "input/element_values.h"

#include "report_format.h"

#include "base/escape.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace material {

using detail::characters;
using detail::line;
using detail::quantity;
using detail::readable;

namespace {

// --- the sheet ----------------------------------------------------------------

// The stack: its transmissions, then each layer's with its share of what
// the stack takes out of the beam.
void sheet_stack(std::string& out, const Material& m)
{
    // The stack is read without a test, so call this only when m.stack is set, as text_sheet()
    // does.
    const StackResult& s = *m.stack;
    out += "  . stack of " + std::to_string(m.layers.size()) + " layers, transmission:\n";
    line(out, "absorption", readable(s.transmission.abs), {}, 4);
    line(out, "absorption and incoherent", readable(s.transmission.abs_inc), {}, 4);
    line(out, "all", readable(s.transmission.all), {}, 4);
    // Once one layer uses NCrystal, or the material asks for it, the layers without its result are
    // marked free-atom too; otherwise the remark would say nothing and is left out.
    const bool models = m.neutron_model == NeutronModel::ncrystal
        || std::any_of(s.layers.begin(), s.layers.end(), [](const LayerResult& l) { return l.ncrystal.has_value(); });
    // Results and layers are paired by index, so the loop stops at the shorter list.
    for (std::size_t i = 0; i < s.layers.size() && i < m.layers.size(); ++i) {
        const LayerResult& layer = s.layers[i];
        // NCrystal's transmission takes precedence over the free-atom one. When neither is there,
        // NaN stands in for the missing number.
        const double t = layer.ncrystal ? layer.ncrystal->transmission : layer.neutron.transmission.value_or(NAN);
        // The share is held as a fraction: 0.25 prints as 25 % of the loss.
        std::string value = readable(t) + "   " + readable(100 * layer.share_of_loss) + " % of the loss";
        // Which model each layer took, where NCrystal's was asked for or named.
        if (layer.ncrystal)
            value += "   (NCrystal, " + base::escaped(m.layers[i].ncrystal->configuration) + ")";
        else if (models)
            value += "   (free-atom)";
        line(out, m.layers[i].text + ", " + readable(m.layers[i].thickness_cm) + " cm", value, {}, 4);
        // The note explains why a layer has no NCrystal result, and the first layer's is not
        // repeated here.
        if (!layer.ncrystal && !m.layers[i].model_note.empty() && i > 0)
            out += "      " + m.layers[i].model_note + "\n";
    }
}

// The model's limits, wrapped to the sheet's width.
void sheet_model(std::string& out, std::string_view note)
{
    // The text starts with a blank line, which the caller wrapping the sources has to step over.
    out += "\n";
    constexpr std::size_t width = 76;
    while (!note.empty()) {
        std::size_t cut = note.size();
        if (characters(note) > width) {
            cut = 0;
            std::size_t chars = 0;
            // The scan goes one character past the width so that a space right after the 76th
            // character still counts as a break. Cut ends up at the last space seen: for 100 plain
            // characters with that space at index 70, the first line holds 70 characters and the
            // next starts at index 71.
            for (std::size_t i = 0; i < note.size() && chars <= width; ++i) {
                if (note[i] == ' ')
                    cut = i;
                // UTF-8 continuation bytes are not counted, so "Å" takes one place of the width
                // although it is two bytes.
                if ((static_cast<unsigned char>(note[i]) & 0xC0) != 0x80)
                    ++chars;
            }
            // With no usable space in reach, the rest of the note goes out on one line instead of
            // a word being split.
            if (cut == 0)
                cut = note.size();
        }
        out += note.substr(0, cut);
        out += '\n';
        // Skips the space at the break as well. The last piece has none, and removing more than is
        // left would be undefined for a string_view, hence the minimum.
        note.remove_prefix(std::min(note.size(), cut + 1));
    }
}

} // namespace

std::string text_sheet(const Material& m)
{
    std::string out;
    out.reserve(4096);
    // Formed once, so that the neutron, NCrystal and X-ray groups name the same slab in the same
    // words.
    const std::string thickness = quantity(m.thickness_cm, unit::cm);
    if (!m.name.empty())
        out += ">" + base::escaped(m.name, std::string::npos) + "\n"; // a FASTA header, as the file had it
    out += "=> " + m.formula + "\n\n";
    line(out,
        "density",
        quantity(m.density, unit::g_per_cm3) + " (" + std::string(density_source_phrase(m.density_source)) + ")");
    line(out, "molar mass of the formula unit", readable(m.molar_mass), unit::g_per_mol);
    line(out, "formula units per cm³", readable(m.formula_units_per_cm3));
    line(out, "atoms per cm³", readable(m.atoms_per_cm3));
    line(out, "electrons per Å³", readable(m.electrons_per_A3));
    out += "\nComposition (atoms per formula unit, mass fraction):\n";
    for (const Component& c : m.composition)
        line(out, symbol_of(c.nuclide), readable(c.count) + "   " + readable(c.mass_fraction));

    const NeutronResult& n = m.neutron;
    const std::string wavelength = quantity(n.wavelength_A, unit::angstrom);
    out += "\nNeutron data: (" + wavelength + ", " + quantity(n.energy_meV, unit::meV) + ", "
        + quantity(n.velocity_m_per_s, unit::m_per_s) + ")\n";
    line(out, ". coherent scattering length, sum", readable(n.b_coh_sum), unit::b_1e12_cm);
    line(out, ". scattering length density", readable(n.sld), unit::sld_1e6_per_A2);
    line(out, ". imaginary part (absorption)", readable(n.sld_imag), unit::sld_1e6_per_A2);
    // A missing critical Q has two meanings: with a known SLD there is no total reflection, which
    // is said in words, while with an unknown SLD the value itself is unknown.
    if (!n.critical_q && n.sld)
        line(out, ". critical Q", "none (the SLD is not above 0)");
    else
        line(out, ". critical Q", readable(n.critical_q), unit::per_A);
    out += "  . cross-sections per formula unit:\n";
    line(out, "coherent", readable(n.sigma_coh), unit::barns, 4);
    line(out, "incoherent", readable(n.sigma_inc), unit::barns, 4);
    line(out, "absorption at " + wavelength, readable(n.sigma_abs), unit::barns, 4);
    out += "  . macroscopic cross-sections:\n";
    line(out, "coherent", readable(n.Sigma_coh), unit::per_cm, 4);
    line(out, "incoherent", readable(n.Sigma_inc), unit::per_cm, 4);
    line(out, "absorption", readable(n.Sigma_abs), unit::per_cm, 4);
    line(out, "total", readable(n.Sigma_total), unit::per_cm, 4);
    out += "  . 1/e length, and transmission of " + thickness + ":\n";
    // A missing length makes the whole entry unknown, so the transmission is not shown without it.
    // The unit is already in the text, which is why the calls pass none.
    auto length_and_transmission = [](const std::optional<double>& length, const std::optional<double>& t) {
        return length ? quantity(*length, unit::cm) + "   " + readable(t) : std::string("unknown");
    };
    line(out, "absorption", length_and_transmission(n.penetration_abs, n.transmission_abs), {}, 4);
    line(out,
        "absorption and incoherent",
        length_and_transmission(n.penetration_abs_inc, n.transmission_abs_inc),
        {},
        4);
    line(out, "all", length_and_transmission(n.penetration, n.transmission), {}, 4);
    detail::append_ncrystal_sheet(out, m, thickness);
    const D2OMatch& d = m.d2o_match;
    out += "  . contrast match in H2O/D2O:\n";
    line(
        out, "SLD of H2O at " + quantity(d.h2o_density, unit::g_per_cm3), readable(d.sld_h2o), unit::sld_1e6_per_A2, 4);
    line(
        out, "SLD of D2O at " + quantity(d.d2o_density, unit::g_per_cm3), readable(d.sld_d2o), unit::sld_1e6_per_A2, 4);
    std::string fraction = readable(d.d2o_volume_fraction);
    if (d.matchable)
        fraction += *d.matchable ? " (matchable)" : " (not matchable: outside 0 to 1)";
    line(out, "D2O volume fraction", fraction, {}, 4);
    // A target SLD has its own match fraction, printed beside the material's own and labelled with
    // that target.
    if (d.match_sld) {
        std::string target = readable(d.match_sld->d2o_volume_fraction);
        target += d.match_sld->matchable ? " (matchable)" : " (not matchable: outside 0 to 1)";
        line(out, "D2O fraction for SLD " + readable(d.match_sld->sld), target, {}, 4);
    }

    detail::sheet_contrast(out, m);
    if (m.stack)
        sheet_stack(out, m);

    out += "\nX-Rays data:\n";
    detail::append_xray_sheet(out, m.xray, thickness);

    // Each message is compared only with those before it, so the first of equal ones stays in its
    // place: A, B, A prints as A, B.
    if (!m.unavailable.empty()) {
        out += "\nUnknown:\n";
        // A cause shared by every energy (xraylib missing) is said once.
        for (auto u = m.unavailable.begin(); u != m.unavailable.end(); ++u)
            if (std::none_of(
                    m.unavailable.begin(), u, [&](const Diagnostic& earlier) { return earlier.message == u->message; }))
                out += "  - " + u->message + "\n";
    }
    if (!m.warnings.empty()) {
        out += "\nWarnings:\n";
        for (const Diagnostic& warning : m.warnings)
            out += "  - " + warning.message + "\n";
    }
    sheet_model(out, neutron_model_note());
    if (m.ncrystal)
        sheet_model(out, ncrystal_model_note());
    out += "\nSources:\n";
    // Kept for the loop: all() views into it, and a temporary would end
    // before the loop's body reads it.
    const Sources sources = sources_of(m);
    for (const Source& source : sources.all()) {
        // This string hides the line() function until the end of the loop body.
        std::string line = "- ";
        line += source.name;
        line += ": ";
        line += source.supplies;
        // Wrapped apart from the sheet, because the leading newline must go and the later lines
        // need an indent; the copy therefore starts at index 1.
        std::string wrapped;
        sheet_model(wrapped, line);
        // Continuation lines indented under the dash.
        for (std::size_t k = 1; k < wrapped.size(); ++k) {
            out += wrapped[k];
            // The final newline gets no indent, or the next source's dash would be pushed to the
            // right.
            if (wrapped[k] == '\n' && k + 1 < wrapped.size())
                out += "  ";
        }
    }
    return out;
}

} // namespace material
