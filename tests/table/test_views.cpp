// The coloured views of the table, without a display: what each cell holds,
// how the colours follow the values, the legibility of the symbols, where
// the legend goes, and the status text of a hovered element.

#include "data/element_record.h"
#include "data/fill_units.h"
#include "data/tabula_mod.h"
#include "sheet/cross_section.h"
#include "table/cell_geometry.h"
#include "table/colours.h"
#include "table/table_drawing.h"
#include "table/views.h"
#include "xray/element_xray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace toolkit;

namespace {

constexpr float eps = 1e-5f;

// What a coloured view recorded, taken apart by what each command is for.
struct ViewParts {
    std::map<int, FillRect> cell_fill; // by Z
    std::map<int, HatchRect> cell_hatch; // by Z
    // The text colour in force when the symbol was drawn, or -1 if none had been set.
    std::map<int, int> symbol_colour; // by Z
    std::vector<PaintCommand> legend; // between the cells' fills and the table's font
    // Whatever follows the symbol of element 103; in a coloured view this should be the table's 48
    // lines.
    std::vector<PaintCommand> after_symbols;
    // Collected rather than asserted, because gtest's ASSERT macros work only in functions that
    // return void. A test compares this with an empty vector and so prints what went wrong.
    std::vector<std::string> order_problems;
};

// Compared exactly: a fill counts as a cell's only if it has the very floats of cell_rect. One
// that is a bit off would be taken for the start of the legend.
bool same_rect(float x, float y, float w, float h, const PortionRect& r)
{
    return x == r.x && y == r.y && w == r.width && h == r.height;
}

// No value means that the rectangle is not a cell's, which is how take_apart notices that the
// cells are over.
std::optional<int> cell_of(float x, float y, float w, float h)
{
    for (int z = 1; z <= 103; ++z)
        if (same_rect(x, y, w, h, cell_rect(z)))
            return z;
    return std::nullopt;
}

// One index runs through the list once: over the cells, then the legend up to the table's font,
// then the symbols, and what is left is kept whole. A command out of place therefore ends its
// section early and shows up in the next one or as an order problem.
ViewParts take_apart(const PaintList& list)
{
    ViewParts parts;
    std::size_t i = 0;
    // The cells' fills, each hatch right after its cell's fill.
    for (; i < list.size(); ++i) {
        if (const auto* f = std::get_if<FillRect>(&list[i])) {
            std::optional<int> z = cell_of(f->x, f->y, f->width, f->height);
            if (!z)
                break;
            // The map is sorted by Z, so rbegin is the highest cell filled so far. Fills have to
            // come in rising Z: a second fill of 5, or a fill of 3 after 5, is reported.
            if (parts.cell_fill.count(*z) || (!parts.cell_fill.empty() && parts.cell_fill.rbegin()->first > *z))
                parts.order_problems.push_back("fill of " + std::to_string(*z) + " out of order");
            parts.cell_fill[*z] = *f;
        } else if (const auto* h = std::get_if<HatchRect>(&list[i])) {
            std::optional<int> z = cell_of(h->x, h->y, h->width, h->height);
            if (!z)
                break;
            // With the fills in rising order the highest Z is also the latest, so a hatch has to
            // belong to it.
            if (parts.cell_fill.empty() || parts.cell_fill.rbegin()->first != *z)
                parts.order_problems.push_back("hatch of " + std::to_string(*z) + " not after its fill");
            parts.cell_hatch[*z] = *h;
        } else {
            break;
        }
    }
    // The legend runs up to the table's font.
    const SelectFont table_font {table_face, table_points, 700};
    for (; i < list.size(); ++i) {
        // Face, size and weight all have to match, so the legend may select a font of its own as
        // long as it differs in one of them.
        if (const auto* font = std::get_if<SelectFont>(&list[i]); font && *font == table_font)
            break;
        parts.legend.push_back(list[i]);
    }
    if (i == list.size()) {
        parts.order_problems.push_back("no table font");
        return parts;
    }
    ++i;
    int colour = -1;
    // z moves on only when a symbol has been read, while i moves with each command. A colour
    // therefore holds for the symbols after it until the next one, and need not be repeated for
    // each.
    for (int z = 1; z <= 103 && i < list.size(); ++i) {
        if (const auto* c = std::get_if<TextColour>(&list[i])) {
            colour = c->rgb;
            continue;
        }
        const auto* text = std::get_if<TextAt>(&list[i]);
        PortionPoint at = symbol_anchor(z);
        // The position is compared exactly with symbol_anchor. After the first mismatch the rest
        // cannot be matched to elements, so the function returns what it has.
        if (!text || text->x != at.x || text->y != at.y || text->text != tabula_mod::symbol(z).trimmed()) {
            parts.order_problems.push_back("symbol " + std::to_string(z) + " missing");
            return parts;
        }
        parts.symbol_colour[z] = colour;
        ++z;
    }
    parts.after_symbols.assign(list.begin() + static_cast<std::ptrdiff_t>(i), list.end());
    return parts;
}

PaintList recorded(TableView view)
{
    DrawingContext context;
    context.recording = true;
    draw_table(context, view);
    return std::move(context.list);
}

// Leaves the view argument out, so that comparing with recorded(TableView::plain) shows the
// default call and the plain view to be the same.
PaintList plain_table()
{
    DrawingContext context;
    context.recording = true;
    draw_table(context);
    return std::move(context.list);
}

// The Z without a value in each view, listed from the tables' own notes.
std::set<int> range(int from, int to)
{
    // Both ends are included; range(97, 103) holds seven elements.
    std::set<int> s;
    for (int z = from; z <= to; ++z)
        s.insert(z);
    return s;
}

// Written out by hand rather than asked of view_value, which is what it checks. If a table gains
// or loses a value, the set has to be changed with it.
std::set<int> expected_without_data(TableView view)
{
    std::set<int> neutrons = range(97, 103);
    neutrons.insert({84, 85, 86, 87, 89});
    switch (view) {
    case TableView::plain:
        // The plain view has no quantity, so no element has a value in it.
        return range(1, 103);
    case TableView::b_coh:
    case TableView::sigma_coh:
    case TableView::sigma_inc:
    case TableView::sigma_abs:
        return neutrons;
    case TableView::mu_cu:
    case TableView::mu_mo:
    case TableView::mu:
        return range(99, 103);
    case TableView::density: {
        std::set<int> d = range(97, 103);
        d.insert({85, 87});
        return d;
    }
    case TableView::weight:
        return {};
    }
    return {};
}

// Where along a map a colour lies: the position of the nearest of a fine
// sampling of the map, in Oklab distance.
double position_on_map(colours::ColourMap map, int colour)
{
    constexpr int samples = 2000;
    // Sampled once for both maps and kept, as the tests ask for the position of every cell and
    // every slice of the legend's bar.
    static const auto sampled = [] {
        std::map<colours::ColourMap, std::vector<colours::Oklab>> s;
        for (colours::ColourMap m : {colours::ColourMap::sequential, colours::ColourMap::diverging})
            for (int k = 0; k <= samples; ++k)
                s[m].push_back(colours::to_oklab(colours::colour_at(m, static_cast<double>(k) / samples)));
        return s;
    }();
    const colours::Oklab c = colours::to_oklab(colour);
    const std::vector<colours::Oklab>& along = sampled.at(map);
    double best = 0, best_distance = 1e9;
    for (std::size_t k = 0; k < along.size(); ++k) {
        double d = std::hypot(c.l - along[k].l, c.a - along[k].a, c.b - along[k].b);
        // The search goes from the low end up and takes strictly nearer samples only, so of two
        // equally near the lower position wins. Samples are 1 / 2000 = 0.0005 apart; the callers'
        // tolerance of 0.003 is six of them.
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<double>(k) / samples;
        }
    }
    return best;
}

