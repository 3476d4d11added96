// The viewer as a user meets it, on the offscreen platform with real Qt
// mouse events: the main window at start, hover names, clicks that open and
// replace the element sheet, the sheet itself, and the quit question.

#define QTEST_QPA_MOUSE_HANDLING

#include "data/tabula_mod.h"
#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include "app/tabula.h"
#include "app/tabula_win.h"
#include "gui_support.h"
#include "sheet/sheet_text.h"
#include "table/cell_geometry.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace toolkit;
using gui_support::answer_next_box;
using gui_support::expected_place;
using gui_support::placed;
using gui_support::SeenBox;

namespace {

// The pixel of the main window's widget where portion point (x, y) of the
// drawing area lies.
QPoint pixel_of(float x, float y)
{
    // The events are sent to the main window, so the drawing area's point is mapped into it. A y
    // above 1 falls below the area, which is how the tests reach the status bar.
    QWidget* area = drawing_area_widget(main_window);
    return area->mapTo(window_widget(main_window),
        QPoint(gui_support::pixel_at(x, area->width()), gui_support::pixel_at(y, area->height())));
}

QPoint centre_of(int z)
{
    PortionPoint c = cell_centre(z);
    return pixel_of(c.x, c.y);
}

// Handles pending events before returning, so a caller can read the hover field at once.
void move_to(QPoint p)
{
    QTest::mouseMove(window_widget(main_window), p);
    QCoreApplication::processEvents();
}

void click_at(QPoint p)
{
    QTest::mouseClick(window_widget(main_window), Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

// Field 2 is the name; fields 0 and 1 hold the date and the time.
std::string hover_field()
{
    return status_bar_texts(main_window).at(2);
}

// Secondary windows the user can see: the open sheets.
int visible_sheets()
{
    // A window waiting for deferred deletion could still be among the top-level widgets, so tests
    // that replace or close a sheet run the pending deletions before they count.
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != window_widget(main_window) && !qobject_cast<QMessageBox*>(w))
            ++n;
    return n;
}

// Keeps the texts in drawing order and drops colour commands, so the result can be compared
// directly with element_sheet_lines().
std::vector<AnsiText> flow_texts(const PaintList& list)
{
    std::vector<AnsiText> texts;
    for (const PaintCommand& c : list)
        if (auto* t = std::get_if<TextFlow>(&c))
            texts.push_back(t->text);
    return texts;
}

// Gets one entry for each failure the toolkit reports. SetUp empties it and TearDown expects it
// still empty, so every test also checks that the toolkit had nothing to report.
std::vector<int> failures;
void count_failure(std::string_view)
{
    failures.push_back(1);
}

// One viewer for the whole suite, started the way the program starts.
class Viewer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        start_tabula();
        QWidget* w = window_widget(main_window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    // Each test begins without a sheet, though the main window is shared. The list is emptied and
    // the reporter set after the old sheet is gone, so nothing from that cleanup counts against
    // the new test.
    void SetUp() override
    {
        if (WINDOW_EXISTS(sheet_window))
            DESTROY_WINDOW(sheet_window);
        // Deletes the widgets queued by deleteLater() now; processEvents() alone does not do so
        // reliably outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        failures.clear();
        set_failure_reporter(count_failure);
    }

    // Takes the reporter away before judging, so later reports don't reach this suite's list.
    void TearDown() override
    {
        set_failure_reporter(nullptr);
        EXPECT_TRUE(failures.empty()) << "the toolkit reported a failure";
    }
};

} // namespace

TEST_F(Viewer, MainWindowAtStart)
{
    QWidget* w = window_widget(main_window);
    EXPECT_EQ(w->windowTitle(), "Periodic table [Q.V. / BRELMONT nov.2000])");
    EXPECT_TRUE(w->findChildren<QMenuBar*>().isEmpty());
    EXPECT_EQ(placed(w), expected_place(0.2f, 0.01f, 0.6f, 0.45f));
    std::vector<std::string> bar = status_bar_texts(main_window);
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(bar[0], format_status_date(local_now()));
    EXPECT_EQ(bar[1], format_status_time(local_now()));
    EXPECT_EQ(bar[2], "");
    // The drawing area is the client area less the status bar.
    QWidget* area = drawing_area_widget(main_window);
    EXPECT_EQ(area->width(), w->width());
    EXPECT_LT(area->height(), w->height());
    // Must hold before the next line dereferences the list.
    ASSERT_NE(recorded_paint_list(main_window), nullptr);
    EXPECT_EQ(recorded_paint_list(main_window)->size(), 1u + 103u + 48u);
}

TEST_F(Viewer, TableStretchesWithTheWindowAndTheSymbolsKeepTheirSize)
{
    QWidget* w = window_widget(main_window);
    // Kept to restore the window at the end, because later tests use the same one.
    QSize before = w->size();
    // x positions of the vertical rules along row 4, and the ink height of "K".
    auto measure = [&](int width) {
        // The height is the same in both measurements, so only the width differs.
        w->resize(width, 400);
        QCoreApplication::processEvents();
        QWidget* area = drawing_area_widget(main_window);
        QImage image = area->grab().toImage();
        std::vector<int> rules;
        int y = gui_support::pixel_at(0.47f, area->height());
        // Records where each dark run begins: dark pixels at 10 and 11 give just 10.
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100 && (rules.empty() || rules.back() != x - 1))
                rules.push_back(x);
        // The first and last rows with ink. If none is found both stay -1, the height comes out as
        // 0, and the check for more than 5 fails.
        int top = -1, bottom = -1;
        // The right edge stops two pixels short of 0.09, where the next column rule stands, so
        // that the rule isn't measured as part of the letter.
        int x0 = gui_support::pixel_at(0.05f, area->width()), x1 = gui_support::pixel_at(0.09f, area->width()) - 2;
        for (int yy = gui_support::pixel_at(0.39f, area->height()); yy < gui_support::pixel_at(0.47f, area->height());
             ++yy)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, yy)) < 100) {
                    if (top < 0)
                        top = yy;
                    bottom = yy;
                }
        return std::make_pair(rules, bottom - top);
    };
    // 1228 is twice 614, so a rule at 30 in the narrow window should be at 60 in the wide one,
    // give or take a pixel for rounding.
    auto [narrow, k_narrow] = measure(614);
    auto [wide, k_wide] = measure(1228);
    w->resize(before);
    QCoreApplication::processEvents();

    ASSERT_EQ(narrow.size(), 19u); // the 19 column rules of row 4
    // Equal counts are required before the loop indexes both lists with one index.
    ASSERT_EQ(wide.size(), narrow.size());
    for (std::size_t i = 0; i < narrow.size(); ++i)
        EXPECT_NEAR(wide[i], 2 * narrow[i], 1) << i;
    EXPECT_GT(k_narrow, 5);
    EXPECT_EQ(k_wide, k_narrow);
}

