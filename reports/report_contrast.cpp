/*
 * Turns the contrast results already held by the material into a section of the text sheet,
 * calculating no physics of its own. Single figures go out through line(), then one table row
 * follows for each contrast point. Everything is appended to the caller's string, so the order of
 * the calls is the order on the page.
 */
#include "reports/report.h"

#include "report_format.h"

namespace material::detail {

namespace {

// A right-aligned cell of the contrast table.
void cell(std::string& out, const std::string& text, std::size_t width)
{
    const std::size_t n = characters(text);
    // Text as wide as the cell or wider still gets one space, so neighbouring columns never run
    // together; "D2O" in a width of 6 gets three.
    out.append(n < width ? width - n : 1, ' ');
    out += text;
}

} // namespace

void sheet_contrast(std::string& out, const Material& m)
{
    const ContrastVariation& v = m.contrast;
    out += "\nContrast variation in H2O/D2O:\n";
    if (!m.molecule_kind.empty())
        line(out, ". " + m.molecule_kind + " of", std::to_string(m.residues) + " residues");
    line(out, ". volume per formula unit", readable(v.volume_A3), "Å³");
    line(out,
        ". exchangeable H (Hx)",
        readable(v.exchangeable_hydrogen) + ", " + readable(v.labelling.exchange * 100) + " % exchanged");
    if (v.labelling.deuteration > 0)
        line(out, ". fixed H replaced by D", readable(v.labelling.deuteration * 100) + " %");
    // A buffer of pure water, share 1 and solute SLD 0, needs no line; a change in either figure
    // prints both.
    if (v.waters.water_share != 1 || v.waters.solute_sld != 0)
        line(out,
            ". buffer: the solutes' SLD",
            quantity(v.waters.solute_sld, unit::sld_1e6_per_A2) + ", the water " + readable(v.waters.water_share)
                + " of the volume");
    line(out, ". molar mass in H2O", readable(v.molar_mass_h2o), unit::g_per_mol);
    line(out, ". molar mass in D2O", readable(v.molar_mass_d2o), unit::g_per_mol);
    line(out, ". SLD in H2O", readable(v.sld_h2o), unit::sld_1e6_per_A2);
    line(out, ". SLD in D2O", readable(v.sld_d2o), unit::sld_1e6_per_A2);
    std::string match = readable(v.match);
    // The verdict has three states: when it is unset, the fraction stands without a remark.
    if (v.matchable)
        match += *v.matchable ? " (matchable)" : " (not matchable: outside 0 to 1)";
    line(out, ". matched at D2O volume fraction", match);
    out += "  . SLD and contrast (" + std::string(unit::sld_1e6_per_A2) + ") against the D2O volume fraction:\n";
    constexpr std::size_t width = 14;
    out += "    ";
    cell(out, "D2O", 6);
    cell(out, "molecule", width);
    cell(out, "solvent", width);
    cell(out, "contrast", width);
    out += '\n';
    for (const ContrastPoint& p : v.points) {
        out += "    ";
        cell(out, readable(p.d2o_volume_fraction), 6);
        cell(out, readable(p.sld), width);
        cell(out, readable(p.solvent_sld), width);
        cell(out, readable(p.contrast), width);
        out += '\n';
    }
}

} // namespace material::detail
