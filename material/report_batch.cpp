#include "material/report.h"

#include "report_format.h"

#include <string>

namespace material {

using detail::append_shortest;
using detail::readable;

std::string batch_header(double thickness_cm)
{
    return batch_header(thickness_cm, STORE_XRAY_ENERGIES);
}

std::string batch_header(double thickness_cm, std::span<const XrayEnergy> energies)
{
    std::string header = "formula\tdensity (g/cm3)\tmolar mass (g/mol)\tSLD (10^-6 Å^-2)\tΣ coherent (1/cm)\t"
                         "Σ incoherent (1/cm)\tΣ absorption (1/cm)\t1/e length, absorption and incoherent (cm)\t"
                         "transmission of "
        + readable(thickness_cm) + " cm, absorption and incoherent";
    for (const XrayEnergy& energy : energies)
        if (!energy.key.empty())
            header += "\tμ at " + std::string(energy.name) + " (1/cm)";
    for (const XrayEnergy& energy : energies)
        if (energy.key.empty())
            header
                += "\tμ at " + energy_label(energy) + " (1/cm)\tX-ray SLD at " + energy_label(energy) + " (10^-6 Å^-2)";
    return header + "\n";
}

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
    auto cell = [&out](const std::optional<double>& v) {
        out += '\t';
        if (v)
            append_shortest(out, *v);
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
