/*
 * Turns element data into what a coloured view needs: a value per element, a colour bar with
 * ticks, and the words for titles, status field and legend. A constant table gives each view its
 * name, unit and scale; the numbers come from the element record or, for mu, from the X-ray module
 * at the caller's energy. colour_bar scans the values of the whole table to fix the bar's ends,
 * and bar_position and bar_colour then read that finished bar. Nothing is cached here, so each
 * colour_bar call repeats the scan and a caller colouring many cells does well to build one bar
 * and reuse it.
 */
#include "table/views.h"

#include "base/number_text.h"
#include "data/element_record.h"
#include "sheet/cross_section.h"
#include "xray/element_xray.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int first_z = 1;
constexpr int last_z = 103;

// view_info indexes this by the enumerator's number, so the rows must stay in the order of
// TableView; a view added to one needs its row at the same place in the other.
constexpr std::array<ViewInfo, 10> infos {{
    {"plain", "", "", ViewScale::none},
    {"b_coh", "Coherent scattering length", "10^-12 cm", ViewScale::diverging},
    {"sigma_coh", "Coherent scattering cross-section", "barns", ViewScale::logarithmic},
    {"sigma_inc", "Incoherent scattering cross-section", "barns", ViewScale::logarithmic},
    {"sigma_abs", "Absorption cross-section at 2200 m/s", "barns", ViewScale::logarithmic},
    {"mu_cu", "Mass attenuation coefficient, Cu K-alpha", AnsiView::from_bytes("cm\xB2/g"), ViewScale::logarithmic},
    {"mu_mo", "Mass attenuation coefficient, Mo K-alpha", AnsiView::from_bytes("cm\xB2/g"), ViewScale::logarithmic},
    {"density", "Density", AnsiView::from_bytes("g/cm\xB3"), ViewScale::linear},
    {"weight", "Atomic weight", "g/mol", ViewScale::linear},
    {"mu", "Mass attenuation coefficient", AnsiView::from_bytes("cm\xB2/g"), ViewScale::logarithmic},
}};

// Folds only A to Z, whatever the locale. The sizes are compared first because std::equal is given
// no end for b and would read past a shorter one.
bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Stays in 32 bits so that view_value_text can print the shortest decimal of the stored number;
// view_value widens it afterwards. The mu view yields nothing here, as its value is computed and
// not stored.
std::optional<float> stored_value(TableView view, int z)
{
    const ElementRecord e = element_record(z);
    const bool neutrons = neutron_values_given(e);
    auto positive = [](float v) { return v > 0 ? std::optional<float>(v) : std::nullopt; };
    // Tests the element and not the number, so a 0 from the neutron table remains a value, whereas
    // positive drops zeros and negatives.
    auto neutron = [&](float v) { return neutrons ? std::optional<float>(v) : std::nullopt; };
    switch (view) {
    case TableView::plain:
        return std::nullopt;
    case TableView::b_coh:
        return neutron(e.b_coh);
    case TableView::sigma_coh:
        return neutron(coherent_cross_section(e.b_coh));
    case TableView::sigma_inc:
        return neutron(e.sigma_inc);
    case TableView::sigma_abs:
        return neutron(e.sigma_abs);
    case TableView::mu_cu:
        return positive(e.mu_cu);
    case TableView::mu_mo:
        return positive(e.mu_mo);
    case TableView::density:
        if (!density_given(e))
            return std::nullopt;
        // The float divisor keeps the quotient in single precision: 0.0899 g/L becomes the 32-bit
        // value shown as 0.0000899 g/cm3.
        return density_in_grams_per_litre(z) ? e.density / 1000.0f : e.density;
    case TableView::weight:
        return e.weight;
    case TableView::mu:
        break;
    }
    return std::nullopt;
}

// "20", "8.0478": an energy as a title writes it.
std::string energy_text(double keV)
{
    return base::significant(keV, 6);
}

// The quantity as a title and the legend's words name it.
AnsiText quantity_of(TableView view, double keV)
{
    AnsiText quantity(view_info(view).quantity);
    if (view == TableView::mu)
        quantity = quantity + " at " + AnsiView::ascii(energy_text(keV)) + " keV";
    return quantity;
}

