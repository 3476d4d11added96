// The viewer starts without NCrystal, and its calculator works out a formula
// without it: libNCrystal arrives only when a card is asked for, here the
// aluminium can under the curve. Its own program, so that no other test has
// loaded NCrystal before it looks.

#include "app/tabula.h"
#include "calculator/calculator.h"
#include "gui_support.h"
#include "toolkit/qt_access.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "mapped_library.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using gui_support::calculator_window;

template <typename T>
T* named(const QString& name)
{
    return gui_support::calculator_child<T>(name);
}

TEST(ViewerNcrystal, StartUpAndPlainCalculatorMapNoNcrystal)
{
    ASSERT_TRUE(std::ifstream("/proc/self/maps").good());
    start_tabula();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(toolkit::window_widget(main_window)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(library_mapped("libNCrystal.so"));

    open_material_calculator();
    ASSERT_NE(calculator_window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator_window()));
    QLineEdit* formula = named<QLineEdit>(QStringLiteral("Formula"));
    ASSERT_NE(formula, nullptr);
    QTest::keyClicks(formula, QStringLiteral("SiO2@2.2"));
    QPlainTextEdit* sheet = named<QPlainTextEdit>(QStringLiteral("Result"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->toPlainText().contains(QStringLiteral("18.86")));
    EXPECT_FALSE(library_mapped("libNCrystal.so"));

    // The aluminium can's card: NCrystal is loaded, in the set-up's thread.
    QComboBox* container = named<QComboBox>(QStringLiteral("Container"));
    ASSERT_NE(container, nullptr);
    container->setCurrentIndex(2);
    QTRY_VERIFY_WITH_TIMEOUT(library_mapped("libNCrystal.so"), 20000);
}

} // namespace
