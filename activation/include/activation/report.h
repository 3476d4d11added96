#pragma once

// An activation written out: a sheet for reading (each product's activity at
// each rest time in Bq with µCi beside it, the total, the time to the
// limit, the notes and the model's limits), one JSON object, and CSV.

#include "activation/activation.h"

#include <string>

namespace activation {

// "n,γ", "n,α", "n,p fast", "n,γ on Co-60m" (a second capture), "decay of
// Mo-99" (production through a parent).
std::string reaction_text(const Reaction& r);

// A duration in the unit that reads best: "0 s", "45 s", "10.5 min", "2.05 h",
// "15 d", "5.27 y" (six significant digits at most).
std::string duration_text(double seconds);

// An activity for reading: "3.7 × 10⁴ Bq (1 µCi)".
std::string activity_text(double bq);

std::string activation_sheet(const Activation& a);

// The keys: formula, mass_g, flux_n_per_cm2_s, cd_ratio, fast_ratio, time_s,
// rest_s, limit_bq, products (each with target, product, flags, reaction,
// reaction_text, fast, parent, half_life_h, half_life, target_atoms,
// activity_bq at each rest time), total_bq, time_to_limit_s, notes,
// warnings and limits. Ends with a newline.
std::string activation_json(const Activation& a);

// A header row, then one row per product and a total row: target, product,
// reaction, half-life (h), then the activity in Bq at each rest time.
std::string activation_csv(const Activation& a);

} // namespace activation
