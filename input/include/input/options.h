#pragma once

// The calculator's options, as the command line and the window fill them in
// from what a user writes; their ranges are input/option_ranges.h's.

#include "input/option_ranges.h"
#include "input/xray_energy.h"

#include <array>
#include <span>

#include <optional>
#include <string>
#include <string_view>

namespace material {

// Where the X-ray values come from (material/xray_source.h).
class XraySource;

// A layer as typed: its formula (with @density where it needs one) and its
// thickness.
struct LayerInput {
    std::string_view formula;
    double thickness_cm = 0;
    // Whether NCrystal's model, where it is asked for, may match the formula
    // to a card: not for a material whose card would be another form of it
    // (a fused-silica cell is no α-quartz).
    bool card_may_match = true;
};

// The model of slow neutrons asked for beside the free-atom one
// (material/ncrystal_model.h).
enum class NeutronModel { free_atom, ncrystal };

struct Options {
    // A measured density in g/cm3; it wins over every other.
    std::optional<double> density;
    // Whether that density was typed with its unit ("0.1786 g/L"): a plain
    // number near a gas's density in g/L is warned about as g/L for g/cm3.
    bool density_unit_given = false;
    double thickness_cm = 0.1;
    double wavelength_A = THERMAL_WAVELENGTH;
    // The SLD (10^-6 Å^-2) for which the D2O fraction of an H2O/D2O mixture
    // is sought, instead of the sample's own.
    std::optional<double> match_sld;
    double h2o_density = H2O_DENSITY;
    double d2o_density = D2O_DENSITY;
    // The share of the exchangeable H (Hx) that takes the solvent's H/D
    // ratio, and the share of the fixed H replaced by D (contrast_variation.h).
    double exchange = 1;
    double deuteration = 0;
    // The step of the contrast table, in % D2O; without the table (a batch's
    // rows show none) the contrast variation is its match alone.
    double d2o_step_percent = 10;
    bool contrast_table = true;
    // Whether the result carries its warnings about the data and the model.
    // A batch's rows show none, and the notes on the stored data would
    // otherwise be worded anew for every line that holds one of their
    // elements. How the formula was read (a hydrate's dot, "SI" as S and I,
    // a solute's assumed volume) is carried either way.
    bool warnings = true;
    // The solutes of the contrast variation's solvent, "150mM NaCl"
    // (solution.h); empty for the waters alone.
    std::string buffer;
    // The X-ray energies to report at, and the source of their values. The
    // command line and the window give Cu and Mo Kα first, then the energies
    // asked for (those without a key), which the sheet then shows alone.
    std::span<const XrayEnergy> xray_energies = STORE_XRAY_ENERGIES;
    // The engine's xraylib_source() when none is given.
    const XraySource* xray_source = nullptr;
    // Further slabs in the beam with the sample (its cell's walls, a can):
    // with any, the result has the stack's transmission.
    std::span<const LayerInput> layers;
    // Whether NCrystal's model is asked for beside the free-atom numbers, the
    // sample matched to a card by its composition (ncrystal_model.h), and the
    // temperature in K its card is set up at (the card's own without it).
    NeutronModel neutron_model = NeutronModel::free_atom;
    std::optional<double> temperature_k;
};

// The value an option holds, or nothing for an option that is not given.
std::optional<double> option_value(const Options& o, Field field);

// Sets the option of a field.
void set_option(Options& o, Field field, double value);

// The first option out of its range, in the order of OPTION_RANGES.
std::optional<Error> check_options(const Options& o);

} // namespace material
