// The Qt half of the toolkit on the offscreen platform: replay to pixels,
// flowing text, the status bar's clock, and closing the main window.

#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include "gui_support.h"
#include "toolkit/windows.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

using namespace toolkit;

namespace {

// Takes the year and month as people write them and shifts them to what std::tm holds: years since
// 1900 and months from zero, so 2027, 1 becomes 127, 0. The weekday and day of the year stay zero;
// nothing here computes them.
std::tm make_time(int year, int month, int day, int hour, int minute, int second = 0)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Format_RGB32 makes pixel() return opaque values, so they compare equal to those qRgb builds.
QImage snapshot(WindowHandle window)
{
    QWidget* area = drawing_area_widget(window);
    return area->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Dark means a weighted grey below 128, so pure red (grey 87) and pure blue (39) count as ink too.
// The point must lie inside the image.
bool is_ink(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Rows of the image that hold any dark pixel.
std::vector<int> inked_rows(const QImage& image)
{
    // Rows come out in ascending order, each at most once because of the break, so a jump of more
    // than one between neighbours marks a blank gap.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (is_ink(image, x, y)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

void resize_area(WindowHandle window, int width, int height)
{
    QWidget* w = window_widget(window);
    w->resize(width, height);
    // Lets pending resize and layout events run before the caller takes a snapshot.
    QCoreApplication::processEvents();
}

int ask_handler(WindowHandle)
{
    // A result of 1 lets the window close and 0 keeps it. Whatever is not IDYES gives 0, so
    // dismissing the box counts as No.
    return MESSAGE_BOX("Close?", "", MB_YESNO + MB_ICONQUESTION) == IDYES ? 1 : 0;
}

class ToolkitGui : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A test's clock may capture that test's locals by reference, and they are gone by now, so
        // it is dropped before the windows are torn down.
        set_clock(nullptr);
        // Windows that a test has already closed are skipped.
        for (WindowHandle w : opened)
            if (WINDOW_EXISTS(w))
                DESTROY_WINDOW(w);
        // Objects given to deleteLater wait for an event loop, and none runs between tests, so
        // their deletion is forced here rather than left to leak into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Calls `draw` once, between START_AUTOPAINT and END_AUTOPAINT, to record a list. Later
    // snapshots at other sizes replay that list and do not call `draw` again, which is what the
    // size tests rely on.
    WindowHandle secondary(const std::function<void(DrawingContext&)>& draw)
    {
        WindowHandle w = CREATE_SECONDARY_WINDOW("", 0.1f, 0.1f, 0.5f, 0.5f);
        opened.push_back(w);
        DrawingContext c;
        START_AUTOPAINT(w, c);
        draw(c);
        END_AUTOPAINT(c);
        return w;
    }

    // A main window whose close handler asks "Close?".
    WindowHandle main_window_that_asks()
    {
        // The handle is not added to `opened`: a caller must add it or see that the window closes.
        return CREATE_MAIN_WINDOW({.title = "t",
            .status_fields = fields,
            .x = 0.1f,
            .y = 0.1f,
            .width = 0.5f,
            .height = 0.5f,
            .close_handler = ask_handler});
    }

    std::vector<WindowHandle> opened;
    std::array<StatusField, 3> fields;
};

} // namespace

TEST_F(ToolkitGui, ReplayMapsPortionsToPixelsAtEverySize)
{
    // A coordinate left out equals the start's, so the first line is horizontal and the second
    // vertical.
    WindowHandle w = secondary([](DrawingContext& c) {
        DRAW_LINE(c, {.end_x = 0.75f, .start_x = 0.25f, .start_y = 0.5f});
        DRAW_LINE(c, {.end_y = 0.9f, .start_x = 0.1f, .start_y = 0.6f});
    });
    ASSERT_NE(recorded_paint_list(w), nullptr);
    EXPECT_EQ(recorded_paint_list(w)->size(), 2u);

    // The odd size makes portions fall between pixels: at 333 x 171 the horizontal line runs from
    // 83 (83.25) to 249 (249.75) on row 85 (85.5).
    struct Size {
        int width, height;
    } sizes[] = {{200, 100}, {400, 200}, {333, 171}};
    for (Size s : sizes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        resize_area(w, s.width, s.height);
        QImage image = snapshot(w);
        ASSERT_EQ(image.width(), s.width);
        int y = gui_support::pixel_at(0.5f, s.height);
        int x0 = gui_support::pixel_at(0.25f, s.width);
        int x1 = gui_support::pixel_at(0.75f, s.width);
        EXPECT_TRUE(is_ink(image, x0, y));
        EXPECT_TRUE(is_ink(image, x1, y));
        EXPECT_TRUE(is_ink(image, (x0 + x1) / 2, y));
        // The line is one pixel thick and includes both end pixels: at 200 x 100 it inks columns
        // 50 to 150 of row 50, leaving 49 and 151 clear.
        EXPECT_FALSE(is_ink(image, x0 - 1, y));
        EXPECT_FALSE(is_ink(image, x1 + 1, y));
        EXPECT_FALSE(is_ink(image, (x0 + x1) / 2, y - 1));
        EXPECT_FALSE(is_ink(image, (x0 + x1) / 2, y + 1));
        int vx = gui_support::pixel_at(0.1f, s.width);
        // Portion 0.75 is halfway between the vertical line's ends, 0.6 and 0.9, so rounding at
        // the ends cannot affect this check.
        EXPECT_TRUE(is_ink(image, vx, gui_support::pixel_at(0.75f, s.height)));
        EXPECT_FALSE(is_ink(image, vx + 1, gui_support::pixel_at(0.75f, s.height)));
    }
}

// Fills tile at their shared edges, a hatch sets exactly the pixels of its
// diagonals inside its rectangle, and a frame keeps its width in pixels.
TEST_F(ToolkitGui, RectanglesReplayToTheirPixels)
{
    // The recorded colours keep red in the low byte, the reverse of QRgb: 0x0000ff below is red,
    // 0xff0000 blue and 0x008000 green.
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 128, 0);
    WindowHandle w = secondary([](DrawingContext& c) {
        FILL_RECT(c, {0.25f, 0.0f, 0.25f, 0.25f}, 0x0000ff);
        FILL_RECT(c, {0.5f, 0.0f, 0.25f, 0.25f}, 0xff0000);
        HATCH_RECT(c, {0.125f, 0.5f, 0.375f, 0.375f}, 0x008000);
        FRAME_RECT(c, {0.75f, 0.5f, 0.25f, 0.5f}, 0xff0000, 3);
    });
    for (auto [width, height] : {std::pair {200, 100}, std::pair {333, 171}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        resize_area(w, width, height);
        QImage image = snapshot(w);
        // The corner pixel lies outside all four rectangles, so it serves as the reference for
        // unpainted area.
        const QRgb background = image.pixel(0, 0);

        PixelRect left = portion_rect_to_pixels(width, height, 0.25f, 0.0f, 0.25f, 0.25f);
        PixelRect right = portion_rect_to_pixels(width, height, 0.5f, 0.0f, 0.25f, 0.25f);
        // At width 333 the first fill covers columns 83 to 165 and the second starts at 166. The
        // pixel checks below assume this shared edge.
        ASSERT_EQ(left.x + left.width, right.x);
        for (int y = 0; y < left.height; ++y) {
            EXPECT_EQ(image.pixel(left.x - 1, y), background);
            EXPECT_EQ(image.pixel(left.x, y), red);
            EXPECT_EQ(image.pixel(right.x - 1, y), red);
            EXPECT_EQ(image.pixel(right.x, y), blue);
            EXPECT_EQ(image.pixel(right.x + right.width - 1, y), blue);
            EXPECT_EQ(image.pixel(right.x + right.width, y), background);
        }
        // Both fills start at row 0, so the height is also the first row beneath them.
        EXPECT_EQ(image.pixel(left.x, left.height), background);

        PixelRect hatch = portion_rect_to_pixels(width, height, 0.125f, 0.5f, 0.375f, 0.375f);
        int wrong = 0;
        // The scan goes two pixels beyond the rectangle on each side to catch hatching that spills
        // out.
        for (int y = hatch.y - 2; y < hatch.y + hatch.height + 2; ++y)
            for (int x = hatch.x - 2; x < hatch.x + hatch.width + 2; ++x) {
                bool inside = x >= hatch.x && x < hatch.x + hatch.width && y >= hatch.y && y < hatch.y + hatch.height;
                // The diagonals are counted from the drawing area's origin, not the rectangle's
                // corner, so the pattern does not shift with the rectangle's position.
                bool on_diagonal = (x + y) % hatch_spacing_pixels == 0;
                // Mismatches are summed so that a broken hatch gives one failure instead of one
                // for each pixel.
                wrong += image.pixel(x, y) != (inside && on_diagonal ? green : background);
            }
        EXPECT_EQ(wrong, 0);

        PixelRect frame = portion_rect_to_pixels(width, height, 0.75f, 0.5f, 0.25f, 0.5f);
        // The frame grows inward: its three pixels on each side lie within the mapped rectangle,
        // so the fourth pixel in and the one just outside stay background.
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(image.pixel(frame.x + d, frame.y + frame.height / 2), blue) << d;
            EXPECT_EQ(image.pixel(frame.x + frame.width - 1 - d, frame.y + frame.height / 2), blue) << d;
            EXPECT_EQ(image.pixel(frame.x + frame.width / 2, frame.y + d), blue) << d;
            EXPECT_EQ(image.pixel(frame.x + frame.width / 2, frame.y + frame.height - 1 - d), blue) << d;
        }
        EXPECT_EQ(image.pixel(frame.x + 3, frame.y + frame.height / 2), background);
        EXPECT_EQ(image.pixel(frame.x + frame.width / 2, frame.y + 3), background);
        EXPECT_EQ(image.pixel(frame.x - 1, frame.y + frame.height / 2), background);
    }
}

TEST_F(ToolkitGui, TextAtAPointHasItsTopLeftCornerThere)
{
    WindowHandle w = secondary([](DrawingContext& c) {
        NEW_FONT(c, "Times new Roman", 14, true);
        WRITE_TEXT(c, "H", TextPoint {0.5f, 0.25f});
    });
    for (int width : {300, 600}) {
        SCOPED_TRACE(width);
        resize_area(w, width, 200);
        QImage image = snapshot(w);
        int x0 = width / 2, y0 = 50;
        // Starting from the image's far edges makes a blank image fail the upper bounds below.
        int left = image.width(), top = image.height();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (is_ink(image, x, y)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
        // The glyph's ink starts at the corner or a few pixels inside it.
        EXPECT_GE(left, x0);
        EXPECT_LE(left, x0 + 4);
        EXPECT_GE(top, y0);
        EXPECT_LE(top, y0 + 8);
    }
}

TEST_F(ToolkitGui, FlowingTextMovesDownALineAfterEachText)
{
    WindowHandle w = secondary([](DrawingContext& c) {
        WRITE_TEXT(c, "||||");
        // The blank leaves no ink but still takes a line, which puts the second band two lines
        // down.
        WRITE_TEXT(c, " ");
        WRITE_TEXT(c, "||||", 255);
    });
    resize_area(w, 300, 200);
    QImage image = snapshot(w);
    std::vector<int> rows = inked_rows(image);
    ASSERT_FALSE(rows.empty());
    // Two bands of bars, the second two lines below the first.
    int first_top = rows.front();
    // Stays -1 if the rows have no gap, and the assertion after the loop then fails.
    int second_top = -1;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[i - 1] + 1) {
            second_top = rows[i];
            break;
        }
    ASSERT_GT(second_top, first_top);
    // No font is selected in the recording, so the spacing is expected to be that of the system's
    // fixed font.
    int line = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::FixedFont)).lineSpacing();
    EXPECT_NEAR(second_top - first_top, 2 * line, 2);
    // The colour passed with the third text: red bars.
    bool red = false;
    for (int x = 0; x < 60 && !red; ++x) {
        QRgb p = image.pixel(x, second_top + 2);
        // The loose thresholds accept bars whose edges are blended with the background.
        red = qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100;
    }
    EXPECT_TRUE(red);
}