TEST_F(Viewer, HoverShowsTheNameAndLeavingTheTableKeepsIt)
{
    // The steps depend on their order: each move off the cells must leave the name set by the move
    // before it, and the last one shows that the field still changes after the pointer has been
    // outside.
    move_to(centre_of(26));
    EXPECT_EQ(hover_field(), "Fer");
    move_to(pixel_of(0.5f, 0.11f)); // the gap in row 1
    EXPECT_EQ(hover_field(), "Fer");
    move_to(centre_of(103));
    EXPECT_EQ(hover_field(), "(Lawrencium)");
    move_to(pixel_of(0.5f, 1.02f)); // over the status bar
    EXPECT_EQ(hover_field(), "(Lawrencium)");
    move_to(centre_of(85));
    EXPECT_EQ(hover_field(), "Astate");
}

TEST_F(Viewer, ClicksOpenTheSheetOfTheCellAndReplaceIt)
{
    click_at(centre_of(26));
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    // The handle is kept because sheet_window will name another window after the next click.
    WindowHandle first = sheet_window;
    EXPECT_EQ(flow_texts(*recorded_paint_list(first)), element_sheet_lines(element_record(26)));
    EXPECT_EQ(visible_sheets(), 1);

    click_at(centre_of(64));
    EXPECT_FALSE(WINDOW_EXISTS(first));
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    EXPECT_EQ(flow_texts(*recorded_paint_list(sheet_window)), element_sheet_lines(element_record(64)));
    // The old handle is already invalid here, but its widget may still await deletion and would
    // disturb the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(visible_sheets(), 1);

    // The same cell again still gives one sheet, a new one.
    WindowHandle second = sheet_window;
    click_at(centre_of(64));
    EXPECT_NE(sheet_window, second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(visible_sheets(), 1);
}

TEST_F(Viewer, AClickOutsideEveryCellOpensNothing)
{
    // The gap in row 1, two more points outside the cells, and one over the status bar. SetUp has
    // removed any earlier sheet, so one found here came from these clicks.
    for (QPoint p : {pixel_of(0.5f, 0.11f), pixel_of(0.02f, 0.02f), pixel_of(0.11f, 0.83f), pixel_of(0.06f, 1.03f)}) {
        click_at(p);
        EXPECT_FALSE(WINDOW_EXISTS(sheet_window));
    }
    EXPECT_EQ(visible_sheets(), 0);
}

TEST_F(Viewer, AClickWhereTheNameIsShownOpensThatElement)
{
    // Low in hydrogen's area, where hovering names hydrogen.
    QPoint low = pixel_of(0.06f, 0.135f);
    // Hover and click use the same pixel, so the test fails if the two disagree about where the
    // cell ends.
    move_to(low);
    EXPECT_EQ(hover_field(), "Hydrogene");
    click_at(low);
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    EXPECT_EQ(flow_texts(*recorded_paint_list(sheet_window)), element_sheet_lines(element_record(1)));
}

TEST_F(Viewer, TheSheetShowsItsLinesWithTheTitleInRed)
{
    show_element_sheet(1);
    const PaintList& list = *recorded_paint_list(sheet_window);
    EXPECT_EQ(flow_texts(list), element_sheet_lines(element_record(1)));
    // The colour each line is drawn in: the default (-1) until a colour is set.
    std::vector<int> colours;
    // Replays the list as it is drawn: a text colour holds for every line after it until the next
    // one is set. Pen colours are allowed but don't affect the text.
    int colour = -1;
    for (const PaintCommand& c : list) {
        if (const auto* t = std::get_if<TextColour>(&c))
            colour = t->rgb;
        else if (std::holds_alternative<TextFlow>(c))
            colours.push_back(colour);
        else
            EXPECT_TRUE(std::holds_alternative<PenColour>(c)) << "the sheet draws nothing but its lines";
    }
    // Stops the test on a wrong count before fixed positions are read.
    ASSERT_EQ(colours.size(), 21u);
    EXPECT_EQ(colours[0], -1);
    EXPECT_EQ(colours[1], 255); // "=> H Hydrogene"
    for (std::size_t i = 3; i < colours.size(); ++i)
        EXPECT_EQ(colours[i], 0) << "line " << i + 1;
    EXPECT_EQ(window_widget(sheet_window)->windowTitle(), "");
    EXPECT_TRUE(QFontInfo(default_text_font()).fixedPitch());
}

TEST_F(Viewer, ANewSheetStandsAtTheInitialPlaceEvenAfterTheUserMovedTheLast)
{
    show_element_sheet(8);
    QRect initial = expected_place(0.2f, 0.46f, 0.6f, 0.5f);
    EXPECT_EQ(placed(window_widget(sheet_window)), initial);
    // Stands in for the user's move and resize; the events are handled before the next sheet
    // opens, so the old place has really changed.
    window_widget(sheet_window)->setGeometry(10, 20, 200, 100);
    QCoreApplication::processEvents();
    WindowHandle moved = sheet_window;
    show_element_sheet(9);
    EXPECT_FALSE(WINDOW_EXISTS(moved));
    EXPECT_EQ(placed(window_widget(sheet_window)), initial);
}

TEST_F(Viewer, AfterTheUserClosedTheSheetTheNextClosesNothing)
{
    show_element_sheet(2);
    // Kept so the closed window can still be asked about after the next sheet has opened.
    WindowHandle closed = sheet_window;
    window_widget(closed)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WINDOW_EXISTS(closed));
    show_element_sheet(3); // TearDown checks that no failure was reported
    EXPECT_TRUE(WINDOW_EXISTS(sheet_window));
    EXPECT_EQ(visible_sheets(), 1);
}

