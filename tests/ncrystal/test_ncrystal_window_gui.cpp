// The calculator window's aluminium can takes NCrystal's card, set up in a
// thread: the curve is drawn at once with free atoms and again, with the
// can's Bragg edges, when the card is ready; the window never waits for it.

#include "calculator/calculator.h"
#include "curve_view.h"
#include "data/fill_units.h"
#include "gui_support.h"
#include "material/material.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using gui_support::calculator_window;

template <typename T>
T* named(const QString& name)
{
    return gui_support::calculator_child<T>(name);
}

const CurveView* curve_view()
{
    for (QWidget* w : calculator_window()->findChildren<QWidget*>())
        if (w->accessibleName().startsWith(QStringLiteral("Neutron transmission")))
            return static_cast<const CurveView*>(w->parentWidget());
    return nullptr;
}

TEST(NcrystalWindow, CanCardIsSetUpOffTheEventLoop)
{
    fill_element_store();
    open_material_calculator();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator_window()));
    QLineEdit* formula = named<QLineEdit>(QStringLiteral("Formula"));
    ASSERT_NE(formula, nullptr);
    formula->setText(QStringLiteral("H2O@0.99705"));
    ASSERT_NE(curve_view(), nullptr);
    ASSERT_FALSE(material::card_ready("ncmat:Al_sg225.ncmat", {})) << "nothing in this process set it up before";

    QComboBox* container = named<QComboBox>(QStringLiteral("Container"));
    ASSERT_NE(container, nullptr);
    container->setCurrentIndex(2); // the aluminium can
    // Returned at once, with the free-atom walls: the set-up is elsewhere.
    EXPECT_EQ(curve_view()->chart().footnote.find("NCrystal"), std::string::npos);
    // And the curve comes back with the card once it is set up.
    QTRY_VERIFY_WITH_TIMEOUT(
        curve_view()->chart().footnote.find("NCrystal's model (Al_sg225.ncmat at 293.15 K)") != std::string::npos,
        20000);
    EXPECT_TRUE(material::card_ready("ncmat:Al_sg225.ncmat", {}));
    const plot::Chart& chart = curve_view()->chart();
    ASSERT_FALSE(chart.series.empty());
    // The can's last Bragg edge is in the curve: its wavelength twice.
    const auto& x = chart.series.back().x;
    bool edge = false;
    for (std::size_t i = 1; i < x.size(); ++i)
        edge = edge || (x[i] == x[i - 1] && std::abs(x[i] - 4.676) < 1e-3);
    EXPECT_TRUE(edge);
    container->setCurrentIndex(0);
}

// A card typed as the formula: the window says it is setting it up, and
// shows the card's sheet when it is done, without waiting in between.
TEST(NcrystalWindow, FormulaCardIsSetUpOffTheEventLoop)
{
    fill_element_store();
    open_material_calculator();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator_window()));
    QLineEdit* formula = named<QLineEdit>(QStringLiteral("Formula"));
    QPlainTextEdit* sheet = named<QPlainTextEdit>(QStringLiteral("Result"));
    ASSERT_NE(formula, nullptr);
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(material::card_ready("ncmat:Cu_sg225.ncmat", {}));
    formula->setText(QStringLiteral("ncmat:Cu_sg225.ncmat"));
    EXPECT_TRUE(sheet->toPlainText().startsWith(QStringLiteral("Setting up NCrystal's card Cu_sg225.ncmat")))
        << sheet->toPlainText().toStdString();
    QTRY_VERIFY_WITH_TIMEOUT(sheet->toPlainText().contains(QStringLiteral("NCrystal's model")), 20000);
    EXPECT_TRUE(sheet->toPlainText().contains(QStringLiteral("(NCrystal's card)")));
    // A card that does not exist is refused, after its set-up failed.
    formula->setText(QStringLiteral("ncmat:NoSuchCard.ncmat"));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QLabel* l : calculator_window()->findChildren<QLabel*>())
                if (l->isVisible() && l->text().contains(QStringLiteral("NCrystal cannot set up")))
                    return true;
            return false;
        }(),
        20000);
    formula->setText(QString());
}

} // namespace
