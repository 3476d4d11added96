#pragma once

// The activation of a sample: any formula the calculator reads (isotopes,
// enriched samples, mixtures, hydrates, solutions), made into target
// isotopes by the material engine's composition and the natural
// abundances, each isotope's reactions (reactions.h) worked out by the
// model of activity.h. The one entry that the command line and the windows
// call.

#include "activation/activity.h"
#include "activation/reactions.h"
#include "activation/settings.h"
#include "input/diagnostic.h"
#include "input/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace activation {

struct Product {
    int z = 0; // the target
    int a = 0;
    std::string target; // "Co-59"
    const Reaction* reaction = nullptr;
    double target_atoms = 0;
    Decay decay;
    std::vector<double> bq; // at each rest time of the settings
};

struct Activation {
    std::string formula;
    Settings settings;
    // By target (Z, then A), each target's in the table's order.
    std::vector<Product> products;
    std::vector<double> total_bq; // at each rest time
    // From the end of the irradiation until the total stays at or below the
    // limit; 0 when it is below from the start.
    double time_to_limit_s = 0;
    // What the estimate lacks or leaves out, one line each: an element without
    // a natural composition, isotopes the table has no reaction for, fast
    // reactions without a fast ratio, the table's own slips where they apply.
    std::vector<std::string> notes;
    // How the formula was read, where it could be misread (formula.h).
    std::vector<material::Diagnostic> warnings;
};

// What the model leaves out, one sentence each, for every report.
std::span<const std::string_view> model_limits();

// Reads the formula and works out its activation under the settings, which
// must have been read by read_setting (or be the defaults). Errors are the
// formula's, with their column. Reads the filled element store.
material::Result<Activation> activate(std::string_view formula, const Settings& settings);

} // namespace activation
