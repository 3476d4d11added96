// What a desktop user expects around the viewer, on the offscreen platform:
// Copy puts the sheet's text on the clipboard, and screen readers find the
// windows as frames, a table of one item per element and the sheet's text,
// line by line. None of it changes what is drawn.

#define QTEST_QPA_MOUSE_HANDLING

#include "app/table_menu.h"
#include "app/tabula.h"
#include "app/tabula_win.h"
#include "cli/sheet_cli.h"
#include "data/tabula_mod.h"
#include "gui_support.h"
#include "table/cell_geometry.h"
#include "table/views.h"
#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

using namespace toolkit;

namespace {

// Runs the real windows, sends them key presses and accessibility requests, and compares what they
// hold with the text the command-line sheet printer gives for the same element. The application is
// started once for the suite, so tests share its main window, its sheet window and the clipboard,
// and each first brings up the sheet, view or focus it needs. Drawn content is read from the
// recorded paint lists, not from pixels. Element items are numbered from 0 in the accessible
// table, one below the atomic number.
std::string sheet_printed_for(std::string_view element)
{
    std::ostringstream out, err;
    // The argument may be an atomic number or a symbol: callers pass both "26" and "Fe".
    std::string_view args[] = {element};
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(run_tabula_sheet(args, out, err), 0);
    return out.str();
}

// The table is the interface of the drawing area inside the main window, not of the window itself.
// Qt keeps ownership of it, so callers must not delete it.
QAccessibleInterface* table_interface()
{
    return QAccessible::queryAccessibleInterface(drawing_area_widget(main_window));
}

class Desktop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        start_tabula();
        // Waiting for exposure matters because showing a window is asynchronous, and the tests
        // rely on its being on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(main_window)));
    }
};

} // namespace

TEST_F(Desktop, CopyPutsTheSheetOnTheClipboardAsTabulaSheetPrintsIt)
{
    // The first and last elements of the table and one between. The check after the loop reads
    // what the last of them, 103, left on the clipboard.
    for (int z : {26, 1, 103}) {
        SCOPED_TRACE(z);
        show_element_sheet(z);
        QWidget* sheet = window_widget(sheet_window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        // Keys reach the drawing area, which stands in for the window's focus.
        ASSERT_EQ(sheet->focusProxy(), drawing_area_widget(sheet_window));
        // Without this, a Copy that did nothing could leave older text behind to be read as its
        // result.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(drawing_area_widget(sheet_window), Qt::Key_C, Qt::ControlModifier);
        QString copied = QGuiApplication::clipboard()->text();
        EXPECT_EQ(copied.toStdString(), sheet_printed_for(std::to_string(z)));
        EXPECT_FALSE(copied.contains(QStringLiteral(" \n"))); // no trailing blanks
        // The primary selection exists only on some platforms, so it is compared only where the
        // clipboard offers it.
        if (QGuiApplication::clipboard()->supportsSelection()) {
            EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), copied);
        }
    }
    // The degree sign is outside ASCII, so this also shows that the text keeps its encoding on the
    // way to the clipboard.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("vol.3 n\u00B03")));
}

TEST_F(Desktop, EverySheetWindowHoldsWhatTabulaSheetPrints)
{
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        show_element_sheet(z);
        // Here the text comes straight from the paint list, without keys or clipboard, so a
        // difference lies in the drawn sheet itself.
        EXPECT_EQ(text_of(*recorded_paint_list(sheet_window)), sheet_printed_for(std::to_string(z)));
    }
}