// The box a text takes at the default picture size (614 by 320 pixels), from
// generous widths for the table's serif face: digits half an em, capitals
// 0.72, blanks a quarter, everything else 0.45.
constexpr int default_width = 614;
constexpr int default_height = 320;

struct Box {
    float left, top, right, bottom;
};

// The text's x and y are taken as its top left corner. At 12 points an em is 12 * 96 / 72 = 16
// pixels, so "100" is 1.5 em or 24 pixels wide, 24 / 614 = 0.039 of the picture, and 1.15 * 16 /
// 320 = 0.0575 of it high.
Box text_box(const TextAt& t, int points)
{
    const double em = points * 96.0 / 72.0;
    double width = 0;
    for (char c : t.text.bytes())
        width += (c >= '0' && c <= '9') ? 0.5 : (c >= 'A' && c <= 'Z') ? 0.72 : c == ' ' ? 0.25 : 0.45;
    return {t.x,
        t.y,
        t.x + static_cast<float>(width * em / default_width),
        t.y + static_cast<float>(1.15 * em / default_height)};
}

// Boxes that share an edge, or lie over each other by less than eps, do not overlap; neighbours
// that touch are allowed.
bool overlap(const Box& a, const Box& b)
{
    return a.left < b.right - eps && b.left < a.right - eps && a.top < b.bottom - eps && b.top < a.bottom - eps;
}

// Whether a vertical tick runs through a text's box.
bool crosses(const Box& text, const Box& tick)
{
    return text.left < tick.left - eps && tick.left < text.right - eps && text.top < tick.bottom - eps
        && tick.top < text.bottom - eps;
}

// Without a tolerance, unlike overlap: a box may touch the outer edge but not pass it by a single
// bit.
bool inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top
        && inner.bottom <= outer.bottom;
}

Box box_of(const PortionRect& r)
{
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// Prepares the store and the origin once and records nothing itself; each test draws the views it
// needs.
class Views : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fill_element_store();
        set_table_origin();
    }
};

// Leaves out the plain view, which comes first.
const std::vector<TableView> coloured_views(all_table_views.begin() + 1, all_table_views.end());

} // namespace

