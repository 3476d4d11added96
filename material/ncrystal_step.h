#pragma once

// The engine's NCrystal step (ncrystal_model.cpp), private to the engine.

#include "material/material.h"

#include <optional>
#include <string>
#include <string_view>

namespace material::detail {

// A formula that names a card ("ncmat:Al_sg225.ncmat;temp=20K"): the card set
// up, at the options' temperature where one is given, and the formula of its
// composition ("Al", "H2O") for the free-atom numbers; or why there is none,
// an error of the formula, NCrystal's own message quoted.
struct NamedCard {
    NcrystalSample sample;
    std::string formula;
};
Result<NamedCard> read_named_card(std::string_view text, const Options& o);

// What a card's text sets up, as read_named_card, card_ready and
// prepare_card all ask NCrystal for it.
std::string card_configuration(std::string_view text, const Options& o);

// NCrystal's values for a worked-out sample: the named card's, or where the
// options ask for NCrystal's model, the card its composition matches; a
// sample that matches none keeps the free-atom numbers and a note says why.
// An error where the matched card refuses the options (a temperature it
// cannot take).
std::optional<Error> add_ncrystal(Material& m, const Options& o, const NcrystalSample* named);

// The card a sample's composition matches, set up at the options'
// temperature, into `card`; or where there is none the note that says why.
std::optional<Error> match_card(
    const Sample& sample, const Options& o, std::optional<NcrystalSample>& card, std::string& note);

// The density of the card a one-part formula's composition matches, for a
// formula that gives none; nothing without one card.
std::optional<double> card_density(const Formula& formula, std::string_view text, const Options& o);

// A further layer's sample from its text, a formula, a solution or a card,
// and under NCrystal's model its card; `assumed` gets what a solution's
// parts were assumed to take.
std::optional<Error> make_layer(Layer& layer, const Options& o, bool card_may_match, std::vector<std::string>& assumed);

} // namespace material::detail
