/*
 * Brings the program up and hands it to the event loop. Start-up fills the window, context and
 * status-field globals, paints the table, then registers the handlers that answer later events.
 * The window must exist before anything is drawn in it or attached to it, so the calls in the
 * start-up sequence can't be reordered freely.
 */
#include "app/tabula.h"

#include "app/table_menu.h"
#include "app/tabula_win.h"
#include "data/fill_units.h"
#include "data/tabula_mod.h"
#include "table/cell_geometry.h"
#include "table/table_drawing.h"

using namespace toolkit;

WindowHandle main_window = WindowHandle::none;
DrawingContext main_context;
std::array<StatusField, 3> status_fields;
CursorHandle main_cursor = CursorHandle::none;

void define_status_fields()
{
    SET_STATUS_FIELD(status_fields[0], {.kind = STATUS_DATE, .width = 0.15f});
    SET_STATUS_FIELD(status_fields[1], {.kind = STATUS_TIME, .width = 0.15f});
    SET_STATUS_FIELD(status_fields[2], {.kind = STATUS_TEXT, .width = 0.7f, .text = AnsiView(" ")});
}

void open_main_window()
{
    define_status_fields();
    main_cursor = LOAD_CURSOR(ARROW_CURSOR);
    main_window = CREATE_MAIN_WINDOW({
        .title = main_title,
        .status_fields = status_fields,
        .x = 0.2f,
        .y = 0.01f,
        .width = 0.6f,
        .height = 0.45f,
        .cursor = main_cursor,
        .close_handler = confirm_quit,
    });
}

int confirm_quit(WindowHandle window)
{
    // Other windows close without a question.
    if (window != main_window)
        return 1;
    // Only an explicit No keeps the window; whatever else the box returns counts as consent.
    if (MESSAGE_BOX(quit_question, "", MB_YESNO + MB_ICONQUESTION) == IDNO)
        return 0;
    return 1;
}

// Reads shown_view and shown_energy_keV at the moment of the call, so it has to run again whenever
// either changes, as choose_view does.
void describe_table(WindowHandle window)
{
    using namespace tabula_mod;
    std::vector<AccessibleItem> items;
    for (int z = 1; z <= 103; ++z) {
        PortionRect cell = cell_rect(z);
        AnsiText description = AnsiText(symbol(z).trimmed()) + ", atomic number " + AnsiView::ascii(std::to_string(z));
        if (const AnsiText value = view_value_text(shown_view, z, shown_energy_keV); !value.empty())
            description = description + "; " + value;
        // Items go in by ascending z, so item 0 is element 1; press_element and focus_element add
        // 1 to get back to z. Row and column are likewise passed counting from 0.
        items.push_back({
            .name = name(z).trimmed(),
            .description = description,
            .x = cell.x,
            .y = cell.y,
            .width = cell.width,
            .height = cell.height,
            .row = grid_row(z) - 1,
            .column = grid_col(z) - 1,
        });
    }
    DESCRIBE_ITEMS(
        window, table_name, legend_text(shown_view, shown_energy_keV), std::move(items), press_element, focus_element);
}

// The icon's pixels, made from its PNGs at build time.
extern const toolkit::IconImage tabula_icon[];
extern const int tabula_icon_count;

void start_tabula()
{
    set_table_origin();
    // Comes before the drawing and describe_table, which reads names and symbols from the store.
    fill_element_store();
    SET_APPLICATION_IDENTITY("tabula", desktop_id, std::span(tabula_icon, static_cast<std::size_t>(tabula_icon_count)));
    open_main_window();
    START_AUTOPAINT(main_window, main_context);
    draw_table(main_context);
    // The mask names the same two events that mouse_handler acts on; a further event needs a
    // change in both places.
    CAPTURE_MOUSE_EVENTS(main_window, mouse_handler, POINTER_MOVED_EVENT + LEFT_CLICK_EVENT);
    END_AUTOPAINT(main_context);
    describe_table(main_window);
    // Beyond the table as it first shows: views, find by typing, pictures
    // and the material calculator, all reached by choice.
    offer_table_menu();
}

int tabula_main()
{
    start_tabula();
    RUN_EVENT_LOOP();
    return 0;
}