TEST_F(Views, PlainViewIsTheTableAsItHasAlwaysBeenDrawn)
{
    EXPECT_EQ(recorded(TableView::plain), plain_table());
}

TEST_F(Views, NamesInTheirOrderAndChosenInAnyCase)
{
    EXPECT_EQ(view_names(), "plain, b_coh, sigma_coh, sigma_inc, sigma_abs, mu_cu, mu_mo, density, weight, mu");
    for (std::size_t i = 0; i < all_table_views.size(); ++i) {
        // A view's number has to be its index in all_table_views, so a new view goes to the same
        // place in both.
        EXPECT_EQ(static_cast<std::size_t>(all_table_views[i]), i);
        EXPECT_EQ(view_from_name(view_info(all_table_views[i]).name), all_table_views[i]);
    }
    EXPECT_EQ(view_from_name("SIGMA_Abs"), TableView::sigma_abs);
    EXPECT_EQ(view_from_name("MU"), TableView::mu);
    // Only letter case is forgiven: a beginning such as "sigma", a trailing blank or another
    // separator finds no view.
    for (const char* bad : {"", "sigma", "sigma_abs ", "b-coh", "mu_", "mu_ag"})
        EXPECT_EQ(view_from_name(bad), std::nullopt) << bad;
}

// The mu view is xraylib's μ/ρ at the energy asked for, its legend names
// that energy, and an edge shows as the jump it is: just above iron's K
// edge iron absorbs far more than cobalt, whose edge is still above.
TEST_F(Views, TheMuViewIsXraylibsAtTheEnergyItsLegendNames)
{
    // Compared exactly, since the view has to hand on the library's number unchanged. Element 98
    // is the last with a value and 99, below, the first without.
    for (int z : {1, 8, 26, 82, 98}) {
        SCOPED_TRACE(z);
        EXPECT_EQ(view_value(TableView::mu, z, 20.0), xray::mu_over_rho_cm2_per_g(z, 20.0));
    }
    EXPECT_FALSE(view_value(TableView::mu, 99, 20.0).has_value());
    EXPECT_EQ(view_title(TableView::mu, 20.0).bytes(), "Mass attenuation coefficient at 20 keV (cm\xB2/g)");
    EXPECT_NE(legend_text(TableView::mu, 20.0).bytes().find("at 20 keV"), std::string::npos);
    DrawingContext context;
    context.recording = true;
    draw_table(context, TableView::mu, 20.0);
    bool titled = false;
    for (const PaintCommand& command : context.list)
        if (const auto* text = std::get_if<toolkit::TextAt>(&command))
            titled = titled || text->text == view_title(TableView::mu, 20.0);
    EXPECT_TRUE(titled);

    // Iron's K edge is near 7.11 keV and cobalt's near 7.71. At 7.2 keV only iron is above its
    // edge, and at 7.0 neither is, so the order of the two turns round in between.
    const double iron_above = *view_value(TableView::mu, 26, 7.2), cobalt_above = *view_value(TableView::mu, 27, 7.2);
    const double iron_below = *view_value(TableView::mu, 26, 7.0), cobalt_below = *view_value(TableView::mu, 27, 7.0);
    EXPECT_GT(iron_above, 4 * cobalt_above);
    EXPECT_LT(iron_below, cobalt_below);
    // The jump has to be visible as well: the two lie more than a tenth of the bar apart.
    EXPECT_GT(bar_position(colour_bar(TableView::mu, 7.2), iron_above),
        bar_position(colour_bar(TableView::mu, 7.2), cobalt_above) + 0.1);
}

// The titles the menu offers are the legends' headings: each names its unit,
// and no two are alike, so that a menu of them tells the views apart.
TEST_F(Views, TitlesAreTheLegendsHeadingsEachWithItsUnit)
{
    EXPECT_EQ(view_title(TableView::plain).bytes(), "Plain table");
    EXPECT_EQ(view_title(TableView::sigma_abs).bytes(), "Absorption cross-section at 2200 m/s (barns)");
    EXPECT_EQ(view_title(TableView::mu_cu).bytes(), "Mass attenuation coefficient, Cu K-alpha (cm\xB2/g)");
    std::set<std::string> seen;
    for (TableView view : coloured_views) {
        SCOPED_TRACE(view_info(view).name);
        const std::string title = view_title(view).bytes();
        EXPECT_TRUE(title.ends_with(" (" + std::string(view_info(view).unit.bytes()) + ")")) << title;
        // insert reports false for a title that is in the set already, so two views with the same
        // title fail here.
        EXPECT_TRUE(seen.insert(title).second) << title;
        const PaintList list = recorded(view);
        EXPECT_TRUE(std::any_of(list.begin(),
            list.end(),
            [&](const PaintCommand& c) {
                const auto* text = std::get_if<TextAt>(&c);
                return text && text->text.bytes() == title;
            }))
            << "the legend is not headed " << title;
    }
}

