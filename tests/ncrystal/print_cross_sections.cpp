// Prints what tabula_ncrystal gives for a card, for check_against_nctool.py:
// "edges <2·d longest first ...>", then one line per wavelength argument,
// "<λ> <coherent elastic> <incoherent elastic> <inelastic> <scattering>
// <absorption>", in barn per atom.

#include "ncrystal/card.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ncrystal_cross_sections CARD [WAVELENGTH ...]\n");
        return 2;
    }
    ncrystal::SetUp made = ncrystal::set_up(argv[1]);
    if (!made) {
        std::fprintf(stderr, "%s\n", made.error().message.c_str());
        return 2;
    }
    const auto& card = *made.value();
    std::printf("edges");
    for (double edge : card.bragg_edges_angstrom())
        std::printf(" %.9g", edge);
    std::printf("\n");
    for (int i = 2; i < argc; ++i) {
        double wavelength = std::atof(argv[i]);
        ncrystal::CrossSections s = card.at(wavelength);
        std::printf("%.9g %.9g %.9g %.9g %.9g %.9g\n",
            wavelength,
            s.coherent_elastic,
            s.incoherent_elastic,
            s.inelastic,
            s.scattering,
            s.absorption);
    }
    return 0;
}