TEST_F(ToolkitGui, StatusBarShowsTheInjectedClockAndTheTrimmedText)
{
    // The clock is set before the window is created because the texts are checked straight after
    // creation.
    set_clock([] { return make_time(2027, 1, 3, 9, 5); });
    SET_STATUS_FIELD(fields[0], {.kind = STATUS_DATE, .width = 0.15f});
    SET_STATUS_FIELD(fields[1], {.kind = STATUS_TIME, .width = 0.15f});
    SET_STATUS_FIELD(fields[2], {.kind = STATUS_TEXT, .width = 0.7f, .text = AnsiView(" ")});
    WindowHandle w = CREATE_MAIN_WINDOW(
        {.title = "t", .status_fields = fields, .x = 0.1f, .y = 0.1f, .width = 0.5f, .height = 0.5f});
    opened.push_back(w);
    // The lone blank of the text field shows as empty, while the time keeps its leading blank.
    EXPECT_EQ(status_bar_texts(w), (std::vector<std::string> {"01-03-2027", " 9:05", ""}));

    // Only the text is given, so the field keeps its kind and width.
    SET_STATUS_FIELD(fields[2], {.text = AnsiView("Fer      ")});
    UPDATE_STATUS_BAR(fields);
    EXPECT_EQ(status_bar_texts(w)[2], "Fer");
}

