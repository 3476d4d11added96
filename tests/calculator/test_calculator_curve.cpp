// The neutron curve under the calculator's sheet: drawn at each keystroke,
// named and described for a screen reader, read out under the pointer, the
// container's walls added as layers, Copy giving the CSV.

#include "calculator/calculator.h"
#include "data/fill_units.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QWidget* calculator_window()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Material calculator"))
            return w;
    return nullptr;
}

template <typename T>
T* named(const QString& name)
{
    for (T* w : calculator_window()->findChildren<T*>())
        if (w->accessibleName() == name)
            return w;
    return nullptr;
}

// The chart's canvas: the widget whose accessible name is the chart's.
QWidget* canvas()
{
    for (QWidget* w : calculator_window()->findChildren<QWidget*>())
        if (w->accessibleName().startsWith(QStringLiteral("Neutron transmission"))
            || w->accessibleName().startsWith(QStringLiteral("X-ray transmission"))
            || w->accessibleName() == QStringLiteral("Transmission curve"))
            return w;
    return nullptr;
}

void type_into(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class CalculatorCurve : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fill_element_store();
        open_material_calculator();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator_window()));
    }
};

} // namespace

TEST_F(CalculatorCurve, FollowsTheFormulaAndTheContainer)
{
    QLineEdit* formula = named<QLineEdit>(QStringLiteral("Formula"));
    ASSERT_NE(formula, nullptr);
    type_into(formula, QString());
    ASSERT_NE(canvas(), nullptr);
    EXPECT_EQ(canvas()->accessibleName(), QStringLiteral("Transmission curve"));

    type_into(formula, QStringLiteral("H2O@0.99705"));
    QWidget* chart = canvas();
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("Neutron transmission of H2O@0.99705, 1 mm"));
    // The description says the range and the value at 1.798 Å.
    const QString description = chart->accessibleDescription();
    EXPECT_TRUE(description.contains(QStringLiteral("0.5"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("at 1.798 Å: absorption only 0.99"))) << description.toStdString();

    // Under the pointer, in the middle of the plot: a wavelength and three values.
    QTest::mouseMove(chart, QPoint(chart->width() / 3, chart->height() / 2));
    QLabel* readout = named<QLabel>(QStringLiteral("Value under the pointer"));
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->text().contains(QStringLiteral("Å:"))) << readout->text().toStdString();
    EXPECT_TRUE(readout->text().contains(QStringLiteral("all 0."))) << readout->text().toStdString();

    // A quartz cell adds its two walls.
    QComboBox* container = named<QComboBox>(QStringLiteral("Container"));
    ASSERT_NE(container, nullptr);
    container->setCurrentIndex(1);
    type_into(named<QLineEdit>(QStringLiteral("Wall thickness")), QStringLiteral("1.25mm"));
    EXPECT_EQ(canvas()->accessibleName(),
        QStringLiteral("Neutron transmission of SiO2@2.2, 1.25 mm + H2O@0.99705, 1 mm + SiO2@2.2, 1.25 mm"));
    type_into(named<QLineEdit>(QStringLiteral("Wall thickness")), QStringLiteral("thick"));
    EXPECT_FALSE(named<QLineEdit>(QStringLiteral("Wall thickness"))->accessibleDescription().isEmpty());
    container->setCurrentIndex(0);

    // Copy puts the CSV on the clipboard, of the curve shown.
    auto copied = [] {
        for (QPushButton* b : calculator_window()->findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral("Cop")))
                b->click();
        return QApplication::clipboard()->text();
    };
    QComboBox* kind = named<QComboBox>(QStringLiteral("Curve"));
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(1);
    EXPECT_EQ(canvas()->accessibleName(), QStringLiteral("X-ray transmission of H2O@0.99705, 1 mm"));
    EXPECT_TRUE(copied().startsWith(QStringLiteral("energy (keV),transmission\n")));
    kind->setCurrentIndex(0);
    const QString csv = copied();
    EXPECT_TRUE(csv.startsWith(QStringLiteral("wavelength (Å),"))) << csv.left(80).toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\n1.798,"))) << csv.left(200).toStdString();
}