TEST_F(Views, EachColouredViewFillsEveryCellBeforeItsSymbolAndKeepsTheLines)
{
    const PaintList plain = plain_table();
    // The plain list ends with its 48 lines; a coloured view has to end with the very same
    // commands, with nothing between them and the last symbol.
    const PaintList plain_lines(plain.end() - 48, plain.end());
    for (TableView view : coloured_views) {
        SCOPED_TRACE(view_info(view).name);
        ViewParts parts = take_apart(recorded(view));
        EXPECT_EQ(parts.order_problems, std::vector<std::string> {});
        EXPECT_EQ(parts.cell_fill.size(), 103u);
        EXPECT_EQ(parts.symbol_colour.size(), 103u);
        EXPECT_EQ(parts.after_symbols, plain_lines);
        EXPECT_FALSE(parts.legend.empty());
        // No colour is set before the legend's texts: they keep the window's.
        for (const PaintCommand& c : parts.legend)
            EXPECT_FALSE(std::holds_alternative<TextColour>(c) || std::holds_alternative<PenColour>(c));
    }
}

TEST_F(Views, NoDataExactlyWhereTheStoreHasNoValue)
{
    // Checked twice over: view_value has to lack a value for exactly the expected elements, and
    // the drawing has to hatch exactly those cells.
    for (TableView view : all_table_views) {
        SCOPED_TRACE(view_info(view).name);
        const std::set<int> want = expected_without_data(view);
        std::set<int> without;
        for (int z = 1; z <= 103; ++z)
            if (!view_value(view, z))
                without.insert(z);
        EXPECT_EQ(without, want);
        if (view == TableView::plain)
            continue;
        ViewParts parts = take_apart(recorded(view));
        std::set<int> hatched;
        for (const auto& [z, hatch] : parts.cell_hatch) {
            hatched.insert(z);
            EXPECT_EQ(hatch.rgb, no_data_hatch);
            // A cell without data needs both: the grey fill and the hatch over it.
            EXPECT_EQ(parts.cell_fill[z].rgb, no_data_fill);
        }
        EXPECT_EQ(hatched, want);
        // Never grey for a value: the grey of "no data" is not on the maps.
        for (const auto& [z, fill] : parts.cell_fill)
            if (!want.count(z)) {
                EXPECT_NE(fill.rgb, no_data_fill) << z;
            }
    }
    // The zeros the neutron table gives are values.
    for (int z : {2, 8, 51, 54, 58, 64, 77, 88, 90, 94, 96})
        EXPECT_EQ(view_value(TableView::sigma_inc, z), 0.0) << z;
}

TEST_F(Views, ValuesInTheViewsUnits)
{
    // The store holds floats and the comparison is exact, so the expected numbers are floats
    // widened to double: 0.198f widened is not the double 0.198. Whole numbers such as 49700 are
    // exact in both and need no cast.
    struct Case {
        TableView view;
        int z;
        double want;
    } cases[] = {
        {TableView::b_coh, 1, static_cast<double>(-0.3739f)},
        {TableView::sigma_coh, 26, static_cast<double>(coherent_cross_section(0.945f))},
        {TableView::sigma_abs, 64, 49700},
        {TableView::sigma_abs, 8, static_cast<double>(0.00019f)},
        {TableView::mu_cu, 27, 321},
        {TableView::mu_mo, 3, static_cast<double>(0.198f)},
        {TableView::density, 26, static_cast<double>(7.86f)},
        {TableView::density, 1, static_cast<double>(0.0899f / 1000.0f)}, // stored as 0.0899 g/L
        {TableView::density, 86, static_cast<double>(9.91f / 1000.0f)},
        {TableView::weight, 103, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << view_info(c.view).name << " of " << c.z);
        EXPECT_EQ(view_value(c.view, c.z), c.want);
    }
    // The cross-section is 4 pi b squared. With b in 10^-12 cm its square is in 10^-24 cm², which
    // is one barn, so no factor is needed: 4 * pi * 0.945 * 0.945 is about 11.22 barns.
    EXPECT_NEAR(*view_value(TableView::sigma_coh, 26), 4 * M_PI * 0.945 * 0.945, 1e-5);
}

