/*
 * Writes the element store as text, a header row and then one row for each Z from 1 to 103. row_of
 * turns a record into fifteen strings, leaving empty those the store has no value for, and
 * print_row joins them with the separators and line ends of the format. Header and rows are
 * matched by position alone.
 */
#include "table_export.h"

#include "base/ansi_text.h"
#include "base/csv.h"
#include "base/number_text.h"
#include "data/element_record.h"
#include "sheet/cross_section.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The order must be that of row_of's list. An entry too many does not compile, but one too few
// leaves a null pointer at the end, which must not reach the std::string made from it in
// print_element_table.
constexpr std::array<const char*, 15> header {
    "Z",
    "symbol",
    "name",
    "atomic weight (g/mol)",
    "density (g/cm3)",
    "gas density (g/L)",
    "electron configuration",
    "coherent scattering length (10^-12 cm)",
    "coherent scattering cross-section (barn)",
    "incoherent scattering cross-section (barn)",
    "absorption cross-section at 2200 m/s (barn)",
    "mass attenuation coefficient Cu K-alpha (cm2/g)",
    "mass attenuation coefficient Mo K-alpha (cm2/g)",
    "total interaction cross-section Cu K-alpha (barn)",
    "total interaction cross-section Mo K-alpha (barn)",
};

std::string real_or_empty(std::optional<float> v)
{
    return v ? base::shortest(*v) : std::string();
}

std::vector<std::string> row_of(const ElementRecord& e)
{
    // For the X-ray values zero stands for "not known". The neutron values are judged together
    // instead: once they are known, a single zero or a negative scattering length is a real value
    // and is printed.
    auto positive = [](float v) { return v > 0 ? std::optional<float>(v) : std::nullopt; };
    const bool neutrons_known = neutron_values_given(e);
    auto neutron = [&](float v) { return neutrons_known ? std::optional<float>(v) : std::nullopt; };
    // The gases' densities, stored in g/L, have a column of their own so that
    // every column keeps one unit.
    const bool gas = density_in_grams_per_litre(e.z);
    // At most one of the two density cells is filled; where no density is given, both stay empty.
    std::optional<float> stored_density = density_given(e) ? std::optional<float>(e.density) : std::nullopt;
    return {
        std::to_string(e.z),
        to_utf8(e.symbol),
        to_utf8(e.name),
        base::shortest(e.weight),
        real_or_empty(gas ? std::nullopt : stored_density),
        real_or_empty(gas ? stored_density : std::nullopt),
        to_utf8(e.config.trimmed()),
        real_or_empty(neutron(e.b_coh)),
        real_or_empty(neutron(coherent_cross_section(e.b_coh))),
        real_or_empty(neutron(e.sigma_inc)),
        real_or_empty(neutron(e.sigma_abs)),
        real_or_empty(positive(e.mu_cu)),
        real_or_empty(positive(e.mu_mo)),
        real_or_empty(positive(e.sigma_cu)),
        real_or_empty(positive(e.sigma_mo)),
    };
}

void print_row(std::ostream& out, const std::vector<std::string>& fields, TableFormat format)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out << (format == TableFormat::csv ? ',' : '\t');
        // Tab-separated fields go out as they are, with no quoting, so a field must not hold a tab
        // or a line break.
        out << (format == TableFormat::csv ? csv_field(fields[i]) : fields[i]);
    }
    out << (format == TableFormat::csv ? "\r\n" : "\n");
}

} // namespace

void print_element_table(std::ostream& out, TableFormat format)
{
    print_row(out, std::vector<std::string>(header.begin(), header.end()), format);
    for (int z = 1; z <= 103; ++z)
        print_row(out, row_of(element_record(z)), format);
}
