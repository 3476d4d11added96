// The viewer starts without xraylib: its start-up, with the table drawn and
// shown, maps no libxrl, and the library arrives only when the calculator
// window works out its first sample. Its own program, so that no other test
// has loaded xraylib before it looks.

#include "app/tabula.h"
#include "calculator/calculator.h"
#include "toolkit/qt_access.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "mapped_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Whether the process has xraylib mapped, as the kernel reports it.
bool xraylib_mapped()
{
    return library_mapped("libxrl.so");
}

QWidget* calculator()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Material calculator"))
            return w;
    return nullptr;
}

TEST(ViewerXraylib, StartUpMapsNoXraylibAndTheCalculatorLoadsIt)
{
    ASSERT_TRUE(std::ifstream("/proc/self/maps").good());
    start_tabula();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(toolkit::window_widget(main_window)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(xraylib_mapped());

    // An empty formula works nothing out.
    open_material_calculator();
    ASSERT_NE(calculator(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator()));
    EXPECT_FALSE(xraylib_mapped());

    QLineEdit* formula = nullptr;
    for (QLineEdit* e : calculator()->findChildren<QLineEdit*>())
        if (e->accessibleName() == QLatin1String("Formula"))
            formula = e;
    ASSERT_NE(formula, nullptr);
    QTest::keyClicks(formula, QStringLiteral("SiO2@2.2"));
    QPlainTextEdit* sheet = nullptr;
    for (QPlainTextEdit* e : calculator()->findChildren<QPlainTextEdit*>())
        if (e->accessibleName() == QLatin1String("Result"))
            sheet = e;
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->toPlainText().contains(QStringLiteral("18.86")));
    EXPECT_TRUE(xraylib_mapped());
}

} // namespace