// Sorted by value, the cells' colours lie in order along the map: the
// position of each drawn colour on the map never goes back.
TEST_F(Views, ColoursFollowTheOrderOfTheValues)
{
    for (TableView view : coloured_views) {
        SCOPED_TRACE(view_info(view).name);
        const ColourBar bar = colour_bar(view);
        ViewParts parts = take_apart(recorded(view));
        std::vector<std::pair<double, double>> value_and_position;
        for (int z = 1; z <= 103; ++z)
            if (std::optional<double> v = view_value(view, z))
                value_and_position.emplace_back(*v, position_on_map(bar.map, parts.cell_fill[z].rgb));
        // Sorts by value first and by position among equal values, so elements that share a value
        // cannot appear to go back.
        std::sort(value_and_position.begin(), value_and_position.end());
        // The positions are read back from rounded colours, so a step back of up to 0.003 is let
        // through.
        for (std::size_t i = 1; i < value_and_position.size(); ++i)
            EXPECT_GE(value_and_position[i].second, value_and_position[i - 1].second - 0.003)
                << value_and_position[i - 1].first << " then " << value_and_position[i].first;
        // The values reach across the bar, none beyond its ends (zeros on a
        // logarithmic scale have their own swatch).
        auto lowest = std::find_if(value_and_position.begin(), value_and_position.end(), [&](auto vp) {
            return bar.scale != ViewScale::logarithmic || vp.first > 0;
        });
        ASSERT_NE(lowest, value_and_position.end());
        EXPECT_LE(bar.low, lowest->first);
        EXPECT_GE(bar.high, value_and_position.back().first);
        // For sigma_inc the bar runs from 0.0001 to 100: the smallest value, 0.0008, is below
        // 0.001, and the largest, 80.26, is above 10, so neither end has a decade to spare.
        if (bar.scale == ViewScale::logarithmic) {
            // Whole decades, and no more of them than the values need.
            EXPECT_LT(lowest->first, bar.low * 10);
            EXPECT_GT(value_and_position.back().first, bar.high / 10);
        } else {
            // On the other scales the bar ends at the greatest value itself, whose colour is
            // therefore the map's last.
            EXPECT_NEAR(value_and_position.back().second, 1.0, 0.01);
        }
        // The bar's slices, left to right, run along the map in the same order.
        std::vector<std::pair<float, double>> slices;
        for (const PaintCommand& c : parts.legend)
            if (const auto* f = std::get_if<FillRect>(&c); f && f->rgb != no_data_fill)
                slices.emplace_back(f->x, position_on_map(bar.map, f->rgb));
        // Sorted by x, so the order in which the slices were drawn does not matter.
        std::sort(slices.begin(), slices.end());
        ASSERT_GE(slices.size(), 50u);
        for (std::size_t i = 1; i < slices.size(); ++i)
            EXPECT_GE(slices[i].second, slices[i - 1].second - 0.003) << "slice at " << slices[i].first;
        if (bar.scale == ViewScale::diverging) {
            // Zero is white in the middle; the sign reads as hue.
            EXPECT_EQ(bar.low, -bar.high);
            // Values close to zero are not asked for a side: with b_coh's end of 1.69 those up to
            // 0.0845 either way are passed over, as their colours are nearly white.
            for (auto [value, position] : value_and_position)
                if (std::fabs(value) > 0.05 * bar.high) {
                    EXPECT_EQ(position > 0.5, value > 0) << value;
                }
        }
    }
}

TEST_F(Views, ColourBarsTickWholeDecadesOrRoundSteps)
{
    struct Case {
        TableView view;
        double low, high;
        bool zero_swatch;
    } cases[] = {
        {TableView::b_coh, -static_cast<double>(1.69f), static_cast<double>(1.69f), false},
        {TableView::sigma_coh, 0.01, 100, false},
        {TableView::sigma_inc, 1e-4, 100, true}, // smallest above 0: F, 0.0008; largest H, 80.26
        {TableView::sigma_abs, 1e-4, 1e5, false}, // O 0.00019 to Gd 49700
        {TableView::mu_cu, 0.1, 1000, false},
        {TableView::mu_mo, 0.1, 1000, false},
        {TableView::density, 0, static_cast<double>(22.5f), false},
        {TableView::weight, 0, 260, false},
    };
    // The cases fix the bars' ends, so a change of the element data that alters a greatest value
    // or crosses a decade has to be followed here.
    for (const Case& c : cases) {
        SCOPED_TRACE(view_info(c.view).name);
        const ColourBar bar = colour_bar(c.view);
        EXPECT_DOUBLE_EQ(bar.low, c.low);
        EXPECT_DOUBLE_EQ(bar.high, c.high);
        EXPECT_EQ(bar.zero_swatch, c.zero_swatch);
        ASSERT_GE(bar.ticks.size(), 3u);
        int labelled = 0;
        for (std::size_t i = 0; i < bar.ticks.size(); ++i) {
            // Positions have to rise strictly and agree with bar_position, which also places the
            // values; otherwise the ticks would mark other places than the colours do. A tick may
            // go without a label.
            const BarTick& t = bar.ticks[i];
            SCOPED_TRACE(t.label);
            EXPECT_NEAR(t.position, bar_position(bar, t.value), 1e-12);
            EXPECT_GE(t.position, 0.0);
            EXPECT_LE(t.position, 1.0);
            if (i > 0) {
                EXPECT_GT(t.position, bar.ticks[i - 1].position);
            }
            if (!t.label.empty()) {
                ++labelled;
                EXPECT_LE(t.label.size(), 4u);
                // A label has to read back as its tick's value, so it may be short but not
                // rounded.
                EXPECT_DOUBLE_EQ(std::strtod(t.label.c_str(), nullptr), t.value);
            }
            if (bar.scale == ViewScale::logarithmic) {
                EXPECT_DOUBLE_EQ(std::log10(t.value), std::round(std::log10(t.value)));
            }
        }
        EXPECT_GE(labelled, 3);
        if (bar.scale == ViewScale::logarithmic) {
            // Every decade has a tick, from one end to the other.
            EXPECT_EQ(bar.ticks.front().position, 0.0);
            EXPECT_EQ(bar.ticks.back().position, 1.0);
            // One tick more than there are decades: from 1e-4 to 1e5 is nine decades and so ten
            // ticks. lround takes up the small error of the logarithm.
            EXPECT_EQ(bar.ticks.size(), static_cast<std::size_t>(std::lround(std::log10(c.high / c.low))) + 1);
        }
    }
    // Zeros on a logarithmic scale sit at its low end, below every value.
    const ColourBar inc = colour_bar(TableView::sigma_inc);
    // Zero has no logarithm, so it is given the low end. The smallest value above it, 0.0008, is
    // about 0.9 of a decade up from 0.0001 and must not fall on the same place.
    EXPECT_EQ(bar_position(inc, 0), 0.0);
    EXPECT_GT(bar_position(inc, 0.0008), 0.0);
}

