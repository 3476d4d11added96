#include "sheet/cross_section.h"

float coherent_cross_section(float b_coh)
{
    // 4π as a 32-bit real: the sheet has always multiplied by this value, not
    // by a more precise π.
    constexpr float four_pi = 12.566371f;
    return static_cast<float>(static_cast<double>(b_coh) * static_cast<double>(b_coh) * static_cast<double>(four_pi));
}
