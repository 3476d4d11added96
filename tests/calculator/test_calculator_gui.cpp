// The material calculator's window on the offscreen platform: one window,
// the formula field first, the result at every keystroke, errors in red under
// their field, the density that would be used, Ctrl+C, and labels that
// screen readers read.

#include "biomolecules/sequence.h"
#include "calculator/calculator.h"
#include "curve_view.h"
#include "data/fill_units.h"
#include "material/material.h"
#include "material/molecule.h"
#include "plot/chart_geometry.h"
#include "reports/report.h"
#include "run_command.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

QWidget* calculator_window()
{
    QWidget* found = nullptr;
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Material calculator")) {
            found = w;
            ++n;
        }
    EXPECT_LE(n, 1) << "more than one calculator window";
    return found;
}

QLineEdit* field(const char* name)
{
    for (QLineEdit* e : calculator_window()->findChildren<QLineEdit*>())
        if (e->accessibleName() == QLatin1String(name))
            return e;
    ADD_FAILURE() << "no field " << name;
    return nullptr;
}

QPlainTextEdit* result_box()
{
    for (QPlainTextEdit* e : calculator_window()->findChildren<QPlainTextEdit*>())
        if (e->accessibleName() == QLatin1String("Result"))
            return e;
    return nullptr;
}

QString result()
{
    return result_box()->toPlainText();
}

// Whether the result shows greyed, as the last good one while the input is
// wrong.
bool greyed()
{
    const QPlainTextEdit* text = result_box();
    return text->palette().color(QPalette::Text) == text->palette().color(QPalette::Disabled, QPalette::Text)
        && text->palette().color(QPalette::Text) != QApplication::palette().color(QPalette::Active, QPalette::Text);
}

// The red line under a field, empty where it shows none: the nearest one
// below it in its column.
QString error_under(QWidget* edit)
{
    // Where a field was shown or hidden just now, its column is laid out
    // again first.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* parent = edit->parentWidget();
    QLabel* nearest = nullptr;
    for (QLabel* label : parent->findChildren<QLabel*>())
        if (label->isVisible() && label->styleSheet().contains(QStringLiteral("color")) && label->y() > edit->y()
            && label->x() == edit->x() && (!nearest || label->y() < nearest->y()))
            nearest = label;
    return nearest && nearest->y() <= edit->y() + edit->height() + 80 ? nearest->text() : QString();
}

// The box a sequence goes in, with a sequence kind chosen.
QPlainTextEdit* sequence_box()
{
    for (QPlainTextEdit* e : calculator_window()->findChildren<QPlainTextEdit*>())
        if (e->accessibleName() == QLatin1String("Sequence"))
            return e;
    ADD_FAILURE() << "no sequence box";
    return nullptr;
}

template <typename T>
T* named(const char* name)
{
    for (T* w : calculator_window()->findChildren<T*>())
        if (w->accessibleName() == QLatin1String(name))
            return w;
    ADD_FAILURE() << "nothing named " << name;
    return nullptr;
}

void type_into(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // QTest types only what a US keyboard has; µ and Å come as one input.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

class Calculator : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fill_element_store();
        open_material_calculator();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator_window()));
    }
};

} // namespace

TEST_F(Calculator, OpensWithTheFormulaFocusedAndOneWindowAtATime)
{
    QWidget* w = calculator_window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(QApplication::focusWidget(), field("Formula"));
    open_material_calculator();
    EXPECT_EQ(calculator_window(), w);
    // Tab goes from the formula to the density.
    QTest::keyClick(field("Formula"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field("Density"));
}

TEST_F(Calculator, EveryKeystrokeRecomputesTheResult)
{
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("D2"));
    // D2 alone needs a density (D alone, as the letters came, had its
    // element's number density): no result shows as current.
    EXPECT_TRUE(result().isEmpty() || greyed());
    QTest::keyClicks(field("Formula"), QStringLiteral("O"));
    type_into(field("Density"), QStringLiteral("1.1044"));
    // The SLD of heavy water at 1.1044 g/cm3.
    EXPECT_TRUE(result().contains(QStringLiteral("6.35668"))) << result().toStdString();
    EXPECT_TRUE(error_under(field("Formula")).isEmpty());
}

