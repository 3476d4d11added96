/*
 * Puts into words what the probes cannot give: one function joins nuclides into a list for a
 * sentence, and the others wrap a text as a wavelength warning or as an unavailable result that
 * names its probe.
 */
#include "probe_text.h"

#include "input/element_values.h"
#include "input/numbers.h"

#include <array>
#include <charconv>

namespace material::detail {

std::string element_list(const std::vector<Nuclide>& nuclides)
{
    std::string text;
    for (std::size_t k = 0; k < nuclides.size(); ++k) {
        // The last separator is " and ", so two entries read "A and B"; an empty list gives an
        // empty string.
        if (k > 0)
            text += k + 1 == nuclides.size() ? " and " : ", ";
        text += symbol_of(nuclides[k]);
        if (nuclides[k].a == 0)
            text += " (Z " + std::to_string(nuclides[k].z) + ")";
    }
    return text;
}

Diagnostic scaled_as_one_over_v(const std::vector<Nuclide>& nuclides, double wavelength_A)
{
    return Diagnostic(0,
        element_list(nuclides) + (nuclides.size() == 1 ? " does" : " do")
            + " not absorb as 1/v: the absorption scaled from 1.798 Å to " + shortest(wavelength_A)
            + " Å is only a rough estimate",
        Field::wavelength,
        DiagnosticKind::warning);
}

Diagnostic unavailable(std::string_view probe, std::string text)
{
    Diagnostic d(0, std::move(text), Field::result, DiagnosticKind::unavailable);
    d.probe = std::string(probe);
    return d;
}

} // namespace material::detail