// A "nice" step for ticks on a linear scale: 1, 2 or 5 times a power of ten,
// the one nearest to a fifth of the span (in ratio).
double nice_step(double span)
{
    // Needs a span above 0, since its logarithm is taken. A span of 260 gives rough 52 and decade
    // 10; of 10, 20, 50 and 100 the nearest in ratio is 50. The factor 10 is there for a rough
    // step such as 90, which lies closer to 100 than to 50.
    const double rough = span / 5;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    double best = decade;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (std::fabs(std::log(m * decade / rough)) < std::fabs(std::log(best / rough)))
            best = m * decade;
    return best;
}

std::string linear_label(double v)
{
    return base::significant(v, 6);
}

// Decades from 0.01 to 1000 as plain numbers, the others as 1e-4, 1e5: no
// label is longer than four characters.
std::string decade_label(int exponent)
{
    static constexpr std::array<const char*, 6> plain {"0.01", "0.1", "1", "10", "100", "1000"};
    if (exponent >= -2 && exponent <= 3)
        return plain[static_cast<std::size_t>(exponent + 2)];
    return "1e" + std::to_string(exponent);
}

// Past six decades, every other decade is labelled, the even ones.
constexpr int most_labelled_decades = 6;

} // namespace

const ViewInfo& view_info(TableView view)
{
    return infos[static_cast<std::size_t>(view)];
}

AnsiText view_title(TableView view, double keV)
{
    const ViewInfo& info = view_info(view);
    // The plain row has an empty quantity and unit, which would otherwise come out as empty
    // parentheses.
    if (view == TableView::plain)
        return AnsiView("Plain table");
    return quantity_of(view, keV) + " (" + info.unit + ")";
}

std::optional<TableView> view_from_name(std::string_view name)
{
    for (TableView view : all_table_views)
        if (equal_ignoring_case(name, view_info(view).name))
            return view;
    // all_table_views leaves mu out, so it has to be tried separately, as view_names also appends
    // it by hand.
    if (equal_ignoring_case(name, view_info(TableView::mu).name))
        return TableView::mu;
    return std::nullopt;
}

std::string view_names()
{
    std::string names;
    for (TableView view : all_table_views)
        names += (names.empty() ? "" : ", ") + std::string(view_info(view).name);
    return names + ", " + std::string(view_info(TableView::mu).name);
}

std::optional<double> view_value(TableView view, int z, double keV)
{
    if (view == TableView::mu)
        return xray::mu_over_rho_cm2_per_g(z, keV);
    if (std::optional<float> v = stored_value(view, z))
        return static_cast<double>(*v);
    return std::nullopt;
}

ColourBar colour_bar(TableView view, double keV)
{
    ColourBar bar;
    bar.scale = view_info(view).scale;
    bar.map = bar.scale == ViewScale::diverging ? colours::ColourMap::diverging : colours::ColourMap::sequential;
    if (bar.scale == ViewScale::none)
        return bar;

    double largest = -std::numeric_limits<double>::infinity();
    double smallest_positive = std::numeric_limits<double>::infinity();
    double largest_magnitude = 0;
    bool zero = false;
    for (int z = first_z; z <= last_z; ++z) {
        std::optional<double> v = view_value(view, z, keV);
        if (!v)
            continue;
        largest = std::max(largest, *v);
        largest_magnitude = std::max(largest_magnitude, std::fabs(*v));
        if (*v > 0)
            smallest_positive = std::min(smallest_positive, *v);
        zero = zero || *v == 0;
    }

    // The ends are whole decades around the values: 0.5 to 49700 gives low -1 and high 5, a bar
    // from 0.1 to 100000 with seven ticks, all labelled because the span is just six decades.
    if (bar.scale == ViewScale::logarithmic) {
        int low = static_cast<int>(std::floor(std::log10(smallest_positive)));
        int high = static_cast<int>(std::ceil(std::log10(largest)));
        // A smallest value on a whole decade would share the low end's
        // colour with the zeros; one decade more keeps them apart.
        if (zero && std::pow(10.0, low) >= smallest_positive)
            --low;
        // When every value is the same power of ten, floor and ceil agree; one more decade keeps
        // the divisions by high - low here and in bar_position from being by zero.
        high = std::max(high, low + 1);
        bar.low = std::pow(10.0, low);
        bar.high = std::pow(10.0, high);
        bar.zero_swatch = zero;
        const bool every_decade = high - low <= most_labelled_decades;
        for (int e = low; e <= high; ++e) {
            bool labelled = every_decade || e % 2 == 0;
            bar.ticks.push_back({std::pow(10.0, e),
                static_cast<double>(e - low) / (high - low),
                labelled ? decade_label(e) : std::string()});
        }
        return bar;
    }

    if (bar.scale == ViewScale::diverging) {
        // The fallback of 1, here and on the linear scale, keeps the span above 0 for nice_step
        // when there is no value or only zeros.
        bar.high = largest_magnitude > 0 ? largest_magnitude : 1;
        bar.low = -bar.high;
    } else {
        bar.low = 0;
        bar.high = largest > 0 ? largest : 1;
    }
    const double step = nice_step(bar.high - bar.low);
    // Ticks are whole multiples of the step, so rounding errors do not add up and 0 is hit
    // exactly. Ends of ±1.69 give a step of 0.5 and k from -3 to 3, hence ticks from -1.5 to 1.5.
    // The bar's ends must be set before this loop, as bar_position reads them.
    for (long long k = static_cast<long long>(std::ceil(bar.low / step)); static_cast<double>(k) * step <= bar.high;
         ++k) {
        const double value = static_cast<double>(k) * step;
        bar.ticks.push_back({value, bar_position(bar, value), linear_label(value)});
    }
    return bar;
}

