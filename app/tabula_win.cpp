/*
 * Turns pointer, keyboard and screen reader events on the table into status text or an element
 * sheet. Hovering and keyboard focus both pass through hover_text and show_hover_name, while a
 * click and a press both end in show_element_sheet. One sheet window and its context are shared,
 * so opening a sheet replaces the previous one.
 */
#include "app/tabula_win.h"

#include "app/table_menu.h"
#include "app/tabula.h"
#include "base/trim.h"
#include "data/element_record.h"
#include "data/tabula_mod.h"
#include "sheet/sheet_text.h"
#include "table/cell_geometry.h"

using namespace toolkit;

WindowHandle sheet_window = WindowHandle::none;
DrawingContext sheet_context;

namespace {

float px = 0;
float py = 0;
// Blank-padded to 128 characters, and a longer text is cut there; show_hover_name removes the
// padding.
FixedText<128> hover_text;

} // namespace

void mouse_handler(int event, int x, int y, WindowHandle window)
{
    if (event != LEFT_CLICK_EVENT && event != POINTER_MOVED_EVENT)
        return;
    POINT_TO_PORTION(window, x, y, px, py);
    if (event == LEFT_CLICK_EVENT) {
        if (std::optional<int> z = element_at(px, py))
            show_element_sheet(*z);
        return;
    }
    // Every move over a cell sets the name again, even the same name; a
    // coloured view adds the element's value.
    const std::optional<int> z = element_at(px, py);
    // Also called with none over a gap, so the menu forgets the cell just left, although the
    // status bar keeps its last text.
    point_at_element(z);
    if (z) {
        if (shown_view == TableView::plain)
            hover_text = tabula_mod::name(*z).trimmed();
        else
            hover_text = status_text_of(*z);
        show_hover_name(hover_text.view(), static_cast<int>(hover_text.size()));
    }
}

void show_hover_name(AnsiView text, int length)
{
    // A negative length counts as 0 and one past the end takes the whole text. A four-letter name
    // arrives from hover_text with length 128 and leaves as 4 characters.
    text = text.substr(0, static_cast<std::size_t>(std::max(0, length))).trimmed();
    SET_STATUS_FIELD(status_fields[2], {.text = text});
    UPDATE_STATUS_BAR(status_fields);
}

void focus_element(int index, WindowHandle)
{
    // Items 0 to 102 stand for elements 1 to 103; any other index is ignored.
    if (index >= 0 && index < 103) {
        hover_text = status_text_of(index + 1);
        show_hover_name(hover_text.view(), static_cast<int>(hover_text.size()));
    }
}

void press_element(int index, WindowHandle)
{
    if (index >= 0 && index < 103)
        show_element_sheet(index + 1);
}

void show_element_sheet(int z)
{
    if (WINDOW_EXISTS(sheet_window))
        DESTROY_WINDOW(sheet_window);
    sheet_window = CREATE_SECONDARY_WINDOW("", 0.2f, 0.46f, 0.6f, 0.5f);
    // Its title stays empty; screen readers name it after the element.
    const ElementRecord e = element_record(z);
    SET_ACCESSIBLE_NAME(sheet_window, AnsiText(e.symbol) + " " + e.name + AnsiView::from_bytes(" \x97 element sheet"));
    START_AUTOPAINT(sheet_window, sheet_context);
    const std::vector<AnsiText> lines = element_sheet_lines(e);
    // Line 2, the symbol and name, in red; black again from line 4 on.
    WRITE_TEXT(sheet_context, lines[0]);
    WRITE_TEXT(sheet_context, lines[1], 255);
    WRITE_TEXT(sheet_context, lines[2]);
    NEW_PEN(sheet_context, 0);
    WRITE_TEXT(sheet_context, lines[3], 0);
    for (std::size_t i = 4; i < lines.size(); ++i)
        WRITE_TEXT(sheet_context, lines[i]);
    END_AUTOPAINT(sheet_context);
}