TEST_F(Desktop, CopyLeavesTheDrawingAsItWas)
{
    show_element_sheet(26);
    // Held by value: comparing through the pointer alone would set the list against itself after
    // the key press.
    PaintList before = *recorded_paint_list(sheet_window);
    QTest::keyClick(drawing_area_widget(sheet_window), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(*recorded_paint_list(sheet_window), before);
}

TEST_F(Desktop, ScreenReadersFindATableOfOneItemPerElement)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_widget(main_window));
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), to_utf8(main_title));
    QAccessibleInterface* table = table_interface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name).toStdString(), to_utf8(table_name));
    EXPECT_FALSE(table->state().focused);
    // Fatal on a mismatch, since the loop below asks for every child up to index 102.
    ASSERT_EQ(table->childCount(), 103);
    ASSERT_NE(table->tableInterface(), nullptr);
    // Nine rows of 18 columns give 162 places for 103 items, so 59 stay empty and cellAt has to
    // cope with them.
    EXPECT_EQ(table->tableInterface()->rowCount(), 9);
    EXPECT_EQ(table->tableInterface()->columnCount(), 18);
    QWidget* area = drawing_area_widget(main_window);
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        QAccessibleInterface* item = table->child(z - 1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), to_utf8(tabula_mod::name(z).trimmed()));
        // In the plain view the description is symbol and number alone, such as "Fe, atomic number
        // 26"; a coloured view adds a value after it.
        EXPECT_EQ(item->text(QAccessible::Description).toStdString(),
            to_utf8(tabula_mod::symbol(z).trimmed()) + ", atomic number " + std::to_string(z));
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(table->indexOfChild(item), z - 1);
        EXPECT_EQ(item->parent(), table);
        // Its place in the table is its row and column there, and that
        // place holds it.
        QAccessibleTableCellInterface* cell = item->tableCellInterface();
        ASSERT_NE(cell, nullptr);
        // The grid counts rows and columns from 1, the accessibility interface from 0.
        EXPECT_EQ(cell->rowIndex(), tabula_mod::grid_row(z) - 1);
        EXPECT_EQ(cell->columnIndex(), tabula_mod::grid_col(z) - 1);
        EXPECT_EQ(table->tableInterface()->cellAt(cell->rowIndex(), cell->columnIndex()), item);
        // The item's rectangle holds the point where a click opens its sheet,
        // and asking the table what lies there gives the item back.
        PortionPoint c = cell_centre(z);
        // cell_centre gives a position relative to the area's size, so it is turned into pixels
        // first and then into screen coordinates, which are what accessible rectangles and childAt
        // use.
        QPoint inside = area->mapToGlobal(
            QPoint(gui_support::pixel_at(c.x, area->width()), gui_support::pixel_at(c.y, area->height())));
        EXPECT_TRUE(item->rect().contains(inside));
        EXPECT_EQ(table->childAt(inside.x(), inside.y()), item);
    }
    EXPECT_EQ(table->tableInterface()->cellAt(0, 1), nullptr); // the gap between H and He
}

TEST_F(Desktop, TheStatusBarIsOneForScreenReaders)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_widget(main_window));
    QAccessibleInterface* bar = nullptr;
    // The bar is found by its role, so its place among the window's children does not matter.
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->role() == QAccessible::StatusBar)
            bar = window->child(i);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->childCount(), 3);
    // focus_element counts from 0, so 25 is iron, whose atomic number is 26. The third part of the
    // bar must then carry its name.
    focus_element(25, main_window);
    EXPECT_EQ(bar->child(2)->text(QAccessible::Name).toStdString(), to_utf8(tabula_mod::name(26).trimmed()));
}

TEST_F(Desktop, PressingAnItemOpensItsSheetNamedForItsElementAndReadAsText)
{
    QAccessibleInterface* fe = table_interface()->child(25);
    ASSERT_NE(fe->actionInterface(), nullptr);
    EXPECT_TRUE(fe->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press goes through the accessibility action, as a screen reader would send it, with no
    // mouse or key event.
    fe->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_widget(sheet_window));
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Fe Fer \u2014 element sheet"));
    // The name given to screen readers is separate from the title: the visible title bar stays
    // blank.
    EXPECT_TRUE(window_widget(sheet_window)->windowTitle().trimmed().isEmpty());
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(drawing_area_widget(sheet_window));
    ASSERT_NE(sheet, nullptr);
    // The editable-text role goes together with the read-only state below: the sheet can be read
    // and navigated like a text field but not changed.
    EXPECT_EQ(sheet->role(), QAccessible::EditableText);
    EXPECT_TRUE(sheet->state().readOnly);
    EXPECT_TRUE(sheet->state().multiLine);
    QAccessibleTextInterface* text = sheet->textInterface();
    ASSERT_NE(text, nullptr);
    // The same characters as the window shows and Copy copies, line by line.
    QString printed = QString::fromStdString(sheet_printed_for("Fe"));
    // The printed sheet ends with a newline that the accessible text does not have. Left in, it
    // would also make the split below give an empty 22nd line.
    printed.chop(1);
    EXPECT_EQ(text->text(0, text->characterCount()), printed);
    const QStringList lines = printed.split(u'\n');
    ASSERT_EQ(lines.size(), 21);
    int start = -1, end = -1;
    // Offset at which lines[3] starts: the lengths of the three lines before it, plus one for each
    // of their newlines.
    const int line_3 = static_cast<int>(lines[0].size() + 1 + lines[1].size() + 1 + lines[2].size() + 1);
    const int offset = line_3 + 12;
    // The text returned for a line includes its newline, which chopped(1) takes off before the
    // comparison.
    EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).chopped(1), lines[3]);
    EXPECT_EQ(start, line_3);
    // A character's rectangle is where it is drawn: asking what lies there
    // gives it back.
    QRect r = text->characterRect(offset);
    // An empty rectangle has no meaningful centre, so the lookup by point is tried only for a
    // character that has an area.
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(text->offsetAtPoint(r.center()), offset);
}