TEST_F(Calculator, ErrorsShowInRedUnderTheirFieldWithTheColumn)
{
    type_into(field("Density"), QStringLiteral("2"));
    type_into(field("Formula"), QStringLiteral("H2Xx"));
    EXPECT_EQ(error_under(field("Formula")), QStringLiteral("column 3: unknown symbol 'Xx'"));
    // The last good result, H2's as the letters came, stays in grey.
    EXPECT_TRUE(result().startsWith(QStringLiteral("=> H2\n"))) << result().toStdString();
    EXPECT_TRUE(greyed());
    type_into(field("Formula"), QStringLiteral("H2O"));
    EXPECT_FALSE(greyed());
    type_into(field("Density"), QStringLiteral("abc"));
    EXPECT_TRUE(error_under(field("Density")).contains(QStringLiteral("not a number")));
    EXPECT_TRUE(error_under(field("Formula")).isEmpty());
    type_into(field("Density"), QStringLiteral("0"));
    EXPECT_TRUE(error_under(field("Density")).contains(QStringLiteral("out of range")));
    type_into(field("Density"), QStringLiteral("1"));
    type_into(field("Thickness"), QStringLiteral("-1"));
    EXPECT_TRUE(error_under(field("Thickness")).contains(QStringLiteral("thickness")));
    type_into(field("Thickness"), QStringLiteral("0.1"));
    EXPECT_FALSE(result().isEmpty());
}

// The energy field takes keV and line names separated by commas; the sheet
// then shows those energies, and a bad one is marked under the field with
// its column and the forms it takes.
TEST_F(Calculator, TheEnergyFieldChoosesTheXrayEnergies)
{
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("SiO2@2.2"));
    EXPECT_TRUE(result().contains(QStringLiteral(". Cu Kα:"))) << result().toStdString();
    type_into(field("X-ray energies"), QStringLiteral("8.048, Ag-Ka1"));
    EXPECT_TRUE(error_under(field("X-ray energies")).isEmpty());
    EXPECT_FALSE(result().contains(QStringLiteral(". Cu Kα:"))) << result().toStdString();
    EXPECT_TRUE(result().contains(QStringLiteral(". 8.048 keV:"))) << result().toStdString();
    EXPECT_TRUE(result().contains(QStringLiteral(". Ag-Ka1, 22.16"))) << result().toStdString();
    // Silica's X-ray SLD at 8.048 keV.
    EXPECT_TRUE(result().contains(QStringLiteral("18.8644"))) << result().toStdString();

    type_into(field("X-ray energies"), QStringLiteral("8.048, 0"));
    const QString error = error_under(field("X-ray energies"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("column 8: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("in keV"))) << error.toStdString();
    EXPECT_TRUE(error_under(field("Formula")).isEmpty());
    // The last good result stays, greyed.
    EXPECT_TRUE(greyed());
    type_into(field("X-ray energies"), QString());
    EXPECT_FALSE(greyed());
    EXPECT_TRUE(result().contains(QStringLiteral(". Cu Kα:")));
}

// The field an error shows under is the one its diagnostic names, whatever
// its words: the mixture's missing density speaks of a density but belongs to
// the formula, and no other field shows anything.
TEST_F(Calculator, ADiagnosticsFieldIsTheWindowFieldItShowsUnder)
{
    struct Case {
        const char* formula;
        const char* density;
        const char* thickness;
        const char* wavelength;
        material::Field field;
        const char* shown_under;
    } cases[] = {
        {"H2Xx", "2", "0.1", "1.798", material::Field::formula, "Formula"},
        {"30%wt NaCl // KCl", "", "0.1", "1.798", material::Field::formula, "Formula"},
        {"Es", "", "0.1", "1.798", material::Field::density, "Density"},
        {"SiO2", "", "0.1", "1.798", material::Field::density, "Density"},
        {"SiO2", "2000", "0.1", "1.798", material::Field::density, "Density"},
        {"SiO2", "2.2", "0", "1.798", material::Field::thickness, "Thickness"},
        {"SiO2", "2.2", "0.1", "5000", material::Field::wavelength, "Wavelength"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula + std::string(" ") + c.density + " " + c.thickness + " " + c.wavelength);
        type_into(field("Formula"), QString::fromUtf8(c.formula));
        type_into(field("Density"), QString::fromUtf8(c.density));
        type_into(field("Thickness"), QString::fromUtf8(c.thickness));
        type_into(field("Wavelength"), QString::fromUtf8(c.wavelength));
        material::Options options;
        if (*c.density)
            options.density = std::stod(c.density);
        options.thickness_cm = std::stod(c.thickness);
        options.wavelength_A = std::stod(c.wavelength);
        const auto expected = material::calculate(c.formula, options);
        ASSERT_FALSE(expected.ok());
        EXPECT_EQ(expected.error().field, c.field);
        for (const char* name : {"Formula", "Density", "Thickness", "Wavelength"}) {
            SCOPED_TRACE(name);
            if (std::string_view(name) == c.shown_under)
                EXPECT_EQ(error_under(field(name)), QString::fromStdString(expected.error().text()));
            else
                EXPECT_TRUE(error_under(field(name)).isEmpty()) << error_under(field(name)).toStdString();
        }
        // No result shows as current: the last good one is greyed, or
        // there was none since the formula was cleared.
        EXPECT_TRUE(result().isEmpty() || greyed());
    }
    type_into(field("Thickness"), QStringLiteral("0.1"));
    type_into(field("Wavelength"), QStringLiteral("1.798"));
}

// A screen reader reads a field's error with the field, as its description,
// and the error goes with the fault; without one, Qt describes a field by
// its placeholder.
TEST_F(Calculator, ScreenReadersReadAFieldsErrorAsItsDescription)
{
    auto description = [](const char* name) {
        return QAccessible::queryAccessibleInterface(field(name))->text(QAccessible::Description);
    };
    auto no_error = [&](const char* name) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(error_under(field(name)).isEmpty());
        EXPECT_EQ(description(name), field(name)->placeholderText());
    };
    type_into(field("Density"), QStringLiteral("2"));
    type_into(field("Formula"), QStringLiteral("H2Xx"));
    EXPECT_EQ(description("Formula"), QStringLiteral("column 3: unknown symbol 'Xx'"));
    no_error("Density");
    type_into(field("Formula"), QStringLiteral("H2O"));
    type_into(field("Density"), QStringLiteral("abc"));
    no_error("Formula");
    EXPECT_EQ(description("Density"), error_under(field("Density")));
    type_into(field("Density"), QStringLiteral("1"));
    no_error("Density");
}

TEST_F(Calculator, TheDensityFieldShowsTheDensityThatWouldBeUsed)
{
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("Fe"));
    EXPECT_TRUE(field("Density")->placeholderText().startsWith(QStringLiteral("7.86 ")))
        << field("Density")->placeholderText().toStdString();
    type_into(field("Formula"), QStringLiteral("SiO2@2.2"));
    EXPECT_TRUE(field("Density")->placeholderText().startsWith(QStringLiteral("2.2 ")));
    type_into(field("Formula"), QStringLiteral("SiO2"));
    EXPECT_EQ(field("Density")->placeholderText(), QStringLiteral("needed"));
}

