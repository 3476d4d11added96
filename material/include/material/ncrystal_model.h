#pragma once

// NCrystal's model of a sample, beside the free-atom numbers (neutron.h): for
// a material NCrystal has a card for, the scattering per atom with its Bragg
// edges, the incoherent elastic and the inelastic scattering at the card's
// temperature, and the absorption, from the card (ncrystal/card.h). It models
// a polycrystal without texture, or a liquid or an amorphous solid as the card
// describes it: single crystals and textured samples are not handled.
//
// Asked for in two ways: a formula matched to a card by its composition
// (Options::neutron_model), or the card named in the formula's place,
// "ncmat:Al_sg225.ncmat" or with NCrystal's parameters,
// "ncmat:Al_sg225.ncmat;temp=20K". The free-atom numbers are worked out in
// either case.

#include "input/options.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ncrystal {
class Card;
}

namespace material {

struct Sample;
struct Options;

// What names a card in a formula's place.
inline constexpr std::string_view CARD_PREFIX = "ncmat:";

inline bool names_card(std::string_view formula)
{
    return formula.starts_with(CARD_PREFIX);
}

// A sample's card, set up.
struct NcrystalSample {
    std::shared_ptr<const ncrystal::Card> card;
    std::string configuration; // as set up: "Al_sg225.ncmat;temp=20K"
    std::string version; // NCrystal's, "3.4.1"
    double temperature_k = 0; // the card's numbers are for it
    double card_density = 0; // g/cm3, the card's own
    double atoms_per_cm3 = 0; // the sample's, at the density it was given
    // 2·d of the card's planes, longest first; empty without a crystal.
    std::vector<double> bragg_edges_A;
};

// NCrystal's values at one wavelength and thickness.
struct NcrystalNeutron {
    double wavelength_A = 0;
    // Per atom, in barn.
    double sigma_coherent_elastic = 0;
    double sigma_incoherent_elastic = 0;
    double sigma_inelastic = 0;
    double sigma_scattering = 0;
    double sigma_abs = 0;
    // 1/cm, with the sample's atoms per cm3.
    double Sigma_scattering = 0;
    double Sigma_abs = 0;
    double Sigma_total = 0;
    double penetration = 0; // cm, 1/Σ_total
    double penetration_abs = 0; // cm, 1/Σ_abs
    double transmission = 0; // exp(-Σ_total t)
    double transmission_abs = 0;
    // Absorption and every scattering but the coherent elastic (Bragg): what
    // the free-atom model's "absorption and incoherent" leaves in the beam.
    double transmission_abs_inc = 0;
};

NcrystalNeutron ncrystal_at(const NcrystalSample& sample, double wavelength_A, double thickness_cm);

// For a window that must not wait for a card's set-up (0.05-0.3 s): whether
// the card a formula names ("ncmat:Al_sg225.ncmat") is set up in this process
// (or has failed), without waiting for one being set up; and the set-up
// itself, for a worker thread, after which calculate() finds it done.
bool card_ready(std::string_view formula, const Options& o);
void prepare_card(std::string_view formula, const Options& o);

// What NCrystal's numbers leave out, one line: stated in the sheet, the JSON
// and under the curves.
std::string_view ncrystal_model_note();

} // namespace material