TEST_F(Desktop, TheArrowKeysMoveTheSheetsReadingPositionByLineAndCharacter)
{
    show_element_sheet(26);
    QWidget* area = drawing_area_widget(sheet_window);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(area)->textInterface();
    const QStringList lines = text->text(0, text->characterCount()).split(u'\n');
    auto line_start = [&](int line) {
        int offset = 0;
        for (int i = 0; i < line; ++i)
            offset += static_cast<int>(lines[i].size()) + 1;
        return offset;
    };
    EXPECT_EQ(text->cursorPosition(), 0);
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Down);
    EXPECT_EQ(text->cursorPosition(), line_start(3));
    QTest::keyClick(area, Qt::Key_End);
    // End stops after the line's last character and before its newline, which is why Right,
    // further down, needs one step to reach the next line.
    EXPECT_EQ(text->cursorPosition(), line_start(3) + lines[3].size());
    QTest::keyClick(area, Qt::Key_Up); // to the blank line above, its only place
    // lines[2] is blank, so its start and its end are the same offset and the column held on the
    // longer line cannot be kept.
    EXPECT_EQ(text->cursorPosition(), line_start(2) + lines[2].size());
    QTest::keyClick(area, Qt::Key_Right); // over the line's end
    EXPECT_EQ(text->cursorPosition(), line_start(3));
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(text->cursorPosition(), text->characterCount());
    QTest::keyClick(area, Qt::Key_Down); // nothing below the last line
    EXPECT_EQ(text->cursorPosition(), text->characterCount());
    QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(text->cursorPosition(), 0);
    // At offset 0 there is nothing to the left, so the position stays instead of going negative.
    QTest::keyClick(area, Qt::Key_Left);
    EXPECT_EQ(text->cursorPosition(), 0);
}

TEST_F(Desktop, AColouredViewTellsScreenReadersItsLegendAndEachValue)
{
    // The same interface is asked before and after each change of view, so its descriptions must
    // follow the current view and not the one in force when it was fetched.
    QAccessibleInterface* table = table_interface();
    choose_view(TableView::sigma_abs);
    EXPECT_EQ(table->text(QAccessible::Description).toStdString(), to_utf8(legend_text(TableView::sigma_abs)));
    // Child 63 is gadolinium, number 64. Its value in this view follows the usual description
    // after a semicolon.
    EXPECT_EQ(table->child(63)->text(QAccessible::Description).toStdString(),
        "Gd, atomic number 64; " + to_utf8(view_value_text(TableView::sigma_abs, 64)));
    // Going back to the plain view must remove both the legend and the value, and it leaves the
    // shared window plain for the tests that follow.
    choose_view(TableView::plain);
    EXPECT_TRUE(table->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(table->child(63)->text(QAccessible::Description), QStringLiteral("Gd, atomic number 64"));
}

TEST_F(Desktop, TheKeyboardMovesTheFocusAcrossTheTableAndPresses)
{
    // A sheet left open by an earlier test would make the last check on the window pass without
    // Return having opened anything.
    if (WINDOW_EXISTS(sheet_window))
        DESTROY_WINDOW(sheet_window);
    window_widget(main_window)->activateWindow();
    // A widget has keyboard focus only while its window is active, and activation is asynchronous,
    // so the wait comes before setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_widget(main_window)));
    QWidget* main = drawing_area_widget(main_window);
    main->setFocus();
    ASSERT_TRUE(main->hasFocus());
    QAccessibleInterface* table = table_interface();
    QTest::keyClick(main, Qt::Key_Home);
    // The following lines read through focusChild, so a missing focus has to end the test here.
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Hydrogene");
    QTest::keyClick(main, Qt::Key_Down); // to lithium, below hydrogen
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Lithium");
    QTest::keyClick(main, Qt::Key_Right);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Beryllium");
    // Right goes to the next occupied place in the row, skipping the empty columns between
    // beryllium and boron.
    QTest::keyClick(main, Qt::Key_Right); // across the gap, to boron
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Bore");
    QTest::keyClick(main, Qt::Key_Return);
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    // The heading shows that Return opened the sheet of the focused element, not just any sheet.
    EXPECT_TRUE(text_of(*recorded_paint_list(sheet_window)).find("=> B Bore") != std::string::npos);
}
