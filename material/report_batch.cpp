/*
 * Writes the batch table as tab-separated text, a header line and then one row per material. The
 * two are built apart and agree by order alone: the formula, eight fixed quantities, the X-ray
 * energies that have a key with one column each, then those without a key with two each. A row
 * therefore lines up only if the material's X-ray results hold the header's energies in the same
 * order.
 */
#include "material/report.h"

#include "report_format.h"

#include <string>

namespace material {

using detail::append_six_digits;
using detail::quantity;

std::string batch_header(double thickness_cm)
{
    return batch_header(thickness_cm, STORE_XRAY_ENERGIES);
}

std::string batch_header(double thickness_cm, std::span<const XrayEnergy> energies)
{
    std::string header = "formula\tdensity (g/cm³)\tmolar mass (g/mol)\tSLD (10⁻⁶ Å⁻²)\tΣ coherent (cm⁻¹)\t"
                         "Σ incoherent (cm⁻¹)\tΣ absorption (cm⁻¹)\t1/e length, absorption and incoherent (cm)\t"
                         "transmission of "
        + quantity(thickness_cm, unit::cm) + ", absorption and incoherent";
    for (const XrayEnergy& energy : energies)
        if (!energy.key.empty())
            header += "\tμ at " + std::string(energy.name) + " (cm⁻¹)";
    for (const XrayEnergy& energy : energies)
        if (energy.key.empty())
            header
                += "\tμ at " + energy_label(energy) + " (cm⁻¹)\tX-ray SLD at " + energy_label(energy) + " (10⁻⁶ Å⁻²)";
    return header + "\n";
}

// Must follow the column loops of the header and the row: two energies with a key and one without
// give 1 + 1 + 2 = 4.
std::size_t batch_xray_cells(std::span<const XrayEnergy> energies)
{
    std::size_t cells = 0;
    for (const XrayEnergy& energy : energies)
        cells += energy.key.empty() ? 2 : 1;
    return cells;
}

void append_batch_row(std::string& out, const Material& m)
{
    // A tab or line break in the formula would shift the columns.
    for (char c : m.formula)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    // A missing value still writes its tab, so the cell stays empty and later columns keep their
    // place.
    auto cell = [&out](const std::optional<double>& v) {
        out += '\t';
        if (v)
            append_six_digits(out, *v);
    };
    cell(m.density);
    cell(m.molar_mass);
    cell(m.neutron.sld);
    cell(m.neutron.Sigma_coh);
    cell(m.neutron.Sigma_inc);
    cell(m.neutron.Sigma_abs);
    cell(m.neutron.penetration_abs_inc);
    cell(m.neutron.transmission_abs_inc);
    for (const XrayResult& x : m.xray)
        if (!x.energy.key.empty())
            cell(x.mu);
    for (const XrayResult& x : m.xray)
        if (x.energy.key.empty()) {
            cell(x.mu);
            cell(x.sld);
        }
    out += '\n';
}

} // namespace material