// On a logarithmic bar from 0.1 to 100000, the value 100 lies at (2 + 1) / (5 + 1) = 0.5.
double bar_position(const ColourBar& bar, double value)
{
    double p = 0;
    if (bar.scale == ViewScale::logarithmic)
        p = value > 0 ? (std::log10(value) - std::log10(bar.low)) / (std::log10(bar.high) - std::log10(bar.low)) : 0;
    else if (bar.high > bar.low)
        p = (value - bar.low) / (bar.high - bar.low);
    // Written as a negation so that NaN, which fails every comparison, also lands at the start.
    if (!(p > 0))
        return 0;
    return std::min(p, 1.0);
}

int bar_colour(const ColourBar& bar, double value)
{
    return colours::colour_at(bar.map, bar_position(bar, value));
}

AnsiText view_value_text(TableView view, int z, double keV)
{
    if (view == TableView::plain)
        return {};
    const ViewInfo& info = view_info(view);
    std::optional<float> v = stored_value(view, z);
    // Narrowed to float so that a computed coefficient prints in the same short form as the stored
    // values.
    if (view == TableView::mu)
        if (const auto mu = view_value(view, z, keV))
            v = static_cast<float>(*mu);
    if (v)
        return AnsiText(AnsiView::ascii(info.name)) + " = " + AnsiView::ascii(base::plain_decimal(*v)) + " "
            + info.unit;
    return AnsiText(AnsiView::ascii(info.name)) + ": no data";
}

AnsiText view_status_text(TableView view, int z, double keV)
{
    const ElementRecord e = element_record(z);
    if (view == TableView::plain)
        return e.name;
    return AnsiText(e.name) + "   " + view_value_text(view, z, keV);
}

AnsiText legend_text(TableView view, double keV)
{
    if (view == TableView::plain)
        return {};
    const ViewInfo& info = view_info(view);
    const ColourBar bar = colour_bar(view, keV);
    std::string low, high;
    // Takes the outermost labelled ticks, which may lie inside the bar's ends: a bar from 1e-3 to
    // 1e5 labels only even decades and so reads "from 0.01 to 1e4".
    for (const BarTick& tick : bar.ticks)
        if (!tick.label.empty()) {
            if (low.empty())
                low = tick.label;
            high = tick.label;
        }
    AnsiText text
        = quantity_of(view, keV) + " (" + info.unit + ") from " + AnsiView::ascii(low) + " to " + AnsiView::ascii(high);
    switch (bar.scale) {
    case ViewScale::linear:
        text += ", linear scale";
        break;
    case ViewScale::logarithmic:
        text += ", logarithmic scale";
        if (bar.zero_swatch)
            text += ", 0 in a swatch of its own";
        break;
    case ViewScale::diverging:
        text += ", blue below 0, white at 0, red above";
        break;
    case ViewScale::none:
        break;
    }
    return text + "; hatched cells: no data";
}