// The window says how it read an input that could be misread, and refuses
// what it will not guess, under the formula with what to write instead.
TEST_F(Calculator, TheResultStatesTheReadingAndRefusalsSayWhatToWrite)
{
    type_into(field("Density"), QStringLiteral("2.286"));
    type_into(field("Formula"), QStringLiteral("CuSO4.5H2O"));
    EXPECT_TRUE(result().contains(QStringLiteral("read as the hydrate CuSO4·5H2O"))) << result().toStdString();
    type_into(field("Formula"), QStringLiteral("6LiF"));
    EXPECT_TRUE(result().isEmpty());
    EXPECT_TRUE(error_under(field("Formula")).contains(QStringLiteral("Li[6]F")))
        << error_under(field("Formula")).toStdString();
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("H2O"));
    EXPECT_TRUE(field("Density")->placeholderText().startsWith(QStringLiteral("0.99705 ")))
        << field("Density")->placeholderText().toStdString();
    EXPECT_TRUE(result().contains(QStringLiteral("contrast match's waters"))) << result().toStdString();
    // The misreadings the engine says, the window says: a count like a mass
    // number, the digit 0 for O, a gas's g/L typed as g/cm3; and the sources.
    for (const auto& [formula, says] : {std::pair {"He3@0.000125", "He3 is read as 3 He atoms"},
             std::pair {"H20@1", "for water write H2O@1"},
             std::pair {"He@0.1786", "0.1786 is helium's density in g/L"}}) {
        type_into(field("Formula"), QString::fromUtf8(formula));
        EXPECT_TRUE(result().contains(QString::fromUtf8(says))) << formula << ": " << result().toStdString();
    }
    // In the density field a bare number warns as after @; one that says
    // its unit is taken as said.
    type_into(field("Formula"), QStringLiteral("He"));
    for (const auto& [density, warned] : {std::pair {"0.1786", true}, std::pair {"0.1786 g/cm3", false}}) {
        type_into(field("Density"), QString::fromUtf8(density));
        EXPECT_EQ(result().contains(QStringLiteral("helium's density in g/L")), warned)
            << density << ": " << result().toStdString();
    }
    type_into(field("Density"), QString());
    EXPECT_TRUE(result().contains(QStringLiteral("Sources:"))) << result().toStdString();
}

TEST_F(Calculator, CtrlCCopiesTheResultText)
{
    type_into(field("Formula"), QStringLiteral("V"));
    type_into(field("Density"), QString());
    ASSERT_FALSE(result().isEmpty());
    QApplication::clipboard()->clear();
    QTest::keyClick(field("Formula"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), result());
}

