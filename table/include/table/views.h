#pragma once

// The views of the table: the plain table, or every cell coloured by one
// scattering or mass quantity of its element, with a legend. What each view
// shows, the value of each element in it, the scale of its colour bar and
// the status text of a hovered element. Needs the filled element store.

#include "base/ansi_text.h"
#include "table/colours.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fixed views in the order they are offered (Ctrl+0 to Ctrl+8), then
// `mu`, μ/ρ at an energy the caller chooses, from xraylib: the view and
// picture functions below take that energy, which the other views ignore.
enum class TableView { plain, b_coh, sigma_coh, sigma_inc, sigma_abs, mu_cu, mu_mo, density, weight, mu };

// The energy of the mu view when none is chosen: Cu Kα1, in keV.
inline constexpr double MU_VIEW_DEFAULT_KEV = 8.0478;

inline constexpr std::array<TableView, 9> all_table_views {TableView::plain,
    TableView::b_coh,
    TableView::sigma_coh,
    TableView::sigma_inc,
    TableView::sigma_abs,
    TableView::mu_cu,
    TableView::mu_mo,
    TableView::density,
    TableView::weight};

enum class ViewScale {
    none, // the plain view colours nothing
    linear, // from 0 to the largest value
    logarithmic, // whole decades, from the one below the smallest value above 0 to the one above the largest
    diverging, // symmetric about 0, out to the largest magnitude on either side
};

struct ViewInfo {
    std::string_view name; // ASCII: as the view is chosen and as the status text names the quantity
    AnsiView quantity; // what the legend calls it
    AnsiView unit;
    ViewScale scale;
};

const ViewInfo& view_info(TableView view);

// The view's title, as its legend heads it and the menu offers it: the
// quantity and its unit, "Absorption cross-section at 2200 m/s (barns)";
// "Mass attenuation coefficient at 20 keV (cm²/g)" for the mu view at 20
// keV; "Plain table" for the plain view.
AnsiText view_title(TableView view, double keV = MU_VIEW_DEFAULT_KEV);

// The view a name chooses, in any letter case.
std::optional<TableView> view_from_name(std::string_view name);

// Every view's name, in order, mu last, separated by ", ".
std::string view_names();

// Element z's value in the view, in the view's unit: a 32-bit value of the
// store (the coherent cross-section 4π·b² as the sheet forms it, a gas's
// density in g/cm3 rather than the g/L the store holds) widened to double.
// Nothing where the store has no value, and for every element in the plain
// view. This is the one place that decides what "no data" means:
// - the neutron views: the elements the neutron table leaves out (Po, At,
//   Rn, Fr, Ac), and those after curium, for which it writes zeros that stand
//   for no data;
// - the X-ray views: the values not greater than zero, the table's mark of a
//   missing value (Es to Lw);
// - density: the elements no density is written for (after curium), and
//   the 0 written for At and Fr;
// - weight: every element has one;
// - mu: what xraylib gives at the energy, nothing beyond californium. An
//   element whose absorption edge lies just below the energy stands out from
//   its neighbours: the jump is the edge's, not smoothed.
// A 0 that the tables give as a value (the incoherent cross-section of He,
// O, Gd, ...) is a value.
std::optional<double> view_value(TableView view, int z, double keV = MU_VIEW_DEFAULT_KEV);

// A mark on the colour bar. Labelled ticks carry their text; the others are
// minor ticks between them.
struct BarTick {
    double value = 0;
    double position = 0; // 0 to 1 along the bar
    std::string label; // ASCII; empty for a minor tick
};

// How a view's values map onto its colour bar.
struct ColourBar {
    ViewScale scale = ViewScale::none;
    colours::ColourMap map = colours::ColourMap::sequential;
    double low = 0, high = 1; // the values at the bar's two ends
    // On a logarithmic scale, values of exactly 0 have no place on the bar:
    // they take the colour of its low end and the legend shows them in a
    // swatch of their own, labelled "0", left of the bar. (They are values,
    // never "no data".)
    bool zero_swatch = false;
    std::vector<BarTick> ticks;
};

// The bar of a view, from the values of all 103 elements.
ColourBar colour_bar(TableView view, double keV = MU_VIEW_DEFAULT_KEV);

// Where a value lies along the bar, 0 to 1, clamped to the ends: 0 for values
// not above 0 on a logarithmic scale.
double bar_position(const ColourBar& bar, double value);

// The colour of a value on the bar.
int bar_colour(const ColourBar& bar, double value);

// The cells without a value are light grey under a darker grey hatch.
inline constexpr int no_data_fill = colours::rgb(0xDC, 0xDC, 0xDC);
inline constexpr int no_data_hatch = colours::rgb(0x9A, 0x9A, 0x9A);

// What the status field shows for element z under the pointer: its name
// alone in the plain view, as it always has; in a coloured view the name,
// three blanks, and the view's quantity with its value and unit,
// "Gadolinium   sigma_abs = 49700 barns". The value is the shortest decimal
// that reads back as the 32-bit value, in fixed notation ("0.0000899"); an
// element without a value reads "Polonium   b_coh: no data".
AnsiText view_status_text(TableView view, int z, double keV = MU_VIEW_DEFAULT_KEV);

// The quantity part of the status text, "sigma_abs = 49700 barns" or
// "b_coh: no data"; empty in the plain view.
AnsiText view_value_text(TableView view, int z, double keV = MU_VIEW_DEFAULT_KEV);

// What the legend of a coloured view says, in words for screen readers:
// "sigma_abs (barns) from 0.1 to 100000, logarithmic scale; hatched cells:
// no data", with the bar's first and last labels. Empty in the plain view.
AnsiText legend_text(TableView view, double keV = MU_VIEW_DEFAULT_KEV);
