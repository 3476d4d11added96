/*
 * Copies one slot of the element store into a record and decides which values count as given.
 */
#include "data/element_record.h"

#include "data/tabula_mod.h"

ElementRecord element_record(int slot)
{
    using namespace tabula_mod;
    ElementRecord r {
        .z = slot,
        .symbol = symbol(slot).trimmed(),
        .name = name(slot).trimmed(),
        .config = config(slot).view(),
        .weight = weight(slot),
        .density = density(slot),
        .b_coh = b_coh(slot),
        .sigma_inc = sigma_inc(slot),
        .sigma_abs = sigma_abs(slot),
        .density_given = density.given(slot),
        .config_given = config.given(slot),
        .neutrons_given = b_coh.given(slot),
    };
    // The X-ray arrays stop at 103, so reading slot 201 would be fatal. Slots 104 to 200 pass the
    // reads above and stop here.
    if (slot != DEUTERIUM_SLOT) {
        r.mu_cu = mu_cu(slot);
        r.mu_mo = mu_mo(slot);
        r.sigma_cu = sigma_cu(slot);
        r.sigma_mo = sigma_mo(slot);
    }
    return r;
}

std::string symbol_utf8(int slot)
{
    return to_utf8(tabula_mod::symbol(slot).trimmed());
}

// Compares with zero by != because a coherent scattering length can be negative, as hydrogen's is.
bool neutron_values_given(const ElementRecord& r)
{
    return r.neutrons_given && (r.b_coh != 0 || r.sigma_inc != 0 || r.sigma_abs != 0);
}

// At and Fr are written as 0, so the flag alone would pass them.
bool density_given(const ElementRecord& r)
{
    return r.density_given && r.density > 0;
}

bool density_in_grams_per_litre(int z)
{
    switch (z) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 10:
    case 17:
    case 18:
    case 36:
    case 54:
    case 86:
        return true;
    default:
        return false;
    }
}