TEST_F(Calculator, ScreenReadersReadTheFieldsByTheirLabels)
{
    for (const char* name : {"Formula", "Density", "Thickness", "Wavelength"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field(name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QLatin1String(name));
        // The visible label is the field's buddy, so its mnemonic reaches it.
        bool labelled = false;
        for (QLabel* label : calculator_window()->findChildren<QLabel*>())
            labelled = labelled || label->buddy() == field(name);
        EXPECT_TRUE(labelled);
    }
}

// The window opens wholly on the screen, wide enough for the result's lines;
// longer ones, the warnings, wrap instead of scrolling sideways.
TEST_F(Calculator, OpensOnTheScreenAndWrapsLongLines)
{
    QWidget* w = calculator_window();
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
        << w->frameGeometry().height();
    auto* text = result_box();
    const QFontMetrics metrics(text->font());
    EXPECT_GE(text->viewport()->width(), metrics.horizontalAdvance(QString(80, QLatin1Char('0'))));
    // Gadolinium's warning is longer than any window.
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("Gd2O3@7.41"));
    ASSERT_TRUE(result().contains(QStringLiteral("looks like a slip")));
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
    // The warning's line, laid out at the sheet's width (whether or not a
    // paint has done it yet), takes more than one.
    const QTextBlock slip = text->document()->find(QStringLiteral("looks like a slip")).block();
    ASSERT_NE(slip.layout(), nullptr);
    text->document()->documentLayout()->blockBoundingRect(slip);
    EXPECT_GT(slip.layout()->lineCount(), 1);
}

// The sequence mode reads a pasted sequence or FASTA record of the chosen
// kind, as the command line does; its faults show under the formula field
// with their line and column, and the exchange and deuteration fields take
// their own.
TEST_F(Calculator, ASequenceOrFastaRecordIsWorkedAsItsChain)
{
    auto* kind = calculator_window()->findChild<QComboBox*>();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->accessibleName(), QStringLiteral("Input"));
    type_into(field("Density"), QString());
    kind->setCurrentIndex(1);
    QPlainTextEdit* box = sequence_box();
    ASSERT_TRUE(box->isVisible());
    EXPECT_FALSE(field("Formula")->isVisible());
    box->clear();
    QTest::keyClicks(box, QStringLiteral("KVFGR CELAA"));
    const auto chain = biomolecules::read_sequence("KVFGRCELAA", biomolecules::SequenceKind::protein).value();
    const auto expected = material::calculate_molecule(chain.composition, "protein", {}, chain.residues);
    ASSERT_TRUE(expected.ok());
    const QString sequence = QString::fromStdString(material::text_sheet(expected.value()));
    EXPECT_EQ(result(), sequence);
    EXPECT_TRUE(result().contains(QStringLiteral("protein of                          10 residues")));
    EXPECT_EQ(named<QLabel>("Residues")->text(), QStringLiteral("10 residues"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("tabula-sheet --protein 'KVFGR CELAA'"));
    // Pasted, with its line breaks.
    box->setPlainText(QStringLiteral(">hen lysozyme fragment\nKVFGR\nCELAA"));
    EXPECT_EQ(result(), QStringLiteral(">hen lysozyme fragment\n") + sequence);
    box->setPlainText(QStringLiteral("KVFGRO"));
    EXPECT_TRUE(error_under(box).startsWith(QStringLiteral("line 1, column 6: 'O'"))) << error_under(box).toStdString();
    EXPECT_TRUE(greyed());

    box->setPlainText(QStringLiteral("KVFGRCELAA"));
    type_into(field("Exchange"), QStringLiteral("2"));
    EXPECT_TRUE(error_under(field("Exchange")).contains(QStringLiteral("exchange")));
    EXPECT_TRUE(error_under(box).isEmpty());
    type_into(field("Exchange"), QStringLiteral("0.5"));
    type_into(field("Deuteration"), QStringLiteral("-1"));
    EXPECT_TRUE(error_under(field("Deuteration")).contains(QStringLiteral("deuteration")));
    type_into(field("Deuteration"), QStringLiteral("0"));
    EXPECT_TRUE(result().contains(QStringLiteral("50 % exchanged")));
    type_into(field("Exchange"), QStringLiteral("1"));
    EXPECT_EQ(result(), sequence);
    kind->setCurrentIndex(0);
}

// The thickness and wavelength take their units, a plain number staying in
// cm and Å: 2 mm gives the 0.2 cm results, to the last character.
TEST_F(Calculator, FieldsTakeUnits)
{
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("SiO2@2.2"));
    type_into(field("Thickness"), QStringLiteral("0.2"));
    type_into(field("Wavelength"), QStringLiteral("4"));
    const QString plain = result();
    ASSERT_TRUE(plain.contains(QStringLiteral("transmission of 0.2 cm"))) << plain.toStdString();
    struct Case {
        const char* thickness;
        const char* wavelength;
    } cases[] = {{"2 mm", "4"}, {"2mm", "0.4 nm"}, {"2000 µm", "4 Å"}, {"2000 μm", "4 A"}, {" 2000um ", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        type_into(field("Thickness"), QString::fromUtf8(c.thickness));
        type_into(field("Wavelength"), QString::fromUtf8(c.wavelength));
        EXPECT_TRUE(error_under(field("Thickness")).isEmpty()) << error_under(field("Thickness")).toStdString();
        EXPECT_TRUE(error_under(field("Wavelength")).isEmpty());
        EXPECT_EQ(result(), plain);
        EXPECT_FALSE(greyed());
    }
    type_into(field("Thickness"), QStringLiteral("0.1"));
    type_into(field("Wavelength"), QStringLiteral("1.798"));
}

