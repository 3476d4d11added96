#pragma once

// Several slabs in one beam: a sample in its cell or can, or any pile of
// layers. The beam passes each in turn, so the stack's transmission is the
// product of its layers'; the order does not matter for it.

#include "input/options.h"
#include "material/ncrystal_model.h"
#include "material/neutron.h"
#include "material/sample.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace material {

// A layer worked out: its sample, once, and its thickness; with NCrystal's
// card where it has one (named as ncmat:CARD, or matched under NCrystal's
// model), whose numbers then stand for the layer in the stack, and else
// under NCrystal's model the note that says why the layer has the free-atom
// numbers.
struct Layer {
    std::string text; // the formula as typed
    Sample sample;
    double thickness_cm = 0;
    std::optional<NcrystalSample> ncrystal {};
    std::string model_note {};
};

// The three transmissions of a slab or a stack: absorption only, absorption
// and incoherent scattering, everything that leaves the beam.
struct Transmissions {
    double abs = 1;
    double abs_inc = 1;
    double all = 1;
};

struct LayerResult {
    NeutronResult neutron; // at the layer's thickness, free atoms
    std::optional<NcrystalNeutron> ncrystal; // NCrystal's, for a layer with a card
    // The layer's part of what the stack takes out of the beam, as its part
    // of −ln T (the sum of Σ t): the shares add up to 1.
    double share_of_loss = 0;
};

struct StackResult {
    Transmissions transmission; // the product of the layers'
    std::vector<LayerResult> layers; // in the stack's order
};

// Each layer at the wavelength, and the stack's product. A layer with a card
// transmits as NCrystal says (its "absorption and incoherent" is all but its
// Bragg scattering); a layer whose neutron values are unavailable counts as
// transmitting 1, and its unavailable diagnostic stays in its result.
StackResult stack_at(std::span<const Layer> layers, double wavelength_A);

// Only the stack's three transmissions, for a curve's points.
Transmissions stack_transmissions(std::span<const Layer> layers, double wavelength_A);

} // namespace material