// Last, since yes ends the viewer.
TEST_F(Viewer, ZQuitAsksAndNoKeepsEverythingYesClosesAll)
{
    show_element_sheet(26);
    move_to(centre_of(26));
    WindowHandle sheet = sheet_window;

    SeenBox seen;
    // The answer must be arranged before close(), which asks the question and returns once it is
    // answered; that is why seen can be read straight afterwards.
    answer_next_box(QMessageBox::No, &seen);
    window_widget(main_window)->close();
    EXPECT_EQ(seen.text, "Do you really want to quit TABULA?");
    EXPECT_EQ(seen.caption, "");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    // Carries out any deletion that close() may have queued, so the checks below would notice
    // windows that were only about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WINDOW_EXISTS(main_window));
    EXPECT_TRUE(WINDOW_EXISTS(sheet));
    EXPECT_EQ(hover_field(), "Fer");

    WindowHandle main = main_window;
    // Closing is put off until the event loop runs, so the test sees the quit end that loop. The
    // handle is captured by value, while seen is captured by reference and outlives the call
    // because the loop runs inside this test.
    QTimer::singleShot(0, [main, &seen] {
        answer_next_box(QMessageBox::Yes, &seen);
        window_widget(main)->close();
    });
    // The loop has to end because the viewer quits, not because the time limit is reached.
    EXPECT_TRUE(gui_support::run_event_loop_within(5000));
    EXPECT_FALSE(WINDOW_EXISTS(main));
    EXPECT_FALSE(WINDOW_EXISTS(sheet));
    EXPECT_EQ(visible_sheets(), 0);
}