// An error, here a decimal comma or a unit of the wrong kind, keeps the last
// good result in view, greyed, and marks the field with what to write.
TEST_F(Calculator, AnErrorGreysTheLastGoodResultAndMarksTheField)
{
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("SiO2@2.2"));
    type_into(field("Thickness"), QStringLiteral("2 mm"));
    const QString good = result();
    ASSERT_FALSE(good.isEmpty());
    struct Case {
        const char* thickness;
        const char* error;
    } cases[] = {
        {"2,5 mm", "column 2: the thickness '2,5 mm' has a decimal comma: write a point, '2.5 mm'"},
        {"4 Å", "column 3: the thickness '4 Å' is in 'Å', a unit of wavelength: give nm, µm, mm, cm or m"},
        {"2 mn", "column 3: the thickness '2 mn' has an unknown unit 'mn': give nm, µm, mm, cm or m"},
        {"mm", "the thickness 'mm' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        // Pasted, so that no good value comes on the way as when typing.
        field("Thickness")->setText(QString::fromUtf8(c.thickness));
        EXPECT_EQ(error_under(field("Thickness")), QString::fromUtf8(c.error));
        EXPECT_EQ(result(), good);
        EXPECT_TRUE(greyed());
        EXPECT_EQ(result_box()->accessibleDescription(), QStringLiteral("out of date: the input has an error"));
    }
    // A decimal comma in the formula is the formula's error.
    type_into(field("Thickness"), QStringLiteral("2 mm"));
    field("Formula")->setText(QStringLiteral("SiO2@2,2"));
    EXPECT_EQ(error_under(field("Formula")), QStringLiteral("column 7: a decimal comma: write a point, 2.2"));
    EXPECT_TRUE(greyed());
    type_into(field("Formula"), QStringLiteral("SiO2@2.2"));
    EXPECT_EQ(result(), good);
    EXPECT_FALSE(greyed());
    EXPECT_TRUE(result_box()->accessibleDescription().isEmpty());
    // An empty formula is no error: it clears the result.
    type_into(field("Formula"), QString());
    EXPECT_TRUE(result().isEmpty());
    EXPECT_FALSE(greyed());
    type_into(field("Thickness"), QStringLiteral("0.1"));
}

// Escape and Ctrl+W close the calculator, as they close a sheet; Ctrl+M
// brings it back as it was left.
TEST_F(Calculator, EscapeAndCtrlWCloseItAndItComesBackAsItWas)
{
    type_into(field("Formula"), QStringLiteral("SiO2"));
    type_into(field("Density"), QStringLiteral("2.2"));
    type_into(field("Thickness"), QStringLiteral("2 mm"));
    const QString sheet = result();
    for (QKeyCombination key : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QWidget* w = calculator_window();
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(field("Formula"), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); })) << "still open";
        open_material_calculator();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator_window()));
        EXPECT_EQ(field("Formula")->text(), QStringLiteral("SiO2"));
        EXPECT_EQ(field("Density")->text(), QStringLiteral("2.2"));
        EXPECT_EQ(field("Thickness")->text(), QStringLiteral("2 mm"));
        EXPECT_EQ(result(), sheet);
    }
    type_into(field("Thickness"), QStringLiteral("0.1"));
}

// Escape in an open drop-down list closes the list and nothing else; once
// the list is closed, Escape closes the calculator.
TEST_F(Calculator, EscapeInAnOpenListClosesOnlyTheList)
{
    QWidget* w = calculator_window();
    for (QComboBox* list : w->findChildren<QComboBox*>()) {
        SCOPED_TRACE(list->accessibleName().toStdString());
        if (!list->isEnabled() || !list->isVisible())
            continue;
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        list->setFocus();
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : popup, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); })) << "the list stayed open";
        EXPECT_TRUE(w->isVisible()) << "the calculator closed";
        EXPECT_EQ(calculator_window(), w);
        // With the list closed, Escape closes the calculator.
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); })) << "Escape on a closed list left it open";
        open_material_calculator();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
}

