#include "table/table_drawing.h"

#include "data/tabula_mod.h"
#include "table/colours.h"
#include "table/views.h"
#include "table_grid.h"

#include <array>
#include <string>

using namespace toolkit;
using tabula_mod::col_pitch;
using tabula_mod::row_pitch;

namespace {

// Enough slices that a bar of a few hundred pixels shows no steps.
constexpr int bar_slices = 100;

// The legend's layout, in column and row pitches from the edges of its area,
// so that it scales with the window as the table does. Its texts keep their
// size, as the symbols do; the room left for them is what a 9-point text
// takes in a main window of the usual size (614 by 320 pixels).
//
//   Quantity (unit)
//   [0]  [============ colour bar ============]   [//] no data
//   0    |1e-4 ' |0.01 ' |1   ...   |1e4 '
//
// Ticks run down from the bar; a labelled one runs on beside its label, which
// begins just right of it, as on a ruler; the others (') stop short of the
// labels. The "0" swatch is there only for a logarithmic scale with values of
// 0.
struct LegendLayout {
    float left, right; // the margin's inner edges
    float title_y;
    float bar_left, bar_right, bar_top, bar_height;
    float label_y, label_gap;
    float major_tick_end, minor_tick_end;
    float swatch_width;
    float zero_x, no_data_x, no_data_label_y;
};

LegendLayout legend_layout(const ColourBar& bar)
{
    const PortionRect area = legend_area();
    LegendLayout l {};
    l.left = area.x + 0.2f * col_pitch;
    l.right = area.x + area.width - 0.2f * col_pitch;
    l.title_y = area.y + 0.4f * row_pitch;
    l.bar_top = area.y + 1.2f * row_pitch;
    l.bar_height = 0.6f * row_pitch;
    const float bar_bottom = l.bar_top + l.bar_height;
    // Minor ticks end above the labels, which may reach past them.
    l.minor_tick_end = bar_bottom + 0.15f * row_pitch;
    l.label_y = bar_bottom + 0.2f * row_pitch;
    l.label_gap = 0.08f * col_pitch;
    l.major_tick_end = bar_bottom + 0.6f * row_pitch;
    l.swatch_width = 0.5f * col_pitch;
    // The "no data" swatch with its label beside it closes the bar's row;
    // the last tick's label goes below the swatch.
    l.no_data_x = l.right - 1.85f * col_pitch;
    l.no_data_label_y = l.bar_top + 0.1f * row_pitch;
    l.bar_right = l.no_data_x - 0.5f * col_pitch;
    l.zero_x = l.left;
    l.bar_left = bar.zero_swatch ? l.zero_x + l.swatch_width + 0.3f * col_pitch : l.left;
    return l;
}

void draw_legend(DrawingContext& context, TableView view, double keV, const ColourBar& bar)
{
    const LegendLayout l = legend_layout(bar);
    NEW_FONT(context, table_face, legend_points, false);
    WRITE_TEXT(context, view_title(view, keV), TextPoint {l.left, l.title_y});

    // Each slice reaches over the next, which paints over the overlap, so
    // that no pixel column between two slices is left out by rounding.
    const float bar_width = l.bar_right - l.bar_left;
    auto slice_x = [&](int i) { return l.bar_left + bar_width * static_cast<float>(i) / bar_slices; };
    for (int i = 0; i < bar_slices; ++i) {
        const float x = slice_x(i);
        const float end = i + 1 < bar_slices ? slice_x(i + 2) : l.bar_right;
        FILL_RECT(context, {x, l.bar_top, end - x, l.bar_height}, colours::colour_at(bar.map, (i + 0.5) / bar_slices));
    }
    // The frame keeps the bar's white middle apart from a white background.
    FRAME_RECT(context, {l.bar_left, l.bar_top, bar_width, l.bar_height}, colours::black, 1);

    const float bar_bottom = l.bar_top + l.bar_height;
    for (const BarTick& tick : bar.ticks) {
        const float x = l.bar_left + bar_width * static_cast<float>(tick.position);
        const bool labelled = !tick.label.empty();
        const float end = labelled ? l.major_tick_end : l.minor_tick_end;
        DRAW_LINE(context, {.end_y = end, .start_x = x, .start_y = bar_bottom});
        if (labelled)
            WRITE_TEXT(context, AnsiView::ascii(tick.label), TextPoint {x + l.label_gap, l.label_y});
    }

    if (bar.zero_swatch) {
        FILL_RECT(context, {l.zero_x, l.bar_top, l.swatch_width, l.bar_height}, colours::colour_at(bar.map, 0));
        FRAME_RECT(context, {l.zero_x, l.bar_top, l.swatch_width, l.bar_height}, colours::black, 1);
        WRITE_TEXT(context, "0", TextPoint {l.zero_x, l.label_y});
    }

    FILL_RECT(context, {l.no_data_x, l.bar_top, l.swatch_width, l.bar_height}, no_data_fill);
    HATCH_RECT(context, {l.no_data_x, l.bar_top, l.swatch_width, l.bar_height}, no_data_hatch);
    FRAME_RECT(context, {l.no_data_x, l.bar_top, l.swatch_width, l.bar_height}, colours::black, 1);
    WRITE_TEXT(context, "no data", TextPoint {l.no_data_x + l.swatch_width + l.label_gap, l.no_data_label_y});
}

} // namespace

PortionRect legend_area()
{
    return {origin_x + 2 * col_pitch, origin_y, 10 * col_pitch, 3 * row_pitch};
}

void draw_table(DrawingContext& context, TableView view, double keV)
{
    if (view == TableView::plain) {
        draw_table(context);
        return;
    }
    const ColourBar bar = colour_bar(view, keV);
    std::array<int, 104> symbol_colour {};
    for (int z = 1; z <= 103; ++z) {
        const PortionRect cell = cell_rect(z);
        const RectSpec rect {cell.x, cell.y, cell.width, cell.height};
        if (std::optional<double> value = view_value(view, z, keV)) {
            const int fill = bar_colour(bar, *value);
            FILL_RECT(context, rect, fill);
            symbol_colour[z] = colours::text_colour_on(fill);
        } else {
            FILL_RECT(context, rect, no_data_fill);
            HATCH_RECT(context, rect, no_data_hatch);
            symbol_colour[z] = colours::text_colour_on(no_data_fill, no_data_hatch);
        }
    }
    draw_legend(context, view, keV, bar);
    NEW_FONT(context, table_face, table_points, true);
    for (int z = 1; z <= 103; ++z) {
        const PortionPoint at = symbol_anchor(z);
        WRITE_TEXT(context, tabula_mod::symbol(z).trimmed(), TextPoint {at.x, at.y}, symbol_colour[z]);
    }
    draw_grid(context);
}
