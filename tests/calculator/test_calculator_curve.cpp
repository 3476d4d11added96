// The neutron curve under the calculator's sheet: drawn at each keystroke,
// named and described for a screen reader, read out under the pointer, the
// container's walls added as layers, Copy giving the CSV; and the contrast
// variation in its place, the chart tabula-sheet --plot contrast draws.

#include "calculator/calculator.h"
#include "curve_view.h"
#include "curves/contrast_curve.h"
#include "data/fill_units.h"
#include "gui_support.h"
#include "material/material.h"
#include "plot/description.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using gui_support::calculator_window;

template <typename T>
T* named(const QString& name)
{
    return gui_support::calculator_child<T>(name);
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
        if (b->text() == QStringLiteral("Cop&y curve"))
            b->click();
    return QApplication::clipboard()->text();
}

// The view the chart's canvas belongs to (it has no meta-object of its own
// for findChild).
const CurveView* curve_view()
{
    return static_cast<const CurveView*>(canvas()->parentWidget());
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

    // Under the pointer, in the middle of the plot: a wavelength over its
    // three values.
    QTest::mouseMove(chart, QPoint(chart->width() / 3, chart->height() / 2));
    ASSERT_TRUE(curve_view()->cursor());
    const QStringList readout = curve_view()->readout_lines(*curve_view()->cursor());
    ASSERT_EQ(readout.size(), 4) << readout.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(readout[0].endsWith(QStringLiteral(" Å"))) << readout[0].toStdString();
    EXPECT_TRUE(readout[3].startsWith(QStringLiteral("all 0."))) << readout[3].toStdString();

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
    ASSERT_TRUE(curve_view()->cursor());
    const QString readout = curve_view()->readout_at(*curve_view()->cursor());
    EXPECT_TRUE(readout.startsWith(QStringLiteral("D2O volume fraction 0."))) << readout.toStdString();
    EXPECT_TRUE(readout.contains(QStringLiteral("solvent H2O/D2O "))) << readout.toStdString();

    // Astatine has no neutron values: the reason, no chart, nothing to copy.
    type_into(formula, QStringLiteral("At@5"));
    EXPECT_EQ(canvas()->accessibleName(), QStringLiteral("Contrast curve"));
    const QString reason = canvas()->accessibleDescription();
    EXPECT_TRUE(reason.startsWith(QStringLiteral("No curve: the contrast variation needs neutron values")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("At (Z 85)"))) << reason.toStdString();
    EXPECT_EQ(curve_view()->message(), reason);
    EXPECT_TRUE(copied().isEmpty());
    // So has its neutron curve, whose place and description say why.
    kind->setCurrentIndex(0);
    EXPECT_TRUE(curve_view()->message().startsWith(QStringLiteral("No curve: ")))
        << curve_view()->message().toStdString();
    EXPECT_TRUE(curve_view()->message().contains(QStringLiteral("At (Z 85)"))) << curve_view()->message().toStdString();
    EXPECT_EQ(canvas()->accessibleDescription(), curve_view()->message());
    kind->setCurrentIndex(2);

    // Back to the neutrons, the container counts again.
    type_into(formula, QStringLiteral("H2O@0.99705"));
    kind->setCurrentIndex(0);
    EXPECT_TRUE(container->isEnabled());
    EXPECT_TRUE(canvas()->accessibleName().startsWith(QStringLiteral("Neutron transmission of SiO2@2.2")))
        << canvas()->accessibleName().toStdString();
    container->setCurrentIndex(0);
}