namespace {

// Quoted for the shell, whatever the text holds.
std::string shell_quoted(const QString& text)
{
    std::string quoted = "'";
    for (char c : text.toStdString())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The window's fields and the command line's options they stand for.
struct FieldOption {
    const char* field;
    const char* option;
    const char* empty; // what the field holds when the option is not given
};
constexpr FieldOption field_options[] = {
    {"Density", "--density", ""},
    {"Thickness", "--thickness", "0.1"},
    {"Wavelength", "--wavelength", "1.798"},
    {"X-ray energies", "--energy", ""},
    {"Exchange", "--exchange", "1"},
    {"Deuteration", "--deuteration", "0"},
};

} // namespace

// The window and `tabula-sheet --material` go through the one engine entry:
// for the same input and options the window shows the sheet the command line
// prints, character for character, and refuses what it refuses with the same
// words.
TEST_F(Calculator, TheSheetIsTheCommandLinesSheet)
{
    struct Case {
        const char* formula;
        std::vector<std::pair<const char*, const char*>> fields;
    } cases[] = {
        {"D2O", {}},
        {"150mM NaCl // D2O", {}},
        {"150mM NaCl // 20mM C4H11NO3@1.35 // H2O", {{"Thickness", "1 mm"}}},
        {"30%vol H2O@0.99705 // D2O@1.1044", {{"Wavelength", "0.4 nm"}}},
        {"SiO2", {{"Density", "2.2"}, {"Thickness", "2 mm"}}},
        {"Gd2O3@7.41", {{"Thickness", "1mm"}, {"X-ray energies", "50.2"}}},
        {"SiO2@2.2", {{"X-ray energies", "8.048, 17.4793"}, {"Exchange", "0.5"}}},
        {"H2O", {{"Density", "1"}, {"Thickness", "0.1"}, {"Wavelength", "1.798"}}},
        {"B[10]4C", {{"Density", "2.52"}}},
        {"Li[6]F@2.64", {{"Wavelength", "4"}}},
        {"C6H7Hx5O6@1.54", {{"Exchange", "0.5"}, {"Deuteration", "0.3"}}},
        {"CuSO4.5H2O", {{"Density", "2.286"}}},
        {"Fe", {}},
        {"H2O", {{"Thickness", "50 µm"}}},
        {"Xx2O", {}},
        {"SiO2", {}},
        {"6LiF", {{"Density", "2.64"}}},
        {"SiO2@2,2", {}},
        {"150mM NaCl", {}},
        {"H2O@1.5 // D2O", {}},
    };
    for (const Case& c : cases) {
        std::string command = TABULA_SHEET_BINARY " --material " + shell_quoted(QString::fromUtf8(c.formula));
        for (const FieldOption& f : field_options) {
            const char* value = f.empty;
            for (const auto& [name, given] : c.fields)
                if (std::string_view(name) == f.field) {
                    value = given;
                    // The command line takes one energy a --energy.
                    for (const QString& part : QString::fromUtf8(given).split(QLatin1Char(',')))
                        command += std::string(" ") + f.option + " " + shell_quoted(part.trimmed());
                }
            type_into(field(f.field), QString::fromUtf8(value));
        }
        SCOPED_TRACE(command);
        type_into(field("Formula"), QString());
        field("Formula")->setText(QString::fromUtf8(c.formula));
        const CommandResult sheet = run_command(command + " 2>/dev/null");
        if (sheet.status == 0) {
            EXPECT_FALSE(greyed());
            EXPECT_EQ(result().toStdString(), sheet.out);
            // Copy as command gives a command line that prints the same.
            QApplication::clipboard()->clear();
            QTest::keyClick(field("Formula"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            const QString copied = QApplication::clipboard()->text();
            EXPECT_TRUE(copied.startsWith(QStringLiteral("tabula-sheet --material "))) << copied.toStdString();
            const CommandResult again
                = run_command(TABULA_SHEET_BINARY + copied.mid(12).toStdString() + " 2>/dev/null");
            EXPECT_EQ(again.status, 0) << copied.toStdString();
            EXPECT_EQ(again.out, sheet.out) << copied.toStdString();
            continue;
        }
        EXPECT_EQ(sheet.status, 2);
        EXPECT_TRUE(result().isEmpty() || greyed());
        // The command line says "tabula-sheet: 'FORMULA': " before the words.
        const std::string said = run_command(command + " 2>&1").out;
        // Shown under the formula, or the field the fault is in.
        QString shown = error_under(field("Formula"));
        for (const FieldOption& f : field_options)
            if (shown.isEmpty())
                shown = error_under(field(f.field));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(said.ends_with(": " + shown.toStdString() + "\n")) << said << "\nshown: " << shown.toStdString();
    }
    for (const FieldOption& f : field_options)
        type_into(field(f.field), QString::fromUtf8(f.empty));
}

// A 300-character token, a lower-case sequence pasted while Input is
// Formula, neither widens the window past the screen nor fills it: its
// message quotes at most about 40 characters of it. Showing and clearing a
// message moves no other field.
TEST_F(Calculator, ALongTokenKeepsTheWindowOnTheScreenAndTheFieldsInPlace)
{
    QWidget* w = calculator_window();
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("SiO2@2.2"));
    QApplication::processEvents();
    const QRect before = w->frameGeometry();
    std::vector<QPoint> places;
    for (const FieldOption& f : field_options)
        places.push_back(field(f.field)->mapTo(w, QPoint(0, 0)));

    field("Formula")->setText(QString(300, QLatin1Char('k')));
    QApplication::processEvents();
    const QString shown = error_under(field("Formula"));
    ASSERT_FALSE(shown.isEmpty());
    qsizetype longest = 0;
    for (const QString& word : shown.split(QLatin1Char(' ')))
        longest = std::max(longest, word.size());
    EXPECT_LE(longest, 45) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(w->frameGeometry().width(), before.width());
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
    const auto fields_in_place = [&] {
        for (std::size_t i = 0; i < std::size(field_options); ++i)
            EXPECT_EQ(field(field_options[i].field)->mapTo(w, QPoint(0, 0)), places[i]) << field_options[i].field;
    };
    // Longer than its line, the message is cut there where it is drawn, and
    // whole in its tooltip: nothing under it moves.
    fields_in_place();
    bool tipped = false;
    for (QLabel* label : w->findChildren<QLabel*>())
        tipped = tipped || (label->text() == shown && label->toolTip() == shown);
    EXPECT_TRUE(tipped);

    // Messages short and long, shown and cleared: the fields stay where they
    // were.
    for (const char* formula : {"Xx2O", "H2O@", "kkkk"}) {
        SCOPED_TRACE(formula);
        field("Formula")->setText(QString::fromUtf8(formula));
        QApplication::processEvents();
        ASSERT_FALSE(error_under(field("Formula")).isEmpty());
        fields_in_place();
    }
    type_into(field("Formula"), QStringLiteral("SiO2@2.2"));
    QApplication::processEvents();
    fields_in_place();
    EXPECT_EQ(w->frameGeometry().size(), before.size());
}

// Above the sheet, the key numbers in selectable text that a screen reader
// reads as the summary, written as the sheet writes them.
TEST_F(Calculator, TheSummaryShowsTheKeyValuesAtAGlance)
{
    auto* summary = [] {
        for (QLabel* l : calculator_window()->findChildren<QLabel*>())
            if (l->accessibleName() == QStringLiteral("Summary"))
                return l;
        return static_cast<QLabel*>(nullptr);
    }();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(summary->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("D2O@1.1044"));
    const QString text = summary->text();
    for (const char* part : {"Neutrons at 1.798 Å: SLD 6.35668 10⁻⁶ Å⁻², imaginary ",
             "0.1 cm: transmission 0.9",
             ", 1/e length ",
             "\n  D2O match ",
             "X-rays at Cu Kα: μ/ρ ",
             "cm²/g, SLD "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Molecule")));
    // The values are the sheet's.
    EXPECT_TRUE(result().contains(QStringLiteral("6.35668 10⁻⁶ Å⁻²")));
    // The first energy asked for.
    type_into(field("X-ray energies"), QStringLiteral("17.4793"));
    EXPECT_TRUE(summary->text().contains(QStringLiteral("X-rays at Mo Kα"))
        || summary->text().contains(QStringLiteral("X-rays at 17.4793 keV")))
        << summary->text().toStdString();
    type_into(field("X-ray energies"), QString());
    // A molecule's molar mass, exchangeable H and match point.
    type_into(field("Formula"), QStringLiteral("C6H7Hx5O6@1.54"));
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("Molecule: molar mass "))) << summary->text().toStdString();
    EXPECT_TRUE(summary->text().contains(QStringLiteral("exchangeable H 5, match point ")))
        << summary->text().toStdString();
    // An error greys it with the sheet; an empty formula empties it.
    field("Formula")->setText(QStringLiteral("Xx"));
    EXPECT_EQ(summary->palette().color(QPalette::WindowText),
        summary->palette().color(QPalette::Disabled, QPalette::WindowText));
    type_into(field("Formula"), QString());
    EXPECT_TRUE(summary->text().isEmpty());
}

// Nothing pasted is dropped in silence: a 100,000-residue protein is worked
// out whole, a 50-record FASTA text offers every record, each giving the
// sheet `tabula-sheet --fasta` prints for it, the refused ones named; a
// formula longer than the line's default limit is kept whole and refused
// with the engine's words.
TEST_F(Calculator, LongSequencesAndManyRecordsAreWorkedOutWhole)
{
    type_into(field("Density"), QString());
    auto* kind = named<QComboBox>("Input");
    kind->setCurrentIndex(1);
    QPlainTextEdit* box = sequence_box();

    const QString residues = QStringLiteral("ACDEFGHIKLMNPQRSTVWY");
    QString protein;
    while (protein.size() < 100000)
        protein += residues;
    box->setPlainText(protein);
    EXPECT_EQ(named<QLabel>("Residues")->text(), QStringLiteral("100000 residues"));
    EXPECT_TRUE(result().contains(QStringLiteral(" 100000 residues"))) << result().left(400).toStdString();
    const auto whole = material::calculate(protein.toStdString(), {}, biomolecules::SequenceKind::protein);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(result().toStdString(), material::text_sheet(whole.value()));

    std::string fasta;
    for (int i = 1; i <= 50; ++i) {
        fasta += ">record " + std::to_string(i) + "\n";
        fasta += i == 17 || i == 33 ? "KVFGRO\n" : protein.left(30 + 7 * i).toStdString() + "\n";
    }
    box->setPlainText(QString::fromStdString(fasta));
    auto* records = named<QComboBox>("Record");
    ASSERT_TRUE(records->isVisible());
    ASSERT_EQ(records->count(), 50);
    const QString count = named<QLabel>("Residues")->text();
    EXPECT_TRUE(count.startsWith(QStringLiteral("50 records, "))) << count.toStdString();
    EXPECT_TRUE(count.endsWith(QStringLiteral("2 refused: record 17, record 33"))) << count.toStdString();
    char path[] = "/tmp/calculator_fasta_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, fasta.data(), fasta.size()), static_cast<ssize_t>(fasta.size()));
    close(fd);
    const std::string printed
        = run_command(TABULA_SHEET_BINARY " --fasta " + std::string(path) + " --kind protein 2>/dev/null").out;
    const std::string said
        = run_command(TABULA_SHEET_BINARY " --fasta " + std::string(path) + " --kind protein 2>&1 >/dev/null").out;
    std::remove(path);
    // Copy as command gives the records on standard input.
    QApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString command = QApplication::clipboard()->text();
    ASSERT_TRUE(command.startsWith(QStringLiteral("tabula-sheet --fasta - --kind protein <<'END'\n>record 1\n")))
        << command.left(80).toStdString();
    EXPECT_EQ(run_command(TABULA_SHEET_BINARY + command.mid(12).toStdString() + "\n").out, printed);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i + 1);
        records->setCurrentIndex(i);
        records->activated(i);
        if (i == 16 || i == 32) {
            const QString shown = error_under(box);
            EXPECT_TRUE(shown.startsWith(QStringLiteral("record 'record %1': ").arg(i + 1))) << shown.toStdString();
            EXPECT_NE(said.find(shown.mid(shown.indexOf(QStringLiteral(": ")) + 2).toStdString()), std::string::npos)
                << said;
            continue;
        }
        EXPECT_TRUE(error_under(box).isEmpty());
        EXPECT_TRUE(result().startsWith(QStringLiteral(">record %1\n").arg(i + 1))) << result().left(80).toStdString();
        EXPECT_NE(printed.find(result().toStdString()), std::string::npos);
    }
    box->clear();
    kind->setCurrentIndex(0);

