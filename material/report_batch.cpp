#include "material/report.h"

#include "report_format.h"

#include <charconv>
#include <string>

namespace material {

using detail::append_six_digits;
using detail::quantity;

std::string batch_header(double thickness_cm)
{
    std::string header = "line\tformula\tdensity (g/cm³)\tmolar mass (g/mol)\tSLD (10⁻⁶ Å⁻²)\tΣ coherent (cm⁻¹)\t"
                         "Σ incoherent (cm⁻¹)\tΣ absorption (cm⁻¹)\t1/e length, absorption and incoherent (cm)\t"
                         "transmission of "
        + quantity(thickness_cm, unit::cm) + ", absorption and incoherent";
    for (const XrayEnergy& energy : STORE_XRAY_ENERGIES)
        header += "\tμ at " + std::string(energy.name) + " (cm⁻¹)";
    return header + "\terror\n";
}

namespace {

// The line number and the formula, the first two cells of every row. A tab
// or line break in the formula would shift the columns.
void append_start(std::string& out, std::size_t line, std::string_view formula)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    out.append(digits, end);
    out += '\t';
    for (char c : formula)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

} // namespace

void append_batch_row(std::string& out, const Material& m, std::size_t line)
{
    append_start(out, line, m.formula);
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
    out += "\t\n";
}

void append_batch_error_row(std::string& out, std::size_t line, std::string_view formula, const Error& error)
{
    append_start(out, line, formula);
    // The value cells stay empty: 8 of the neutron and density, one per energy.
    out.append(8 + STORE_XRAY_ENERGIES.size(), '\t');
    out += '\t';
    for (char c : error.text())
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    out += '\n';
}

std::string batch_json_line(std::size_t line, const Material& m)
{
    std::string object = json_object(m, JsonLayout::one_line);
    return "{\"line\":" + std::to_string(line) + "," + object.substr(1);
}

std::string batch_json_error(std::size_t line, std::string_view formula, const Error& error)
{
    std::string out = "{\"line\":" + std::to_string(line) + ",\"input\":{\"formula\":";
    detail::append_json_string(out, formula);
    out += "},\"error\":{\"column\":" + std::to_string(error.column) + ",\"message\":";
    detail::append_json_string(out, error.message);
    out += ",\"fix\":";
    detail::append_json_string(out, error.fix);
    out += "}}\n";
    return out;
}

} // namespace material
