// The isotope table's window on the offscreen platform: one window per
// element, the rows `tabula-sheet --isotopes` prints, cells a screen reader
// reaches with their headers, and Ctrl+C as tab-separated text.

#include "calculator/isotope_table.h"
#include "data/fill_units.h"
#include "reports/isotope_table.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QWidget* isotope_window(const QString& title)
{
    QWidget* found = nullptr;
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) {
            found = w;
            ++n;
        }
    EXPECT_LE(n, 1) << "more than one window " << title.toStdString();
    return found;
}

class IsotopeTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

} // namespace

TEST_F(IsotopeTable, TheWindowShowsTheTablesRowsAndCopiesThemAsText)
{
    open_isotope_table(64);
    open_isotope_table(64);
    QWidget* window = isotope_window(QStringLiteral("Isotopes of Gd"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* table = window->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    const auto rows = material::isotope_rows(64);
    ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Gd"));
    EXPECT_EQ(table->item(5, 0)->text(), QStringLiteral("Gd[157]"));
    EXPECT_EQ(table->item(5, 10)->text(), QString::fromStdString(rows[5].cells[9]));

    // A screen reader meets a named table, and each cell with its header.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Table);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Isotopes of Gd"));
    QAccessibleTableInterface* cells = access->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), table->rowCount());
    QAccessibleInterface* cell = cells->cellAt(5, 10);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), table->item(5, 10)->text());
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_TRUE(headers[0]->text(QAccessible::Name).startsWith(QStringLiteral("σ absorption")));
    // Qt makes the header cells anew for each question and keeps no hold on
    // them; the asker frees them, through the cache that may delete them.
    for (QAccessibleInterface* header : headers)
        if (QAccessible::uniqueId(header) == 0)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));

    // Nothing selected, Ctrl+C copies the whole table as --isotopes prints it.
    table->clearSelection();
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(material::isotope_tsv(64)));
    // A selection copies its own cells under their headers.
    table->setCurrentCell(5, 0, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("nuclide\nGd[157]\n"));

    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isotope_window(QStringLiteral("Isotopes of Gd")) == nullptr; }));
}

// Every column a nuclide of the element has a value in shows without
// scrolling on a screen 1366 pixels wide, and the empty ones are left out:
// no half-life among gadolinium's stable nuclides.
TEST_F(IsotopeTable, EveryColumnWithAValueFitsAndTheEmptyOnesAreLeftOut)
{
    open_isotope_table(64);
    QWidget* window = isotope_window(QStringLiteral("Isotopes of Gd"));
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableWidget*>();
    int width = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QString title = table->horizontalHeaderItem(c)->text();
        bool empty = true;
        for (int r = 0; r < table->rowCount(); ++r)
            empty = empty && table->item(r, c)->text().isEmpty();
        EXPECT_EQ(table->isColumnHidden(c), empty) << title.toStdString();
        if (!table->isColumnHidden(c))
            width += table->columnWidth(c);
    }
    EXPECT_TRUE(table->isColumnHidden(4)) << table->horizontalHeaderItem(4)->text().toStdString();
    EXPECT_LE(width + 2 * table->frameWidth(), 1366 - 40);
    EXPECT_LE(table->minimumWidth(), 1366 - 40);
    window->close();
}

// Enter, or a double-click, on a row puts its nuclide into the calculator's
// formula, opening the calculator for it.
TEST_F(IsotopeTable, EnterPutsTheNuclideIntoTheCalculatorsFormula)
{
    open_isotope_table(64);
    QWidget* window = isotope_window(QStringLiteral("Isotopes of Gd"));
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableWidget*>();
    table->setCurrentCell(5, 3);
    QTest::keyClick(table, Qt::Key_Return);
    QWidget* calculator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Material calculator"))
            calculator = w;
    ASSERT_NE(calculator, nullptr);
    QLineEdit* formula = nullptr;
    for (QLineEdit* e : calculator->findChildren<QLineEdit*>())
        if (e->accessibleName() == QLatin1String("Formula"))
            formula = e;
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->text(), QStringLiteral("Gd[157]"));
    // At the cursor: a second one after it, here by a double-click.
    formula->insert(QStringLiteral("2O3 // "));
    const QRect cell = table->visualItemRect(table->item(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(formula->text(), QStringLiteral("Gd[157]2O3 // Gd"));
    formula->clear();
    window->close();
}
