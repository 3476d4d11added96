#include "material/report.h"

#include "report_format.h"

#include <string>

namespace material {

using detail::append_six_digits;
using detail::quantity;

std::string batch_header(double thickness_cm)
{
    std::string header = "formula\tdensity (g/cm³)\tmolar mass (g/mol)\tSLD (10⁻⁶ Å⁻²)\tΣ coherent (cm⁻¹)\t"
                         "Σ incoherent (cm⁻¹)\tΣ absorption (cm⁻¹)\t1/e length, absorption and incoherent (cm)\t"
                         "transmission of "
        + quantity(thickness_cm, unit::cm) + ", absorption and incoherent";
    for (const XrayEnergy& energy : STORE_XRAY_ENERGIES)
        header += "\tμ at " + std::string(energy.name) + " (cm⁻¹)";
    return header + "\n";
}

void append_batch_row(std::string& out, const Material& m)
{
    // A tab or line break in the formula would shift the columns.
    for (char c : m.formula)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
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
        cell(x.mu);
    out += '\n';
}

} // namespace material
