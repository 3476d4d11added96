#include "app/table_menu.h"

#include "app/tabula.h"
#include "app/tabula_win.h"
#include "calculator/activation_window.h"
#include "calculator/calculator.h"
#include "calculator/isotope_table.h"
#include "data/tabula_mod.h"
#include "table/find_element.h"
#include "table/table_drawing.h"

using namespace toolkit;

TableView shown_view = TableView::plain;
double shown_energy_keV = MU_VIEW_DEFAULT_KEV;

namespace {

// The entries' ids: the views are their own index, the others follow.
constexpr int energy_view_id = 9;
constexpr int calculator_id = 20;
constexpr int picture_id = 21;
constexpr int find_id = 22;
constexpr int isotopes_id = 23;
constexpr int activation_id = 24;

// The element under the pointer, which the isotope table's entry is about;
// none over a gap.
std::optional<int> pointed;

// The element the last run of typing found, for the status field once the
// run ends.
std::optional<int> last_found;

std::vector<MenuItem> menu_items()
{
    // The entries say what the legends say; the short names are for --svg
    // and the status text.
    MenuItem colour_by {.text = AnsiView("Colour by")};
    for (std::size_t i = 0; i < all_table_views.size(); ++i) {
        const TableView view = all_table_views[i];
        colour_by.submenu.push_back({.text = view_title(view),
            .id = static_cast<int>(i),
            .keys = "Ctrl+" + std::to_string(i),
            .checked = view == shown_view});
    }
    // μ/ρ at an energy: the calculator's, read when the entry is chosen, so
    // the entry cannot name it in advance.
    colour_by.submenu.push_back(
        {.text = AnsiView::from_bytes("Mass attenuation coefficient at the calculator's X-ray energy (cm\xB2/g)"),
            .id = energy_view_id,
            .keys = "Ctrl+9",
            .checked = shown_view == TableView::mu});
    // "\x85" is the ellipsis in code page 1252.
    return {
        colour_by,
        {.text = AnsiView::from_bytes("Material calculator\x85"), .id = calculator_id, .keys = "Ctrl+M"},
        {.text = AnsiView::from_bytes("Isotopes of this element\x85"), .id = isotopes_id},
        {.text = AnsiView::from_bytes("Activation of this element\x85"), .id = activation_id},
        {.text = AnsiView::from_bytes("Save picture\x85"), .id = picture_id},
        {.text = AnsiView("Find element"), .id = find_id},
    };
}

void show_status(AnsiView text)
{
    show_hover_name(text, static_cast<int>(text.size()));
}

} // namespace

AnsiText status_text_of(int z)
{
    return view_status_text(shown_view, z, shown_energy_keV);
}

void choose_view(TableView view)
{
    shown_view = view;
    START_AUTOPAINT(main_window, main_context);
    draw_table(main_context, view, shown_energy_keV);
    END_AUTOPAINT(main_context);
    describe_table(main_window);
    SET_CONTEXT_MENU(main_window, menu_items(), table_menu_chosen);
}

void offer_table_menu()
{
    SET_CONTEXT_MENU(main_window, menu_items(), table_menu_chosen);
    CAPTURE_TYPE_AHEAD(main_window, element_typed);
}

void table_menu_chosen(int id, WindowHandle)
{
    if (id >= 0 && id < static_cast<int>(all_table_views.size())) {
        choose_view(all_table_views[static_cast<std::size_t>(id)]);
    } else if (id == energy_view_id) {
        shown_energy_keV = chosen_xray_energy().value_or(MU_VIEW_DEFAULT_KEV);
        choose_view(TableView::mu);
    } else if (id == calculator_id) {
        share_application_icon();
        open_material_calculator();
    } else if (id == picture_id) {
        const std::string_view name = view_info(shown_view).name;
        SAVE_PICTURE(main_window, AnsiText(AnsiView("tabula-")) + AnsiView::ascii(name) + ".svg");
    } else if (id == find_id) {
        show_status("Find: type a symbol or the start of a name");
    } else if (id == isotopes_id) {
        // The cell right-clicked, else the one found by typing.
        if (const std::optional<int> z = pointed ? pointed : last_found) {
            share_application_icon();
            open_isotope_table(*z);
        } else {
            show_status("Isotopes: right-click an element, or type its symbol first");
        }
    } else if (id == activation_id) {
        if (const std::optional<int> z = pointed ? pointed : last_found) {
            share_application_icon();
            open_activation_window(*z);
        } else {
            show_status("Activation: right-click an element, or type its symbol first");
        }
    }
}

void point_at_element(std::optional<int> z)
{
    pointed = z;
}

int element_typed(AnsiView typed, WindowHandle)
{
    if (typed.empty()) {
        show_status(last_found ? status_text_of(*last_found) : AnsiText(AnsiView(" ")));
        return -1;
    }
    last_found = find_element(typed);
    AnsiText text = AnsiText(AnsiView("Find: ")) + typed + "   ";
    if (last_found)
        text = text + tabula_mod::name(*last_found).trimmed() + " (" + tabula_mod::symbol(*last_found).trimmed() + ")";
    else
        text += "no element";
    show_status(text);
    return last_found ? *last_found - 1 : -1;
}