TEST_F(ToolkitGui, DateTurnsWithTheClockAfterMidnight)
{
    std::tm now = make_time(2027, 1, 3, 23, 59, 59);
    // Captured by reference, so assigning `now` later moves the clock without setting it again.
    set_clock([&now] { return now; });
    SET_STATUS_FIELD(fields[0], {.kind = STATUS_DATE, .width = 0.5f});
    SET_STATUS_FIELD(fields[1], {.kind = STATUS_TIME, .width = 0.5f});
    WindowHandle w = CREATE_MAIN_WINDOW({.title = "t",
        .status_fields = std::span(fields).first(2),
        .x = 0.1f,
        .y = 0.1f,
        .width = 0.5f,
        .height = 0.5f});
    opened.push_back(w);
    EXPECT_EQ(status_bar_texts(w), (std::vector<std::string> {"01-03-2027", "23:59"}));
    // The bar has set its timer for the turn of the minute; when it fires, the
    // clock reads past midnight.
    now = make_time(2027, 1, 4, 0, 0, 0);
    // Turns the clock by hand, so the test need not wait for the real timer.
    ASSERT_TRUE(turn_status_clock(w));
    EXPECT_EQ(status_bar_texts(w), (std::vector<std::string> {"01-04-2027", " 0:00"}));
    // And it is set again for the next minute.
    EXPECT_TRUE(turn_status_clock(w));
}

