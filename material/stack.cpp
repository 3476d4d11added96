/*
 * Follows a neutron beam through a stack of layers, whose transmission is the product of the
 * layers' own. A layer with an NCrystal card counts with the card's result, any other with its
 * sample's. stack_at also keeps each layer's result and its share of the loss, while
 * stack_transmissions returns the products alone; the two must choose and multiply alike to agree.
 */
#include "material/stack.h"

#include <cmath>

namespace material {

namespace {

Transmissions of(const NeutronResult& n)
{
    // The optionals are read only for an available result.
    if (n.unavailable)
        return {};
    return {*n.transmission_abs, *n.transmission_abs_inc, *n.transmission};
}

Transmissions of(const NcrystalNeutron& n)
{
    return {n.transmission_abs, n.transmission_abs_inc, n.transmission};
}

// −ln T of a slab, from its macroscopic cross-section, so that a layer whose
// transmission underflows to 0 still has its share.
double optical_depth(const LayerResult& r, double thickness_cm)
{
    if (r.ncrystal)
        return r.ncrystal->Sigma_total * thickness_cm;
    return r.neutron.unavailable ? 0 : *r.neutron.Sigma_total * thickness_cm;
}

} // namespace

StackResult stack_at(std::span<const Layer> layers, double wavelength_A)
{
    StackResult r;
    r.layers.reserve(layers.size());
    double depth = 0;
    for (const Layer& layer : layers) {
        LayerResult one;
        one.neutron = neutron_at(layer.sample, wavelength_A, layer.thickness_cm);
        if (layer.ncrystal)
            one.ncrystal = ncrystal_at(*layer.ncrystal, wavelength_A, layer.thickness_cm);
        const Transmissions t = one.ncrystal ? of(*one.ncrystal) : of(one.neutron);
        r.transmission.abs *= t.abs;
        r.transmission.abs_inc *= t.abs_inc;
        r.transmission.all *= t.all;
        depth += optical_depth(one, layer.thickness_cm);
        r.layers.push_back(std::move(one));
    }
    // A second pass, as the shares need the total. Depths add where transmissions multiply: 0.1
    // and 0.3 give shares of 0.25 and 0.75. A stack without loss gets 0 instead of 0 / 0.
    for (std::size_t i = 0; i < layers.size(); ++i)
        r.layers[i].share_of_loss = depth > 0 ? optical_depth(r.layers[i], layers[i].thickness_cm) / depth : 0;
    return r;
}

Transmissions stack_transmissions(std::span<const Layer> layers, double wavelength_A)
{
    Transmissions product;
    for (const Layer& layer : layers) {
        const Transmissions t = layer.ncrystal ? of(ncrystal_at(*layer.ncrystal, wavelength_A, layer.thickness_cm))
                                               : of(neutron_at(layer.sample, wavelength_A, layer.thickness_cm));
        product.abs *= t.abs;
        product.abs_inc *= t.abs_inc;
        product.all *= t.all;
    }
    return product;
}

} // namespace material
