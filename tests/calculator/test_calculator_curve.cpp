// The neutron curve under the calculator's sheet: drawn at each keystroke,
// named and described for a screen reader, read out under the pointer, the
// container's walls added as layers, Copy giving the CSV; and the contrast
// variation in its place, the chart tabula-sheet --plot contrast draws.

#include "calculator/calculator.h"
#include "curves/contrast_curve.h"
#include "data/fill_units.h"
#include "material/material.h"
#include "plot/description.h"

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
            || w->accessibleName().startsWith(QStringLiteral("Contrast variation"))
            || w->accessibleName() == QStringLiteral("Transmission curve")
            || w->accessibleName() == QStringLiteral("Contrast curve"))
            return w;
    return nullptr;
}

void type_into(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Copy's text: the CSV of the curve shown.
QString copied()
{
    for (QPushButton* b : calculator_window()->findChildren<QPushButton*>())
        if (b->text().contains(QStringLiteral("Cop")))
            b->click();
    return QApplication::clipboard()->text();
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

// The contrast kind draws the shared chart of the window's own result, at its
// exchange: what a screen reader is told and what Copy gives are those of
// the same description worked out here. The container is greyed meanwhile,
// and a sample without neutron values gets the reason in place of a chart.
TEST_F(CalculatorCurve, ContrastKindDrawsTheSharedChart)
{
    QLineEdit* formula = named<QLineEdit>(QStringLiteral("Formula"));
    QLineEdit* exchange = named<QLineEdit>(QStringLiteral("Exchange"));
    QComboBox* kind = named<QComboBox>(QStringLiteral("Curve"));
    QComboBox* container = named<QComboBox>(QStringLiteral("Container"));
    ASSERT_NE(formula, nullptr);
    ASSERT_NE(exchange, nullptr);
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(kind->count(), 3);
    EXPECT_EQ(kind->itemText(0), QStringLiteral("Neutrons"));
    EXPECT_EQ(kind->itemText(1), QStringLiteral("X-rays"));
    EXPECT_EQ(kind->itemText(2), QStringLiteral("Contrast"));
    EXPECT_TRUE(kind->itemData(2, Qt::ToolTipRole).toString().contains(QStringLiteral("H2O/D2O")));
    named<QLineEdit>(QStringLiteral("Wall thickness"))->setText(QStringLiteral("1mm"));
    container->setCurrentIndex(1); // a cell, which the contrast leaves out
    type_into(formula, QStringLiteral("C6H7Hx5O6@1.54"));
    kind->setCurrentIndex(2);
    EXPECT_FALSE(container->isEnabled());
    EXPECT_FALSE(named<QLineEdit>(QStringLiteral("Wall thickness"))->isEnabled());

    for (const char* exchanged : {"1", "0.5"}) {
        SCOPED_TRACE(exchanged);
        exchange->setText(QString::fromLatin1(exchanged));
        material::Options options;
        options.exchange = std::stod(exchanged);
        const auto m = material::calculate("C6H7Hx5O6@1.54", options);
        ASSERT_TRUE(m.ok());
        const curves::ContrastCurve curve = curves::contrast_samples(m.value());
        const plot::ChartText text = plot::chart_text(curves::contrast_chart(curve, m.value()), 0.0);
        QWidget* chart = canvas();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->accessibleName(), QStringLiteral("Contrast variation: C6H7Hx5O6@1.54"));
        const QString description = chart->accessibleDescription();
        EXPECT_EQ(description.toStdString(), text.description);
        EXPECT_TRUE(description.contains(QStringLiteral("solvent H2O/D2O"))) << description.toStdString();
        EXPECT_TRUE(description.contains(QStringLiteral("marked: match 0."))) << description.toStdString();
        EXPECT_EQ(copied().toStdString(), curves::contrast_csv(curve));
    }
    exchange->setText(QStringLiteral("1"));

    // Under the pointer: the fraction, named, and the two SLDs.
    QWidget* chart = canvas();
    QTest::mouseMove(chart, QPoint(chart->width() / 2, chart->height() / 2));
    const QString readout = named<QLabel>(QStringLiteral("Value under the pointer"))->text();
    EXPECT_TRUE(readout.startsWith(QStringLiteral("D2O volume fraction 0."))) << readout.toStdString();
    EXPECT_TRUE(readout.contains(QStringLiteral("solvent H2O/D2O "))) << readout.toStdString();

    // Astatine has no neutron values: the reason, no chart, nothing to copy.
    type_into(formula, QStringLiteral("At@5"));
    EXPECT_EQ(canvas()->accessibleName(), QStringLiteral("Contrast curve"));
    const QString reason = canvas()->accessibleDescription();
    EXPECT_TRUE(reason.startsWith(QStringLiteral("No curve: the contrast variation needs neutron values")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("At (Z 85)"))) << reason.toStdString();
    EXPECT_EQ(named<QLabel>(QStringLiteral("Value under the pointer"))->text(), reason);
    EXPECT_TRUE(copied().isEmpty());

    // Back to the neutrons, the container counts again.
    type_into(formula, QStringLiteral("H2O@0.99705"));
    kind->setCurrentIndex(0);
    EXPECT_TRUE(container->isEnabled());
    EXPECT_TRUE(canvas()->accessibleName().startsWith(QStringLiteral("Neutron transmission of SiO2@2.2")))
        << canvas()->accessibleName().toStdString();
    container->setCurrentIndex(0);
}
