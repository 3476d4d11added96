/*
 * Lists the tables and libraries that a material's numbers rest on, each with what it supplies.
 * The element tables are named for every material; each other entry depends on the composition,
 * the X-ray results, the molecule kind or the NCrystal result.
 */
#include "material/sources.h"

#include "input/element_values.h"
#include "material/material.h"
#include "material/neutron.h"

#include <algorithm>

namespace material {

Sources sources_of(const Material& m)
{
    Sources s;
    // The list has a fixed size, and an entry beyond it is dropped, so another source here needs
    // room there.
    auto add = [&](std::string_view name, std::string_view supplies) {
        if (s.count < s.list.size())
            s.list[s.count++] = {name, supplies};
    };
    add("the element tables as given (neutron values after Neutron News 3 (1992) 26, X-ray tables after "
        "International Tables for Crystallography C (1995))",
        "atomic weights, stored densities, and b, σ_inc and σ_abs of the natural elements");
    const auto& c = m.composition;
    // A natural element can call for this entry too, when its imaginary part comes from the table.
    if (std::any_of(c.begin(), c.end(), [](const Component& x) {
            return (x.nuclide.a != 0 && from_isotope_table(x.nuclide)) || imaginary_part_from_table(x.nuclide);
        }))
        add("the isotope compilation (V. F. Sears, Neutron News 3 (1992) 26, with Rauch & Waschkowski 2003, as "
            "tabulated in python3-periodictable 1.6.0)",
            "isotopes' masses, lengths and cross-sections, and which strong absorbers take a b″");
    if (std::any_of(c.begin(), c.end(), [](const Component& x) { return has_resonance_table(x.nuclide); }))
        add("J. E. Lynn and P. A. Seeger, At. Data Nucl. Data Tables 44 (1990) 191",
            "b′, b″ and σ_abs of the resonant absorbers at the wavelength");
    // Without X-ray results there is nothing to credit, even if a source is set.
    if (!m.xray.empty() && m.xray_source)
        add(m.xray_source->description(), "X-ray attenuation, cross-sections, f′, f″ and absorption edges");
    if (!m.molecule_kind.empty())
        add("S. J. Perkins (1988), as tabulated in python3-periodictable 1.6.0",
            "the residues' volumes and exchangeable hydrogens");
    if (m.ncrystal)
        add("NCrystal, with its card", "the card's scattering and Bragg edges at the wavelength");
    return s;
}

} // namespace material