TEST_F(Views, MapsRiseInLightnessAtEvenSteps)
{
    using colours::ColourMap;
    std::vector<colours::Oklab> seq, div;
    // 101 colours from each map, so a step below is a hundredth of the map, and k = 50 is the
    // exact middle.
    for (int k = 0; k <= 100; ++k) {
        seq.push_back(colours::to_oklab(colours::colour_at(ColourMap::sequential, k / 100.0)));
        div.push_back(colours::to_oklab(colours::colour_at(ColourMap::diverging, k / 100.0)));
    }
    double smallest_step = 1, largest_step = 0;
    for (int k = 1; k <= 100; ++k) {
        EXPECT_GT(seq[k].l, seq[k - 1].l) << k;
        // The diverging map gets lighter up to the middle and darker after it; the sequential one
        // gets lighter all the way.
        if (k <= 50)
            EXPECT_GT(div[k].l, div[k - 1].l) << k;
        else
            EXPECT_LT(div[k].l, div[k - 1].l) << k;
        // The distance in Oklab, taken for the sequential map alone.
        double step = std::hypot(seq[k].l - seq[k - 1].l, seq[k].a - seq[k - 1].a, seq[k].b - seq[k - 1].b);
        smallest_step = std::min(smallest_step, step);
        largest_step = std::max(largest_step, step);
    }
    // Roughly uniform: no step looks more than twice as big as another.
    EXPECT_LT(largest_step / smallest_step, 2.0);
    // The diverging map: blue below, near white in the middle, red above.
    EXPECT_LT(div[0].b, -0.05);
    // In Oklab a grows towards red and b falls towards blue. The length of the two together is the
    // strength of the colour, so it has to be almost 0 in the middle.
    EXPECT_GT(div[100].a, 0.1);
    EXPECT_GT(div[50].l, 0.95);
    EXPECT_LT(std::hypot(div[50].a, div[50].b), 0.01);
    // Out of range positions stay at the ends.
    EXPECT_EQ(colours::colour_at(ColourMap::sequential, -1), colours::colour_at(ColourMap::sequential, 0));
    EXPECT_EQ(colours::colour_at(ColourMap::sequential, 7), colours::colour_at(ColourMap::sequential, 1));
    // NaN fails every comparison, so an ordinary clamp to 0 and 1 would let it through; it has to
    // be treated as position 0.
    EXPECT_EQ(colours::colour_at(ColourMap::sequential, std::nan("")), colours::colour_at(ColourMap::sequential, 0));
}

TEST_F(Views, LuminanceAndContrastAsTheGuidelinesDefineThem)
{
    using namespace colours;
    // The contrast is the lighter luminance plus 0.05 over the darker plus 0.05: white on black
    // gives 1.05 / 0.05 = 21, and on pure red 1.05 / 0.2626 = 3.998.
    struct Case {
        int colour;
        double luminance;
        double contrast_with_white;
    } cases[] = {
        {black, 0, 21},
        {white, 1, 1},
        {rgb(255, 0, 0), 0.2126, 3.998},
        {rgb(0, 255, 0), 0.7152, 1.372},
        {rgb(0, 0, 255), 0.0722, 8.592},
        {rgb(0x77, 0x77, 0x77), 0.1845, 4.478}, // just too light for text on white
        {rgb(0x76, 0x76, 0x76), 0.1812, 4.542}, // just dark enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        EXPECT_NEAR(relative_luminance(c.colour), c.luminance, 5e-4);
        EXPECT_NEAR(contrast_ratio(c.colour, white), c.contrast_with_white, 5e-3);
        // Which of the two colours is the text makes no difference, as the lighter one is put on
        // top of the fraction.
        EXPECT_DOUBLE_EQ(contrast_ratio(white, c.colour), contrast_ratio(c.colour, white));
        EXPECT_DOUBLE_EQ(contrast_ratio(c.colour, c.colour), 1.0);
    }
    EXPECT_EQ(text_colour_on(rgb(0x44, 0x01, 0x54)), white);
    EXPECT_EQ(text_colour_on(rgb(0xfd, 0xe7, 0x25)), black);
    // Over a pattern, the worse of the two colours decides.
    EXPECT_EQ(text_colour_on(white, black), text_colour_on(black, white));
}

