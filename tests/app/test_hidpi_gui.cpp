// The viewer on a scaled display (run with QT_SCALE_FACTOR 1.5 and 2): lines
// and texts land where their portion coordinates put them, the sheet keeps a
// fixed-pitch font, and the pointer still finds the right cells.

#define QTEST_QPA_MOUSE_HANDLING

#include "app/tabula.h"
#include "app/tabula_win.h"
#include "data/tabula_mod.h"
#include "gui_support.h"
#include "table/cell_geometry.h"
#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace toolkit;

namespace {

// Checks the scaled viewer by comparing two pixel systems: positions computed in Qt's logical
// pixels, and ink found in a grabbed image, which is in device pixels. scale() is the factor
// between them, and logical_pixel() turns portion coordinates into the logical side. The viewer is
// started once for the suite, so the tests share main_window and sheet_window, and the resize in
// the line test stays in force for the tests after it. Mouse and key tests send logical
// coordinates and apply no factor.
class HiDpi : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        start_tabula();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(main_window)));
    }

    static double scale() { return window_widget(main_window)->devicePixelRatioF(); }

    // Uses the toolkit's own portion_to_pixel, so the result is relative to the drawing area, not
    // to the window. Callers that look into a grabbed image multiply by scale() afterwards, and
    // pass 0 for an axis they don't need.
    static QPoint logical_pixel(float x, float y)
    {
        QWidget* area = drawing_area_widget(main_window);
        return QPoint(portion_to_pixel(area->width(), x), portion_to_pixel(area->height(), y));
    }
};

} // namespace

TEST_F(HiDpi, TheDisplayReallyIsScaled)
{
    // An unset variable reads as 1, which fails the check below instead of letting the suite pass
    // unscaled.
    double want = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    EXPECT_GT(want, 1.0) << "run this test with QT_SCALE_FACTOR set";
    EXPECT_DOUBLE_EQ(scale(), want);
}

TEST_F(HiDpi, LinesAndTextsLandOnTheirPortionCoordinates)
{
    // The offscreen screen is small once scaled; give the table room, in
    // logical pixels, as on a desktop.
    window_widget(main_window)->resize(760, 420);
    // Lets the resize reach the drawing area before its size is read and its picture taken.
    QCoreApplication::processEvents();
    QWidget* area = drawing_area_widget(main_window);
    QImage image = area->grab().toImage();
    // The grab has device pixels: an area 760 wide gives an image 1140 wide at 1.5.
    ASSERT_EQ(image.width(), static_cast<int>(std::lround(area->width() * scale())));

    // Every vertical rule of row 4, found in device pixels below its symbols.
    int y = static_cast<int>(logical_pixel(0, 0.465f).y() * scale());
    // Holds the left edge of each rule. A dark pixel right beside the last recorded one is
    // skipped, so a rule two device pixels wide, say at 10 and 11, is recorded once, as 10.
    std::vector<int> rules;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 100 && (rules.empty() || rules.back() < x - 1))
            rules.push_back(x);
    ASSERT_EQ(rules.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        // Rules stand 0.05 apart, from 0.04 for rule 0 to 0.94 for rule 18.
        double want = logical_pixel(0.04f + 0.05f * static_cast<float>(i), 0).x() * scale();
        EXPECT_NEAR(rules[static_cast<std::size_t>(i)], want, 1.0) << "rule " << i;
    }

    // Hydrogen's symbol: its ink starts just right of and below its anchor.
    QPoint anchor = logical_pixel(0.05f, 0.1f);
    // Starting from the far edges makes a cell without ink fail the upper limits below.
    int left = image.width(), top = image.height();
    // The search box, 0.042 to 0.088 across, stays inside the column lines at 0.04 and 0.09, so
    // they aren't taken for ink.
    for (int yy = static_cast<int>(logical_pixel(0, 0.085f).y() * scale());
         yy < static_cast<int>(logical_pixel(0, 0.175f).y() * scale());
         ++yy)
        for (int x = static_cast<int>(logical_pixel(0.042f, 0).x() * scale());
             x < static_cast<int>(logical_pixel(0.088f, 0).x() * scale());
             ++x)
            if (qGray(image.pixel(x, yy)) < 100) {
                left = std::min(left, x);
                top = std::min(top, yy);
            }
    EXPECT_GE(left, anchor.x() * scale() - 1);
    // The allowance grows with the scale: 4 logical pixels are 6 device pixels at 1.5 and 8 at 2.
    EXPECT_LE(left, anchor.x() * scale() + 4 * scale());
    EXPECT_GE(top, anchor.y() * scale() - 1);
    EXPECT_LE(top, anchor.y() * scale() + 8 * scale());
}

TEST_F(HiDpi, TheSheetStaysFixedPitch)
{
    show_element_sheet(26);
    QFont font = default_text_font();
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    QFontMetricsF metrics(font, window_widget(sheet_window));
    // Narrow and wide letters, five of each, must take the same width as measured for the sheet's
    // own window.
    EXPECT_DOUBLE_EQ(
        metrics.horizontalAdvance(QStringLiteral("iiii.")), metrics.horizontalAdvance(QStringLiteral("MMMM0")));
}

TEST_F(HiDpi, HoverAndClickStillHitTheRightCells)
{
    for (int z : {1, 2, 26, 57, 58, 103}) {
        SCOPED_TRACE(z);
        PortionPoint c = cell_centre(z);
        QWidget* area = drawing_area_widget(main_window);
        // The events go to the main window, so the point in the drawing area is mapped to window
        // coordinates first.
        QPoint p = area->mapTo(window_widget(main_window),
            QPoint(gui_support::pixel_at(c.x, area->width()), gui_support::pixel_at(c.y, area->height())));
        QTest::mouseMove(window_widget(main_window), p);
        QCoreApplication::processEvents();
        EXPECT_EQ(status_bar_texts(main_window).at(2), to_utf8(tabula_mod::name(z).trimmed()));
        QTest::mouseClick(window_widget(main_window), Qt::LeftButton, Qt::NoModifier, p);
        QCoreApplication::processEvents();
        // Stops here without a sheet, since its paint list is dereferenced next.
        ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
        EXPECT_NE(
            text_of(*recorded_paint_list(sheet_window))
                .find("=> " + to_utf8(tabula_mod::symbol(z).trimmed()) + " " + to_utf8(tabula_mod::name(z).trimmed())),
            std::string::npos);
    }
}

// Scaled, the screen is small in the program's pixels; the calculator still
// opens wholly on it.
TEST_F(HiDpi, TheCalculatorOpensWhollyOnTheScreen)
{
    QWidget* main = window_widget(main_window);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(drawing_area_widget(main_window), Qt::Key_M, Qt::ControlModifier);
    QWidget* calculator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("Material calculator"))
            calculator = w;
    ASSERT_NE(calculator, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator));
    // The frame includes the title bar and borders, so these must fit on the screen too.
    const QRect frame = calculator->frameGeometry();
    EXPECT_TRUE(calculator->screen()->availableGeometry().contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    calculator->close();
}
