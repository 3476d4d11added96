/*
 * Turns a calculated material into a short plain-text summary and shows it in a selectable label
 * that takes keyboard focus. show_material formats the result through the static text_of, then
 * sets the text, the accessible description and the normal colour. set_stale changes the palette
 * alone, so an outdated summary stays readable. Because show_material ends by clearing the stale
 * look, a caller that wants new text greyed calls set_stale afterwards.
 */
#include "summary_view.h"

#include "input/quantity_text.h"

#include <QPalette>

#include <string>

namespace {

using material::quantity;
using material::readable;
namespace unit = material::unit;

// A fraction of D2O as the sheet gives it, with its percentage, and whether
// a mixture of the waters can reach it.
std::string match_text(const std::optional<double>& fraction, const std::optional<bool>& matchable)
{
    if (!fraction)
        return "unknown";
    std::string text = readable(*fraction * 100) + " % D2O";
    // An absent matchable adds nothing; the note needs a known false. A fraction of 1.2 with false
    // is given as 120 % and the note.
    if (matchable && !*matchable)
        text += " (no mixture reaches it)";
    return text;
}

// The energy is compared exactly, so a value that differs by rounding falls back to the first
// entry, as does no value. The pointer leads into m.xray and is null when that is empty.
const material::XrayResult* first_xray(const material::Material& m, std::optional<double> first_keV)
{
    if (m.xray.empty())
        return nullptr;
    if (first_keV)
        for (const material::XrayResult& x : m.xray)
            if (x.energy.keV == *first_keV)
                return &x;
    return &m.xray.front();
}

} // namespace

SummaryView::SummaryView(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::TabFocus);
    setWordWrap(true);
    // A long line wraps rather than widening the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAccessibleName(QStringLiteral("Summary"));
}

QString SummaryView::text_of(const material::Material& m, std::optional<double> first_keV)
{
    const material::NeutronResult& n = m.neutron;
    const std::string thickness = quantity(m.thickness_cm, unit::cm);
    std::string text;
    // Exchangeable hydrogen alone is enough for this line, even with no molecule kind.
    if (!m.molecule_kind.empty() || m.contrast.exchangeable_hydrogen > 0)
        text += "Molecule: molar mass " + quantity(m.molar_mass, unit::g_per_mol) + ", exchangeable H "
            + readable(m.contrast.exchangeable_hydrogen) + ", match point "
            + match_text(m.contrast.match, m.contrast.matchable) + "\n";
    text += "Neutrons at " + quantity(n.wavelength_A, unit::angstrom) + ": ";
    if (n.unavailable) {
        text += n.unavailable->text();
    } else {
        text += "SLD " + quantity(n.sld, unit::sld_1e6_per_A2) + ", imaginary "
            + quantity(n.sld_imag, unit::sld_1e6_per_A2) + "\n  " + thickness + ": transmission "
            + readable(n.transmission) + ", 1/e length " + quantity(n.penetration, unit::cm) + "\n  D2O match "
            + match_text(m.d2o_match.d2o_volume_fraction, m.d2o_match.matchable);
    }
    if (const material::XrayResult* x = first_xray(m, first_keV)) {
        text += "\nX-rays at "
            + (x->energy.name.empty() ? quantity(x->energy.keV, unit::keV) : std::string(x->energy.name)) + ": ";
        if (x->unavailable)
            text += x->unavailable->text();
        else
            text += "μ/ρ " + quantity(x->mu_over_rho, unit::cm2_per_g) + ", SLD "
                + quantity(x->sld, unit::sld_1e6_per_A2) + "\n  " + thickness + ": transmission "
                + readable(x->transmission);
    }
    return QString::fromStdString(text);
}

void SummaryView::show_material(const material::Material* m, std::optional<double> first_keV)
{
    const QString text = m ? text_of(*m, first_keV) : QString();
    if (text != this->text())
        setText(text);
    setAccessibleDescription(text);
    set_stale(false);
}

void SummaryView::set_stale(bool stale)
{
    // Starting from the default palette each time lets false undo the grey and keeps repeated
    // calls from building on one another.
    QPalette p = QPalette();
    if (stale)
        p.setColor(QPalette::WindowText, p.color(QPalette::Disabled, QPalette::WindowText));
    setPalette(p);
}
