#include "probe_text.h"

#include "material/element_values.h"

#include <array>
#include <charconv>

namespace material::detail {

std::string element_list(const std::vector<Nuclide>& nuclides)
{
    std::string text;
    for (std::size_t k = 0; k < nuclides.size(); ++k) {
        if (k > 0)
            text += k + 1 == nuclides.size() ? " and " : ", ";
        text += symbol_of(nuclides[k]);
        if (nuclides[k].a == 0)
            text += " (Z " + std::to_string(nuclides[k].z) + ")";
    }
    return text;
}

Diagnostic unavailable(std::string_view probe, std::string text)
{
    Diagnostic d(0, std::move(text), Field::result, DiagnosticKind::unavailable);
    d.probe = std::string(probe);
    return d;
}

} // namespace material::detail
