#pragma once

// Values of the built-in tables that look like transcription slips when
// checked against the other compilations. The tables keep them as given; the
// calculator warns where a result uses one. This is the one list of them.

#include "data/nuclide.h"

#include <span>
#include <string>
#include <string_view>

namespace material {

enum class StoreField { weight, density, b_coh, sigma_inc, sigma_abs, mu_cu, mu_mo, sigma_cu, sigma_mo };

struct DataNote {
    Nuclide nuclide;
    StoreField field;
    float stored; // the value the table gives
    std::string_view suggested; // what the other compilations point to
    std::string_view evidence;
};

std::span<const DataNote> data_notes();

// Whether the store still holds the noted value: once a table is corrected,
// its note falls silent by itself.
bool still_stored(const DataNote& note);

// One line: the element, the field, the stored and the suggested value and
// the evidence.
std::string describe(const DataNote& note);

} // namespace material