// The transmission axis fits the curve: linear around D2O's curves near 1,
// logarithmic for Gd2O3's, whose transmission at 1 mm is far below 10⁻⁵⁰;
// the Linear and Log entries hold whatever the curve.
TEST_F(CalculatorCurve, TheTransmissionAxisFitsTheCurveOrTakesTheChoice)
{
    QLineEdit* formula = named<QLineEdit>(QStringLiteral("Formula"));
    QComboBox* axis = named<QComboBox>(QStringLiteral("Transmission axis"));
    ASSERT_NE(axis, nullptr);
    const CurveView* view = curve_view();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* formula;
        int choice;
        plot::Scale scale;
        double low_from, low_to;
    } cases[] = {
        {"D2O@1.1044", 0, plot::Scale::linear, 0.5, 0.99},
        {"Gd2O3@7.41", 0, plot::Scale::logarithmic, 0, 1e-50},
        {"D2O@1.1044", 2, plot::Scale::logarithmic, 0.01, 0.99},
        {"Gd2O3@7.41", 1, plot::Scale::linear, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.formula << " " << c.choice);
        axis->setCurrentIndex(c.choice);
        type_into(formula, QString::fromUtf8(c.formula));
        const plot::Axis& y = view->chart().y_axis;
        EXPECT_EQ(y.scale, c.scale);
        EXPECT_GE(y.low, c.low_from);
        EXPECT_LE(y.low, c.low_to);
        EXPECT_LE(y.high, 1);
        EXPECT_EQ(y.quantity, "Transmission");
        // Every point drawn lies on the axis.
        for (const plot::Series& s : view->chart().series)
            for (double v : s.y)
                if (y.scale == plot::Scale::linear || v > 0) {
                    EXPECT_TRUE(v >= y.low * (1 - 1e-9) && v <= y.high * (1 + 1e-9)) << s.name << " " << v;
                }
    }
    axis->setCurrentIndex(0);
}

// With the plot focused, Left and Right step the crosshair along the curve's
// points and the readout, which a screen reader reads, follows with six
// significant digits.
TEST_F(CalculatorCurve, KeysStepTheReadoutAlongTheCurve)
{
    QLineEdit* formula = named<QLineEdit>(QStringLiteral("Formula"));
    type_into(formula, QStringLiteral("H2O@0.99705"));
    const CurveView* view = curve_view();
    QWidget* chart = canvas();
    chart->setFocus();
    const std::vector<double>& xs = view->chart().series.front().x;
    QTest::keyClick(chart, Qt::Key_Home);
    ASSERT_TRUE(view->cursor());
    EXPECT_EQ(*view->cursor(), xs.front());
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_EQ(*view->cursor(), xs[1]);
    QTest::keyClick(chart, Qt::Key_Right);
    QTest::keyClick(chart, Qt::Key_Left);
    EXPECT_EQ(*view->cursor(), xs[1]);
    // A screen reader on the plot hears the values first.
    EXPECT_TRUE(
        chart->accessibleDescription().startsWith(view->readout_at(xs[1]) + QStringLiteral("; Transmission against")))
        << chart->accessibleDescription().toStdString();
    QTest::keyClick(chart, Qt::Key_End);
    EXPECT_EQ(*view->cursor(), xs.back());
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_EQ(*view->cursor(), xs.back());
    // Water at 1 mm lets through 0.99... of the absorption alone: six
    // digits, not a rounded 1.
    const QString text = view->readout_at(*view->cursor());
    const qsizetype at = text.indexOf(QStringLiteral("absorption only "));
    ASSERT_GE(at, 0) << text.toStdString();
    const QString value = text.mid(at + 16).section(QLatin1Char(' '), 0, 0);
    EXPECT_TRUE(value.startsWith(QStringLiteral("0.9")) && value.size() == 8) << text.toStdString();
}

// Save picture writes 1200 × 750 whatever the window's size, named from the
// sample and the curve.
TEST_F(CalculatorCurve, ThePictureHasOneSizeAndTheSamplesName)
{
    QLineEdit* formula = named<QLineEdit>(QStringLiteral("Formula"));
    type_into(formula, QStringLiteral("D2O@1.1044"));
    const CurveView* view = curve_view();
    EXPECT_EQ(view->picture_name(), QStringLiteral("D2O-neutron.svg"));
    const QString svg = view->svg();
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"1200\""))) << svg.left(300).toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral("height=\"750\""))) << svg.left(300).toStdString();
    calculator_window()->resize(calculator_window()->width() - 50, calculator_window()->height() - 50);
    EXPECT_EQ(view->svg(), svg);
}
