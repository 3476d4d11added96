// What a desktop user expects around the viewer, on the offscreen platform:
// Copy puts the sheet's text on the clipboard, and screen readers find one
// item per element and the sheet's text. None of it changes what is drawn.

#define QTEST_QPA_MOUSE_HANDLING

#include "app/tabula.h"
#include "app/tabula_win.h"
#include "cli/sheet_cli.h"
#include "data/tabula_mod.h"
#include "table/cell_geometry.h"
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

std::string sheet_printed_for(std::string_view element)
{
    std::ostringstream out, err;
    std::string_view args[] = {element};
    EXPECT_EQ(run_tabula_sheet(args, out, err), 0);
    return out.str();
}

QAccessibleInterface* table_interface()
{
    return QAccessible::queryAccessibleInterface(drawing_area_widget(main_window));
}

class Desktop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        start_tabula();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(main_window)));
    }
};

} // namespace

TEST_F(Desktop, CopyPutsTheSheetOnTheClipboardAsTabulaSheetPrintsIt)
{
    for (int z : {26, 1, 103}) {
        SCOPED_TRACE(z);
        show_element_sheet(z);
        QWidget* sheet = window_widget(sheet_window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        // Keys reach the drawing area, which stands in for the window's focus.
        ASSERT_EQ(sheet->focusProxy(), drawing_area_widget(sheet_window));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(drawing_area_widget(sheet_window), Qt::Key_C, Qt::ControlModifier);
        QString copied = QGuiApplication::clipboard()->text();
        EXPECT_EQ(copied.toStdString(), sheet_printed_for(std::to_string(z)));
        EXPECT_FALSE(copied.contains(QStringLiteral(" \n"))); // no trailing blanks
        if (QGuiApplication::clipboard()->supportsSelection()) {
            EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), copied);
        }
    }
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("vol.3 n\u00B03")));
}

TEST_F(Desktop, EverySheetWindowHoldsWhatTabulaSheetPrints)
{
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        show_element_sheet(z);
        EXPECT_EQ(text_of(*recorded_paint_list(sheet_window)), sheet_printed_for(std::to_string(z)));
    }
}

TEST_F(Desktop, CopyLeavesTheDrawingAsItWas)
{
    show_element_sheet(26);
    PaintList before = *recorded_paint_list(sheet_window);
    QTest::keyClick(drawing_area_widget(sheet_window), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(*recorded_paint_list(sheet_window), before);
}

TEST_F(Desktop, ScreenReadersFindOneItemPerElement)
{
    QAccessibleInterface* table = table_interface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->childCount(), 103);
    QWidget* area = drawing_area_widget(main_window);
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        QAccessibleInterface* item = table->child(z - 1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), tabula_mod::name(z).trimmed());
        EXPECT_EQ(item->text(QAccessible::Description).toStdString(),
            std::string(tabula_mod::symbol(z).trimmed()) + ", atomic number " + std::to_string(z));
        EXPECT_EQ(item->role(), QAccessible::Button);
        EXPECT_EQ(table->indexOfChild(item), z - 1);
        EXPECT_EQ(item->parent(), table);
        // The item's rectangle holds the point where a click opens its sheet,
        // and asking the table what lies there gives the item back.
        PortionPoint c = cell_centre(z);
        QPoint inside
            = area->mapToGlobal(QPoint(static_cast<int>(c.x * area->width()), static_cast<int>(c.y * area->height())));
        EXPECT_TRUE(item->rect().contains(inside));
        EXPECT_EQ(table->childAt(inside.x(), inside.y()), item);
    }
}

TEST_F(Desktop, PressingAnItemOpensItsSheet)
{
    QAccessibleInterface* fe = table_interface()->child(25);
    ASSERT_NE(fe->actionInterface(), nullptr);
    EXPECT_TRUE(fe->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    fe->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(drawing_area_widget(sheet_window));
    ASSERT_NE(sheet, nullptr);
    QString text = sheet->text(QAccessible::Value);
    EXPECT_TRUE(text.contains(QStringLiteral("=> Fe Fer")));
    EXPECT_TRUE(text.contains(QStringLiteral("Atomic weight:  A =  55.8470 g")));
    EXPECT_EQ(text.count(u'\n'), 20);
}

TEST_F(Desktop, TheKeyboardMovesTheFocusAcrossTheTableAndPresses)
{
    if (WINDOW_EXISTS(sheet_window))
        DESTROY_WINDOW(sheet_window);
    window_widget(main_window)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_widget(main_window)));
    QWidget* main = drawing_area_widget(main_window);
    main->setFocus();
    ASSERT_TRUE(main->hasFocus());
    QAccessibleInterface* table = table_interface();
    QTest::keyClick(main, Qt::Key_Home);
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Hydrogene");
    QTest::keyClick(main, Qt::Key_Down); // to lithium, below hydrogen
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Lithium");
    QTest::keyClick(main, Qt::Key_Right);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Beryllium");
    QTest::keyClick(main, Qt::Key_Right); // across the gap, to boron
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Bore");
    QTest::keyClick(main, Qt::Key_Return);
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    EXPECT_TRUE(text_of(*recorded_paint_list(sheet_window)).find("=> B Bore") != std::string::npos);
}
