#pragma once

// One element's values as the store holds them, gathered in one record for
// the parts that show or compute from them (the sheet, the export), so that
// those read no global state of their own.

#include "base/ansi_text.h"

#include <string>

struct ElementRecord {
    int z = 0;
    AnsiView symbol; // trimmed
    AnsiView name; // trimmed
    AnsiView config; // the whole 32-character field, blanks included
    float weight = 0;
    float density = 0; // g/cm3, or g/L where density_in_grams_per_litre(z)
    float b_coh = 0;
    float sigma_inc = 0;
    float sigma_abs = 0;
    float mu_cu = 0;
    float mu_mo = 0;
    float sigma_cu = 0;
    float sigma_mo = 0;
    // Whether a table gives the entry: no table writes the density and the
    // configuration after curium, nor the neutron values of Po, At, Rn, Fr
    // and Ac. The X-ray tables mark their missing values themselves, with
    // numbers not greater than zero.
    bool density_given = false;
    bool config_given = false;
    bool neutrons_given = false;
};

// Whether the store gives a value, one rule each, for every reader of the
// store (the record above shows what the tables wrote; the calculator and
// the views compute only from values these call given):
// - neutron values, of an element or deuterium's slot: a table gives them,
//   and they are not all three zero (after curium the table writes three
//   zeros, which mean no data; no element has all three zero);
// - a density: a table gives one and it is greater than zero;
// - an X-ray value: greater than zero (the tables write -1 for Z 99 to 103).
bool neutron_values_given(const ElementRecord& record);
bool density_given(const ElementRecord& record);
constexpr bool xray_value_given(float value)
{
    return value > 0;
}

// The record of element z (1 to 103), or of deuterium's slot, from the filled
// store: the one reader of the store's values. The texts point into the
// store, which lives as long as the program. The X-ray tables end at 103, so
// deuterium's X-ray values read 0, not given. Any other slot is the store's
// fatal bounds error.
ElementRecord element_record(int slot);

// The symbol of an element's (or deuterium's) slot, trimmed, as it leaves
// the store for the calculator and the command line: in UTF-8.
std::string symbol_utf8(int slot);

// Whether element z's density is stored in grams per litre rather than
// g/cm3: so it is for the eleven elements that are gases at ordinary
// conditions (H, He, N, O, F, Ne, Cl, Ar, Kr, Xe, Rn).
bool density_in_grams_per_litre(int z);
