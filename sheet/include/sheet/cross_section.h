#pragma once

// The coherent scattering cross-section 4π·b² in barns for a scattering length
// b_coh in 10^-12 cm, as the sheet, the table's view of it and the table's
// export show it: formed in double from 4π as a 32-bit real, 12.566371, and
// rounded to float once, at the end.
float coherent_cross_section(float b_coh);