TEST_F(ToolkitGui, AnsweringNoKeepsTheMainWindowAndOthers)
{
    WindowHandle main = main_window_that_asks();
    WindowHandle other = CREATE_SECONDARY_WINDOW("", 0.2f, 0.5f, 0.3f, 0.3f);
    opened = {main, other};

    for (auto answer : {QMessageBox::No, QMessageBox::Escape}) {
        gui_support::SeenBox seen;
        // Must be armed before close(): the handler opens a modal box, and close() does not return
        // until that box is answered.
        gui_support::answer_next_box(answer, &seen);
        window_widget(main)->close();
        EXPECT_EQ(seen.text, "Close?");
        // Carries out pending deletions first, so a window wrongly scheduled for deletion would
        // already be gone when checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(WINDOW_EXISTS(main));
        EXPECT_TRUE(WINDOW_EXISTS(other));
        EXPECT_TRUE(window_widget(main)->isVisible());
    }
}

TEST_F(ToolkitGui, AnsweringYesEndsTheLoopWithNoWindowLeft)
{
    WindowHandle main = main_window_that_asks();
    WindowHandle other = CREATE_SECONDARY_WINDOW("", 0.2f, 0.5f, 0.3f, 0.3f);
    // QPointer becomes null when the widget is destroyed, which tells real deletion from mere
    // hiding.
    QPointer<QWidget> other_widget = window_widget(other);

    // Queued so that the close happens inside the running loop; a request to quit made before the
    // loop starts would have no effect on it.
    QTimer::singleShot(0, [main] {
        gui_support::answer_next_box(QMessageBox::Yes);
        window_widget(main)->close();
    });
    // Five seconds is only the watchdog's limit: the result is false if the loop had to be stopped
    // by it.
    EXPECT_TRUE(gui_support::run_event_loop_within(5000));
    EXPECT_FALSE(WINDOW_EXISTS(main));
    EXPECT_FALSE(WINDOW_EXISTS(other));
    EXPECT_TRUE(other_widget.isNull());
    EXPECT_TRUE(QApplication::topLevelWidgets().empty()
        || std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(), [](QWidget* w) {
               return w->isVisible();
           }));
}

TEST_F(ToolkitGui, HandlesOutliveTheirWindows)
{
    WindowHandle w = CREATE_SECONDARY_WINDOW("", 0.2f, 0.5f, 0.3f, 0.3f);
    opened.push_back(w);
    EXPECT_TRUE(WINDOW_EXISTS(w));
    window_widget(w)->close(); // the user closes it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WINDOW_EXISTS(w));
    // A handle whose window is gone gives a null list rather than a stale pointer, so callers can
    // ask without checking first.
    EXPECT_EQ(recorded_paint_list(w), nullptr);
    EXPECT_FALSE(WINDOW_EXISTS(WindowHandle::none));
}