TEST_F(Views, EverySymbolContrastsWithItsCellAtLeastFourAndAHalfToOne)
{
    for (TableView view : coloured_views) {
        SCOPED_TRACE(view_info(view).name);
        ViewParts parts = take_apart(recorded(view));
        for (int z = 1; z <= 103; ++z) {
            SCOPED_TRACE(z);
            const int text = parts.symbol_colour[z];
            // Also catches a symbol drawn before any colour was set, whose colour is still -1.
            ASSERT_TRUE(text == colours::black || text == colours::white);
            const int other = text == colours::black ? colours::white : colours::black;
            // A hatched cell shows two colours behind its symbol, and the symbol has to stand out
            // from both.
            std::vector<int> under {parts.cell_fill[z].rgb};
            if (parts.cell_hatch.count(z))
                under.push_back(parts.cell_hatch[z].rgb);
            for (int colour : under) {
                EXPECT_GE(colours::contrast_ratio(text, colour), 4.5);
                // On a single colour the contrasts with black and with white multiply to 21, so
                // the better of them is at least 4.58 and 4.5 can be reached on any fill. A pair
                // of colours has no such guarantee, so a change to the fill or the hatch of "no
                // data" has to be checked here.
                if (under.size() == 1) {
                    EXPECT_GE(colours::contrast_ratio(text, colour), colours::contrast_ratio(other, colour));
                }
            }
        }
    }
}

TEST_F(Views, LegendFillsTheEmptyAreaAboveTheTransitionMetals)
{
    // The area's edges are the edges of the cells around it.
    const Box area = box_of(legend_area());
    EXPECT_NEAR(area.left, box_of(cell_rect(4)).right, eps); // Be
    EXPECT_NEAR(area.right, box_of(cell_rect(5)).left, eps); // B
    EXPECT_NEAR(area.top, box_of(cell_rect(1)).top, eps); // H
    EXPECT_NEAR(area.bottom, box_of(cell_rect(21)).top, eps); // Sc, below it
    EXPECT_NEAR(area.bottom, box_of(cell_rect(12)).bottom, eps); // Mg
    for (int z = 1; z <= 103; ++z)
        EXPECT_FALSE(overlap(area, box_of(cell_rect(z)))) << z;

    for (TableView view : coloured_views) {
        SCOPED_TRACE(view_info(view).name);
        ViewParts parts = take_apart(recorded(view));
        std::vector<Box> rects, texts, ticks;
        // The size last selected, used for the texts that follow; the legend has to select its
        // font before its first text, or that text's box would have no size.
        int points = 0;
        for (const PaintCommand& c : parts.legend) {
            if (const auto* font = std::get_if<SelectFont>(&c)) {
                points = font->points;
            } else if (const auto* text = std::get_if<TextAt>(&c)) {
                texts.push_back(text_box(*text, points));
            } else if (const auto* line = std::get_if<Line>(&c)) {
                ticks.push_back({std::min(line->x1, line->x2),
                    std::min(line->y1, line->y2),
                    std::max(line->x1, line->x2),
                    std::max(line->y1, line->y2)});
            } else {
                // A command without a width gives an empty rectangle at 0, 0. That lies outside
                // the legend's area, so an unexpected kind of command fails the inside check below
                // instead of passing unnoticed.
                PortionRect r = std::visit(
                    [](const auto& k) -> PortionRect {
                        if constexpr (requires { k.width; })
                            return {k.x, k.y, k.width, k.height};
                        else
                            return {};
                    },
                    c);
                rects.push_back(box_of(r));
            }
        }
        EXPECT_EQ(points, legend_points);
        ASSERT_GE(texts.size(), 4u); // the title, at least two tick labels, "no data"
        // The texts are measured by text_box's estimates, so this shows that the legend fits at
        // the default picture size, not at others.
        for (const auto* group : {&rects, &texts, &ticks})
            for (const Box& b : *group)
                EXPECT_TRUE(inside(b, area)) << b.left << " " << b.top << " " << b.right << " " << b.bottom;
        // No text runs into another, into a tick or into the bar and swatches.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            // Starts after i, so each pair is compared once and no text with itself.
            for (std::size_t k = i + 1; k < texts.size(); ++k)
                EXPECT_FALSE(overlap(texts[i], texts[k])) << k;
            for (const Box& b : rects)
                EXPECT_FALSE(overlap(texts[i], b));
            for (const Box& t : ticks)
                EXPECT_FALSE(crosses(texts[i], t)) << t.left;
        }
    }
}

