#include "sheet/sheet_text.h"

#include "base/ansi_text.h"
#include "sheet/cross_section.h"
#include "sheet/number_format.h"

#include <string_view>

namespace {

constexpr int SHEET_INDENT = 10;

// One X-ray value, read once: a value greater than zero is shown in its field
// with its unit; zero, negative and the missing-value marker -1 read "unknown".
SheetLine xray_line(float value, AnsiView label, int width, AnsiView unit, AnsiView unknown)
{
    if (value > 0)
        return compose_line({Indent {SHEET_INDENT}, TextItem {label}, FixedField {width, 3, value}, TextItem {unit}});
    return compose_line({Indent {SHEET_INDENT}, TextItem {unknown}});
}

// A value no table gives reads "unknown" after its label, with no unit.
SheetLine unknown_line(AnsiView label)
{
    return compose_line({Indent {SHEET_INDENT}, TextItem {label}, TextItem {"unknown"}});
}

SheetLine neutron_line(AnsiView label, float value, AnsiView unit, bool given)
{
    if (!given)
        return unknown_line(label);
    return compose_line({Indent {SHEET_INDENT}, TextItem {label}, FixedField {10, 4, value}, TextItem {unit}});
}

SheetLine heading_line(AnsiView text)
{
    return compose_line({Indent {SHEET_INDENT}, TextItem {text}});
}

SheetLine blank_line()
{
    return compose_line({TextItem {""}});
}

constexpr AnsiView cu_label = "  - for Cu Ka:     ";
constexpr AnsiView mo_label = "  - for Mo Ka:     ";
constexpr AnsiView cu_unknown = "  - for Cu Ka:     unknown";
constexpr AnsiView mo_unknown = "  - for Mo Ka:     unknown";

} // namespace

std::vector<AnsiText> element_sheet_lines(const ElementRecord& e)
{
    std::vector<AnsiText> lines;
    lines.reserve(SHEET_LINE_COUNT);
    auto add = [&lines](const SheetLine& line) { lines.emplace_back(line.view()); };

    // Line 1 is drawn directly, not composed.
    lines.emplace_back(AnsiView(" "));
    add(compose_line(
        {Indent {SHEET_INDENT}, TextItem {"=> "}, TextItem {e.symbol}, TextItem {" "}, TextItem {e.name}}));
    add(blank_line());
    add(compose_line({Indent {SHEET_INDENT}, TextItem {"Atomic number:  Z = "}, IntegerField {3, e.z}}));
    add(compose_line(
        {Indent {SHEET_INDENT}, TextItem {"Atomic weight:  A = "}, FixedField {8, 4, e.weight}, TextItem {" g"}}));
    if (e.density_given)
        add(compose_line({Indent {SHEET_INDENT},
            TextItem {"Atomic density: d = "},
            FixedField {8, 4, e.density},
            TextItem {density_in_grams_per_litre(e.z) ? AnsiView(" g/L") : AnsiView(" g/cm3")}}));
    else
        add(unknown_line("Atomic density: d = "));
    if (e.config_given)
        add(compose_line({Indent {SHEET_INDENT}, TextItem {"Electronic configuration: "}, TextItem {e.config}}));
    else
        add(unknown_line("Electronic configuration: "));
    add(blank_line());
    // The degree sign is byte 176 of the Latin-1 code page the sheet is written in.
    add(heading_line(AnsiView::from_bytes("Neutron data: (V.F. Divar, Neutron News, vol.3 n\xB0"
                                          "3, 1992, 26-37)")));
    // Values a table writes show as numbers, zeros included; those of Po, At,
    // Rn, Fr and Ac, which no table gives, read "unknown".
    const bool n = e.neutrons_given;
    add(neutron_line(". coherent scattering length:            ", e.b_coh, " 10-12 cm", n));
    add(neutron_line(". coherent scattering cross-section:     ", coherent_cross_section(e.b_coh), " barns", n));
    add(neutron_line(". incoherent scattering cross-section:   ", e.sigma_inc, " barns", n));
    add(neutron_line(". absorption cross-section (v=2200 m/s): ", e.sigma_abs, " barns", n));
    add(blank_line());
    add(heading_line("X-Rays data: "));
    add(heading_line(". Mass Attenuation Coefficient (Int. Tab. Cryst. vol.C, 1995, p.200-206:)"));
    add(xray_line(e.mu_cu, cu_label, 8, " cm2/g", cu_unknown));
    add(xray_line(e.mu_mo, mo_label, 8, " cm2/g", mo_unknown));
    add(heading_line(". Total interaction cross sections (Int. Tab. Cryst. vol.C, 1995, p.193-199:)"));
    add(xray_line(e.sigma_cu, cu_label, 10, " barns", cu_unknown));
    add(xray_line(e.sigma_mo, mo_label, 10, " barns", mo_unknown));
    return lines;
}

std::string sheet_text(const std::vector<AnsiText>& lines)
{
    std::string text;
    for (const AnsiText& line : lines)
        append_utf8_line(text, line);
    return text;
}
