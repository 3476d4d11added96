/*
 * Writes a batch's results one input line at a time, as rows of a tab-separated table or as lines
 * of JSON. In the table, batch_header sets the layout: line, formula, eight values, the X-ray
 * cells and the error. append_batch_row and append_batch_error_row must both fill exactly that
 * many cells; the error row has no Material to count X-rays from, so its caller passes the number
 * from batch_xray_cells. All of them need the same energies for one table.
 */
#include "reports/report.h"

#include "material/sources.h"

#include "report_format.h"

#include "base/escape.h"

#include <charconv>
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
    std::string header = "line\tformula\tdensity (g/cm³)\tmolar mass (g/mol)\tSLD (10⁻⁶ Å⁻²)\tΣ coherent (cm⁻¹)\t"
                         "Σ incoherent (cm⁻¹)\tΣ absorption (cm⁻¹)\t1/e length, absorption and incoherent (cm)\t"
                         "transmission of "
        + quantity(thickness_cm, unit::cm) + ", absorption and incoherent";
    // Energies with a key come first, then those without, whatever their order in the list;
    // append_batch_row makes the same two passes, so its cells fall under these titles.
    for (const XrayEnergy& energy : energies)
        if (!energy.key.empty())
            header += "\tμ at " + std::string(energy.name) + " (cm⁻¹)";
    for (const XrayEnergy& energy : energies)
        if (energy.key.empty())
            header
                += "\tμ at " + energy_label(energy) + " (cm⁻¹)\tX-ray SLD at " + energy_label(energy) + " (10⁻⁶ Å⁻²)";
    return header + "\terror\n";
}

// A keyed energy has one cell, μ, and any other has two, μ and SLD: four keyed and one without
// make 6.
std::size_t batch_xray_cells(std::span<const XrayEnergy> energies)
{
    std::size_t cells = 0;
    for (const XrayEnergy& energy : energies)
        cells += energy.key.empty() ? 2 : 1;
    return cells;
}

namespace {

// The line number and the formula, the first two cells of every row. A tab
// or line break in the formula would shift the columns.
void append_start(std::string& out, std::size_t line, std::string_view formula)
{
    // The largest 64-bit number has 20 digits, so the conversion can't run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    out.append(digits, end);
    out += '\t';
    // Blanking starts here, so the tab just written and any rows already in the text are kept.
    const std::size_t from = out.size();
    out += formula;
    for (std::size_t k = from; k < out.size(); ++k)
        if (out[k] == '\t' || out[k] == '\n' || out[k] == '\r')
            out[k] = ' ';
}

} // namespace

void append_batch_row(std::string& out, const Material& m, std::size_t line)
{
    append_start(out, line, m.formula);
    // The tab is written even for an absent value, so later cells stay in their columns.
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
    // The tab opens the error cell, which a good row leaves empty.
    out += "\t\n";
}

void append_batch_error_row(
    std::string& out, std::size_t line, std::string_view formula, const Error& error, std::size_t xray_cells)
{
    // The line as read may hold any bytes; a terminal shows the row.
    append_start(out, line, base::escaped(formula, std::string::npos));
    // The value cells stay empty: 8 of the neutron and density, then the X-rays'.
    out.append(8 + xray_cells, '\t');
    // Opens the error cell. With 4 X-ray cells, 12 empty ones precede it, and the row has 15 cells
    // like the header.
    out += '\t';
    for (char c : error.text())
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    out += '\n';
}

std::string batch_json_line(std::size_t line, const Material& m)
{
    // Dropping the object's first brace lets its members follow "line" in a single object.
    std::string object = json_object(m, JsonLayout::one_line);
    return "{\"line\":" + std::to_string(line) + "," + object.substr(1);
}

// Schema version and input.formula sit where a good line has them, so a reader can look for
// "error" to tell the two apart.
std::string batch_json_error(std::size_t line, std::string_view formula, const Error& error)
{
    std::string out = "{\"line\":" + std::to_string(line) + ",\"schema_version\":" + std::to_string(JSON_SCHEMA_VERSION)
        + ",\"input\":{\"formula\":";
    detail::append_json_string(out, formula);
    out += "},\"error\":{\"column\":" + std::to_string(error.column) + ",\"message\":";
    detail::append_json_string(out, error.message);
    out += ",\"fix\":";
    detail::append_json_string(out, error.fix);
    out += "}}\n";
    return out;
}

} // namespace material