TEST_F(Views, StatusTextNamesTheValueAndItsUnit)
{
    // Whole texts, down to the three blanks after the name. Small numbers are written out,
    // 0.0000899 and not 8.99e-05, and zero is shown as a value where a missing one reads "no
    // data".
    struct Case {
        TableView view;
        int z;
        const char* want;
    } cases[] = {
        {TableView::plain, 26, "Fer"},
        {TableView::sigma_abs, 64, "Gadolinium   sigma_abs = 49700 barns"},
        {TableView::b_coh, 1, "Hydrogene   b_coh = -0.3739 10^-12 cm"},
        {TableView::sigma_inc, 2, "Helium   sigma_inc = 0 barns"},
        {TableView::density, 1, "Hydrogene   density = 0.0000899 g/cm\xB3"},
        {TableView::mu_cu, 28, "Nickel   mu_cu = 48.8 cm\xB2/g"},
        {TableView::weight, 103, "(Lawrencium)   weight = 260 g/mol"},
        {TableView::b_coh, 84, "Polonium   b_coh: no data"},
        {TableView::sigma_abs, 100, "Fermium   sigma_abs: no data"},
        {TableView::mu_mo, 99, "Einsteinium   mu_mo: no data"},
        {TableView::density, 85, "Astate   density: no data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(view_status_text(c.view, c.z).bytes(), c.want);
    }
    // Everywhere: the name, the quantity, and a number that reads back as the value.
    for (TableView view : coloured_views) {
        for (int z = 1; z <= 103; ++z) {
            SCOPED_TRACE(testing::Message() << view_info(view).name << " of " << z);
            const std::string text = view_status_text(view, z).bytes();
            const std::string head
                = std::string(element_record(z).name.bytes()) + "   " + std::string(view_info(view).name);
            // rfind from position 0 can only match at the start, so this asks whether the text
            // begins with head.
            ASSERT_EQ(text.rfind(head, 0), 0u) << text;
            std::optional<double> v = view_value(view, z);
            if (!v) {
                EXPECT_EQ(text.substr(head.size()), ": no data");
                continue;
            }
            const std::string tail = " " + std::string(view_info(view).unit.bytes());
            ASSERT_EQ(text.substr(text.size() - tail.size()), tail);
            ASSERT_EQ(text.substr(head.size(), 3), " = ");
            // What is left between " = " and the unit. "Nickel   mu_cu = 48.8 cm²/g" has 27 bytes:
            // 14 of head, 3 of " = " and 6 of tail leave 4, which are "48.8".
            const std::string number = text.substr(head.size() + 3, text.size() - head.size() - 3 - tail.size());
            EXPECT_EQ(number.find_first_of("eE"), std::string::npos) << number;
            // Read back as a float, the precision the data is stored in: the text needs enough
            // digits to give the same float, not the same double.
            EXPECT_EQ(std::strtof(number.c_str(), nullptr), static_cast<float>(*v)) << number;
            EXPECT_LE(text.size(), 128u);
        }
    }
}

TEST_F(Views, ScreenReadersHearTheValueAsTheStatusBarShowsIt)
{
    // Element 84 has no neutron data, so the wording for a missing value is compared too.
    for (TableView view : all_table_views)
        for (int z : {1, 26, 64, 84, 103}) {
            SCOPED_TRACE(testing::Message() << view_info(view).name << " of " << z);
            // The status text without the name and its three blanks; for gadolinium in sigma_abs
            // it is "sigma_abs = 49700 barns".
            const std::string value = view_value_text(view, z).bytes();
            if (view == TableView::plain)
                EXPECT_EQ(value, "");
            else
                EXPECT_EQ(
                    view_status_text(view, z).bytes(), std::string(element_record(z).name.bytes()) + "   " + value);
        }
}

// The legend in words says what the drawn one says: the quantity, its unit,
// the bar's first and last labels, the scale, and what the hatch means.
TEST_F(Views, TheLegendInWordsSaysWhatTheDrawnLegendShows)
{
    EXPECT_EQ(legend_text(TableView::plain).bytes(), "");
    for (TableView view : coloured_views) {
        SCOPED_TRACE(view_info(view).name);
        const std::string text = legend_text(view).bytes();
        const ColourBar bar = colour_bar(view);
        std::vector<std::string> labels;
        // Ticks without a label are skipped, so the range in words runs between the labels a
        // reader of the drawn bar can see, which need not be the bar's ends.
        for (const BarTick& tick : bar.ticks)
            if (!tick.label.empty())
                labels.push_back(tick.label);
        ASSERT_GE(labels.size(), 2u);
        // Again a test for the beginning of the text; the comma after the last label makes sure
        // that the label is matched whole.
        EXPECT_EQ(
            text.rfind(std::string(view_info(view).quantity.bytes()) + " (" + std::string(view_info(view).unit.bytes())
                    + ") from " + labels.front() + " to " + labels.back() + ", ",
                0),
            0u)
            << text;
        // The words looked for by scale; a diverging bar is known by its mention of what lies
        // below 0.
        const char* scale = bar.scale == ViewScale::logarithmic ? "logarithmic scale"
            : bar.scale == ViewScale::diverging                 ? "below 0"
                                                                : "linear scale";
        EXPECT_NE(text.find(scale), std::string::npos) << text;
        // Has to hold both ways: the swatch is mentioned if the bar has one and left out if not.
        EXPECT_EQ(text.find("0 in a swatch") != std::string::npos, bar.zero_swatch) << text;
        EXPECT_TRUE(text.ends_with("; hatched cells: no data")) << text;
    }
}