    const QString formula = QString(40000, QLatin1Char('H'));
    field("Formula")->setText(formula);
    EXPECT_EQ(field("Formula")->text().size(), 40000);
    EXPECT_FALSE(error_under(field("Formula")).isEmpty());
    type_into(field("Formula"), QString());
}

// The sheet and the curve share the height: on a short window the curve
// has the room for a readable plot, the sheet down to its least, and on a
// tall one two thirds of it; once the divider is moved, its place stands as
// the window is resized.
TEST_F(Calculator, TheCurveTakesTheHeightOfAShortWindowUntilTheDividerIsMoved)
{
    QWidget* w = calculator_window();
    const QSize before = w->size();
    type_into(field("Density"), QString());
    type_into(field("Formula"), QStringLiteral("D2O"));
    auto* splitter = w->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    QWidget* sheet = splitter->widget(0);
    QWidget* curve = splitter->widget(1);
    QWidget* canvas = nullptr;
    for (QWidget* c : curve->findChildren<QWidget*>())
        if (c->accessibleName().startsWith(QStringLiteral("Neutron transmission of D2O")))
            canvas = c;
    ASSERT_NE(canvas, nullptr);
    const auto plot_height = [&] {
        const plot::ChartGeometry g
            = plot::chart_geometry(static_cast<const CurveView*>(curve)->chart(), {canvas->width(), canvas->height()});
        return g.plot.bottom - g.plot.top;
    };
    const auto resize_to = [&](int height) {
        w->resize(w->width(), height);
        QApplication::processEvents();
    };

    resize_to(720);
    EXPECT_LE(sheet->height(), sheet->minimumSizeHint().height() + 1);
    EXPECT_GE(plot_height(), 200);
    resize_to(1300);
    EXPECT_GE(curve->height(), 2 * (splitter->height() - splitter->handleWidth()) / 3 - 1);
    EXPECT_GT(sheet->height(), sheet->minimumSizeHint().height() + 100);

    // Dragged down by 80 pixels, the divider stays there through a resize
    // and back.
    resize_to(900);
    const int dragged = sheet->height() + 80;
    QWidget* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(0, 80));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, 80));
    QApplication::processEvents();
    ASSERT_NEAR(sheet->height(), dragged, 2);
    resize_to(1000);
    resize_to(900);
    EXPECT_NEAR(sheet->height(), dragged, 2);
    w->resize(before);
    QApplication::processEvents();
}
