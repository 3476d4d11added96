#pragma once

// Values of the built-in tables that look like transcription slips when
// checked against the other compilations. The tables keep them as given; the
// calculator warns where a result uses one. This is the one list of them.

#include "data/nuclide.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace material {

enum class StoreField { weight, density, b_coh, sigma_inc, sigma_abs, mu_cu, mu_mo, sigma_cu, sigma_mo };

struct DataNote {
    Nuclide nuclide;
    StoreField field;
    float stored; // the value the table gives
    std::string_view suggested; // what the other compilations point to
    std::string_view evidence;
    // Whether a result that uses the value says so: not where the slip moves
    // every printed result by less than 0.1 % (deuterium's weight moves
    // D2O's SLD by 0.017 %), which the documentation lists once instead.
    bool on_results = true;
};

std::span<const DataNote> data_notes();

// Whether the store still holds the noted value: once a table is corrected,
// its note falls silent by itself.
bool still_stored(const DataNote& note);

// One line: the element, the field, the stored and the suggested value and
// the evidence.
std::string describe(const DataNote& note);

// A value a result uses that differs by more than DIFFERENCE_NOTED from the
// other table of the same quantity: the store's b′, σ_inc or σ_abs against
// the isotope compilation's natural row, or for an element with a resonance
// table, that table's b′ and σ_abs at 1.798 Å (which the result uses)
// against the store's (which its sheet shows). Worked from the data once;
// none where a DataNote already speaks of that value. Also the elements
// without a natural composition whose stored neutron values are one
// isotope's (Pu: Pu-238's). One line each, for the nuclide.
inline constexpr double DIFFERENCE_NOTED = 0.02;

struct DataDifference {
    Nuclide nuclide;
    std::string text;
};

std::span<const DataDifference> data_differences();

} // namespace material
