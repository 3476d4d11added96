// The viewer where its surroundings are not what it would like: a screen
// smaller than usual, two screens of different sizes and pixel ratios, and a
// system without the "Times new Roman" face. Each suite runs in the
// environment that its ctest entry sets up.

#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include "app/tabula.h"
#include "app/tabula_win.h"
#include "gui_support.h"
#include "table/table_drawing.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace toolkit;

namespace {

std::vector<std::string> failures;
void note_failure(std::string_view message)
{
    failures.emplace_back(message);
}

class Viewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_failure_reporter(note_failure);
        start_tabula();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(main_window)));
        show_element_sheet(26);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(sheet_window)));
    }

    void TearDown() override { EXPECT_TRUE(failures.empty()) << failures.front(); }
};

// The calculator as Ctrl+M in the main window opens it, or null.
QWidget* open_calculator()
{
    QWidget* main = window_widget(main_window);
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main))
        return nullptr;
    QTest::keyClick(drawing_area_widget(main_window), Qt::Key_M, Qt::ControlModifier);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("Material calculator") && QTest::qWaitForWindowExposed(w))
            return w;
    return nullptr;
}

long long covered(const QRect& a, const QRect& b)
{
    const QRect shared = a.intersected(b);
    return shared.isEmpty() ? 0 : static_cast<long long>(shared.width()) * shared.height();
}

using SmallScreen = Viewer;
using TwoScreens = Viewer;
using NoTimesFace = Viewer;

} // namespace

TEST_F(SmallScreen, BothWindowsStayWhollyOnTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry().size(), QSize(640, 480));
    for (WindowHandle w : {main_window, sheet_window}) {
        QRect frame = window_widget(w)->frameGeometry();
        EXPECT_TRUE(screen->availableGeometry().contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
    EXPECT_EQ(
        gui_support::placed(window_widget(main_window)), gui_support::expected_place(0.2f, 0.01f, 0.6f, 0.45f, screen));
    EXPECT_EQ(
        gui_support::placed(window_widget(sheet_window)), gui_support::expected_place(0.2f, 0.46f, 0.6f, 0.5f, screen));
}

// 640 x 480 leaves no side of the main window room for the calculator: it
// is wholly on the screen, and covers less of the main window than it would
// at its own size anywhere on the main window's side of the screen.
TEST_F(SmallScreen, TheCalculatorIsWhollyOnTheScreenCoveringLittleOfTheMainWindow)
{
    QWidget* calculator = open_calculator();
    ASSERT_NE(calculator, nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = calculator->frameGeometry(), main = window_widget(main_window)->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    QRect at_the_top = frame;
    at_the_top.moveTopLeft(area.topLeft());
    EXPECT_LT(covered(frame, main), covered(at_the_top, main));
    calculator->close();
}

TEST_F(TwoScreens, WindowsOpenOnThePrimaryScreenAtItsFractions)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* other = QGuiApplication::screens().at(primary == QGuiApplication::screens().at(0) ? 1 : 0);
    ASSERT_NE(primary->geometry().size(), other->geometry().size());
    ASSERT_NE(primary->devicePixelRatio(), other->devicePixelRatio());
    for (WindowHandle w : {main_window, sheet_window})
        EXPECT_EQ(window_widget(w)->screen(), primary);
    EXPECT_EQ(gui_support::placed(window_widget(main_window)),
        gui_support::expected_place(0.2f, 0.01f, 0.6f, 0.45f, primary));
    EXPECT_EQ(gui_support::placed(window_widget(sheet_window)),
        gui_support::expected_place(0.2f, 0.46f, 0.6f, 0.5f, primary));
}

// Of two screens, the calculator opens on the main window's, wholly on that
// screen; with too little room below the main window for a readable curve,
// it covers a part of it and leaves most of it in view.
TEST_F(TwoScreens, TheCalculatorOpensBelowTheMainWindowOnItsScreen)
{
    QWidget* calculator = open_calculator();
    ASSERT_NE(calculator, nullptr);
    QScreen* screen = window_widget(main_window)->screen();
    const QRect frame = calculator->frameGeometry(), main = window_widget(main_window)->frameGeometry();
    EXPECT_EQ(calculator->screen(), screen);
    EXPECT_TRUE(screen->availableGeometry().contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LT(covered(frame, main), main.width() * main.height() / 2);
    calculator->close();
}

TEST_F(NoTimesFace, TheTableDrawsInASerifFaceAndTheSheetStaysFixedPitch)
{
    QFontInfo table(font_of(SelectFont {table_face, table_points, 700}));
    EXPECT_EQ(table.family(), "DejaVu Serif") << "the fallback for the missing face";
    EXPECT_TRUE(table.bold());
    EXPECT_TRUE(QFontInfo(default_text_font()).fixedPitch());

    // The symbols are drawn: ink inside hydrogen's cell.
    QWidget* area = drawing_area_widget(main_window);
    QImage image = area->grab().toImage();
    int ink = 0;
    for (int y = gui_support::pixel_at(0.1f, area->height()); y < gui_support::pixel_at(0.17f, area->height()); ++y)
        for (int x = gui_support::pixel_at(0.05f, area->width()); x < gui_support::pixel_at(0.085f, area->width()); ++x)
            ink += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(ink, 10);
}
