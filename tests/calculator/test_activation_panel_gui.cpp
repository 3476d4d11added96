// The activation part on the offscreen platform: in its own window for an
// element, and under the calculator's sheet following its formula; errors
// under the fields, the last table greyed, Copy as CSV.

#include "activation_panel.h"
#include "calculator/activation_window.h"
#include "calculator/calculator.h"
#include "data/fill_units.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ActivationPart : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

ActivationPanel* window_titled(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title)
            return dynamic_cast<ActivationPanel*>(w);
    return nullptr;
}

double total_now(const ActivationPanel& panel)
{
    return panel.result() ? panel.result()->total_bq.at(0) : -1;
}

} // namespace

TEST_F(ActivationPart, TheElementsWindowWorksOutOneGramAndTakesEdits)
{
    open_activation_window(27);
    open_activation_window(27);
    ActivationPanel* panel = window_titled(QStringLiteral("Neutron activation of Co"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    ASSERT_TRUE(panel->result().has_value());
    EXPECT_EQ(panel->result()->settings.mass_g, 1);
    EXPECT_NE(panel->table_text().indexOf(QStringLiteral("Co-60")), -1);
    const double one_gram = total_now(*panel);

    // Twice the mass, twice the activity.
    panel->field(activation::Setting::mass)->setText(QStringLiteral("2 g"));
    EXPECT_NEAR(total_now(*panel) / one_gram, 2, 1e-12);

    // A bad field: its message under it, no result, the last table greyed;
    // the fields under it stay where they were.
    const QPoint rest_at = panel->field(activation::Setting::rest)->pos();
    panel->field(activation::Setting::mass)->setText(QStringLiteral("0 g"));
    QApplication::processEvents();
    EXPECT_EQ(panel->field(activation::Setting::rest)->pos(), rest_at);
    EXPECT_FALSE(panel->result().has_value());
    EXPECT_FALSE(panel->error_of(activation::Setting::mass).isEmpty());
    EXPECT_FALSE(panel->findChild<QPlainTextEdit*>()->isEnabled());
    EXPECT_NE(panel->table_text().indexOf(QStringLiteral("Co-60")), -1);
    panel->field(activation::Setting::rest)->setText(QStringLiteral("1d, 1h"));
    EXPECT_NE(panel->error_of(activation::Setting::rest).indexOf(QStringLiteral("ascending")), -1);
    panel->field(activation::Setting::rest)->setText(QStringLiteral("0, 1 h"));
    panel->field(activation::Setting::mass)->setText(QStringLiteral("1 g"));
    ASSERT_TRUE(panel->result().has_value());
    EXPECT_TRUE(panel->error_of(activation::Setting::mass).isEmpty());
    EXPECT_EQ(panel->result()->total_bq.size(), 2u);

    // The formula is the user's to change; a wrong one says where.
    panel->formula_field()->setText(QStringLiteral("CoXx"));
    EXPECT_FALSE(panel->result().has_value());
    EXPECT_NE(panel->formula_error().indexOf(QStringLiteral("column 3")), -1);
    panel->formula_field()->setText(QStringLiteral("NaCl"));
    ASSERT_TRUE(panel->result().has_value());
    EXPECT_EQ(panel->result()->formula, "NaCl");

    panel->copy_csv();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("target,product,reaction,half_life_h,")));
    panel->close();
}

TEST_F(ActivationPart, UnderTheCalculatorItFollowsTheFormulaOnceOpened)
{
    open_material_calculator();
    QWidget* calculator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Material calculator"))
            calculator = w;
    ASSERT_NE(calculator, nullptr);
    auto* panel = calculator->findChild<ActivationPanel*>();
    ASSERT_NE(panel, nullptr);
    QLineEdit* formula = nullptr;
    for (QLineEdit* e : calculator->findChildren<QLineEdit*>())
        if (e->accessibleName() == QStringLiteral("Formula"))
            formula = e;
    ASSERT_NE(formula, nullptr);
    formula->setText(QStringLiteral("Co"));
    // Closed, it works nothing out and is not there; the calculator's box
    // beside the summary opens and closes it.
    EXPECT_FALSE(panel->result().has_value());
    EXPECT_TRUE(panel->isHidden());
    QCheckBox* open_box = nullptr;
    for (QCheckBox* b : calculator->findChildren<QCheckBox*>())
        if (b->text() == QStringLiteral("Neutron activation"))
            open_box = b;
    ASSERT_NE(open_box, nullptr);
    // On a window tall enough for the part, where nothing else makes the
    // height shared again.
    const QSize window_size = calculator->size();
    calculator->resize(calculator->width(), 1300);
    QWidget* curve = calculator->findChild<QSplitter*>()->widget(1);
    const auto curve_height = [&] {
        QApplication::processEvents();
        return curve->height();
    };
    const int curve_before = curve_height();
    open_box->setChecked(true);
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(panel->result().has_value());
    EXPECT_EQ(panel->result()->formula, "Co");
    formula->setText(QStringLiteral("Fe"));
    ASSERT_TRUE(panel->result().has_value());
    EXPECT_EQ(panel->result()->formula, "Fe");
    open_box->setChecked(false);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->result().has_value());
    // Closed again, it gives the curve back its height.
    EXPECT_EQ(curve_height(), curve_before);
    calculator->resize(window_size);
    calculator->close();
}
