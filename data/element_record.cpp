#include "data/element_record.h"

#include "data/tabula_mod.h"

ElementRecord element_record(int z)
{
    using namespace tabula_mod;
    return {
        .z = z,
        .symbol = symbol(z).trimmed(),
        .name = name(z).trimmed(),
        .config = config(z).view(),
        .weight = weight(z),
        .density = density(z),
        .b_coh = b_coh(z),
        .sigma_inc = sigma_inc(z),
        .sigma_abs = sigma_abs(z),
        .mu_cu = mu_cu(z),
        .mu_mo = mu_mo(z),
        .sigma_cu = sigma_cu(z),
        .sigma_mo = sigma_mo(z),
        .density_given = density.given(z),
        .config_given = config.given(z),
        .neutrons_given = b_coh.given(z),
    };
}

bool neutron_values_given(int slot)
{
    using namespace tabula_mod;
    if (!b_coh.given(slot))
        return false;
    return b_coh(slot) != 0 || sigma_inc(slot) != 0 || sigma_abs(slot) != 0;
}

bool density_given(int slot)
{
    return tabula_mod::density.given(slot) && tabula_mod::density(slot) > 0;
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

float coherent_cross_section(float b_coh)
{
    // 4π as a 32-bit real: the sheet has always multiplied by this value, not
    // by a more precise π.
    constexpr float four_pi = 12.566371f;
    return static_cast<float>(static_cast<double>(b_coh) * static_cast<double>(b_coh) * static_cast<double>(four_pi));
}
