// The viewer from the keyboard, on the offscreen platform: nothing has the
// focus until an arrow key or Tab, the focused cell shows a frame drawn over
// the table and its name in the status bar, Space or Return opens its sheet,
// the pointer hides the frame, and the usual keys close the windows.

#define QTEST_QPA_MOUSE_HANDLING

#include "app/tabula.h"
#include "app/tabula_win.h"
#include "table/cell_geometry.h"
#include "toolkit/qt_access.h"

#include "gui_support.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace toolkit;

namespace {

QWidget* area()
{
    return drawing_area_widget(main_window);
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* to = nullptr)
{
    QTest::keyClick(to ? to : area(), k, modifiers);
    QCoreApplication::processEvents();
}

std::string hover_field()
{
    return status_bar_texts(main_window).at(2);
}

// The focus frame, or nothing where none is drawn.
std::optional<FrameRect> focus_frame()
{
    PaintList over = overlay_paint_list(main_window);
    if (over.empty())
        return std::nullopt;
    EXPECT_EQ(over.size(), 1u);
    return std::get<FrameRect>(over.front());
}

// Whether the frame stands on element z's cell.
bool frame_on(int z)
{
    std::optional<FrameRect> f = focus_frame();
    PortionRect cell = cell_rect(z);
    return f && f->x == cell.x && f->y == cell.y && f->width == cell.width && f->height == cell.height;
}

class Keyboard : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        start_tabula();
        QWidget* w = window_widget(main_window);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    void SetUp() override
    {
        if (WINDOW_EXISTS(sheet_window))
            DESTROY_WINDOW(sheet_window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        area()->setFocus();
    }
};

} // namespace

// First, while the viewer is as it started.
TEST_F(Keyboard, AtStartNoCellHasTheFocusAndSpaceOrReturnOpensNothing)
{
    EXPECT_FALSE(focus_frame());
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    EXPECT_FALSE(WINDOW_EXISTS(sheet_window));
    EXPECT_EQ(hover_field(), "");
    // The table's own paint list never holds the frame.
    EXPECT_EQ(recorded_paint_list(main_window)->size(), 1u + 103u + 48u);
}

TEST_F(Keyboard, ArrowArrowSpaceOpensTheFramedElement)
{
    key(Qt::Key_Right); // the first key shows the focus, on hydrogen
    EXPECT_TRUE(frame_on(1));
    EXPECT_EQ(hover_field(), "Hydrogene");
    key(Qt::Key_Right); // along row 1, to helium
    EXPECT_TRUE(frame_on(2));
    EXPECT_EQ(hover_field(), "Helium");
    key(Qt::Key_Space);
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    EXPECT_NE(text_of(*recorded_paint_list(sheet_window)).find("=> He Helium"), std::string::npos);
    EXPECT_EQ(recorded_paint_list(main_window)->size(), 1u + 103u + 48u);
}

TEST_F(Keyboard, ArrowsFollowRowsAndColumnsAndTabFollowsZ)
{
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int z;
    } steps[] = {
        {Qt::Key_Home, Qt::NoModifier, 1},
        {Qt::Key_Down, Qt::NoModifier, 3}, // lithium, below hydrogen
        {Qt::Key_Right, Qt::NoModifier, 4}, // beryllium
        {Qt::Key_Right, Qt::NoModifier, 5}, // across the gap, to boron
        {Qt::Key_Up, Qt::NoModifier, 2}, // nothing above boron in its column: the nearest above, helium
        {Qt::Key_Left, Qt::NoModifier, 1}, // across row 1 to hydrogen
        {Qt::Key_Left, Qt::NoModifier, 1}, // nothing further left
        {Qt::Key_Tab, Qt::NoModifier, 2},
        {Qt::Key_Backtab, Qt::ShiftModifier, 1},
        {Qt::Key_End, Qt::NoModifier, 103},
        {Qt::Key_Up, Qt::NoModifier, 71}, // lutetium, above element 103
    };
    for (const Step& s : steps) {
        key(s.key, s.modifiers);
        EXPECT_TRUE(frame_on(s.z)) << "after key " << s.key << ", want element " << s.z;
    }
    key(Qt::Key_Return);
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    EXPECT_NE(text_of(*recorded_paint_list(sheet_window)).find("=> Lu Lutetium"), std::string::npos);
}

TEST_F(Keyboard, ThePointerHidesTheFrameAndThenSpaceOpensNothing)
{
    key(Qt::Key_Home);
    ASSERT_TRUE(frame_on(1));
    QTest::mouseMove(window_widget(main_window), QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(focus_frame());
    key(Qt::Key_Space);
    EXPECT_FALSE(WINDOW_EXISTS(sheet_window));
    // The next arrow shows the frame again where the focus was.
    key(Qt::Key_Down);
    EXPECT_TRUE(frame_on(1));
}

TEST_F(Keyboard, EscapeAndCtrlWCloseTheSheet)
{
    for (auto [k, modifiers] : {std::pair {Qt::Key_Escape, Qt::KeyboardModifiers(Qt::NoModifier)},
             std::pair {Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        show_element_sheet(26);
        WindowHandle sheet = sheet_window;
        key(k, modifiers, drawing_area_widget(sheet));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(WINDOW_EXISTS(sheet)) << "key " << k;
        EXPECT_TRUE(WINDOW_EXISTS(main_window));
    }
}

// Where the context menu opens when the keyboard asks for it: Shift+F10,
// or the Menu key, which the X11 platform turns into a keyboard context
// menu event at the pointer (the offscreen platform does not, so the test
// sends that event itself).
TEST_F(Keyboard, ShiftF10AndTheMenuKeyOpenTheMenuAtTheFramedCellElseAtThePointer)
{
    auto menu_opened_at = [](const std::function<void()>& ask) {
        std::optional<QPoint> at;
        QTimer::singleShot(0, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                at = menu->pos();
                menu->close();
            }
        });
        ask();
        return at;
    };
    auto shift_f10 = [] { key(Qt::Key_F10, Qt::ShiftModifier); };
    auto menu_key = [] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, area()->mapFromGlobal(QCursor::pos()), QCursor::pos());
        QApplication::sendEvent(area(), &event);
    };
    const PortionPoint fe = cell_centre(26);
    const QPoint fe_pixel(static_cast<int>(fe.x * static_cast<float>(area()->width())),
        static_cast<int>(fe.y * static_cast<float>(area()->height())));
    for (const auto& [name, ask] : {std::pair {"Shift+F10", std::function<void()>(shift_f10)},
             std::pair {"the Menu key", std::function<void()>(menu_key)}}) {
        SCOPED_TRACE(name);
        // The pointer near iron, the frame on hydrogen: the frame wins.
        QTest::mouseMove(
            window_widget(main_window), area()->mapTo(window_widget(main_window), fe_pixel + QPoint(9, 0)));
        key(Qt::Key_Home);
        ASSERT_TRUE(frame_on(1));
        const PortionPoint h = cell_centre(1);
        const QPoint h_pixel = area()->mapToGlobal(QPoint(static_cast<int>(h.x * static_cast<float>(area()->width())),
            static_cast<int>(h.y * static_cast<float>(area()->height()))));
        std::optional<QPoint> at = menu_opened_at(ask);
        ASSERT_TRUE(at);
        EXPECT_LE((*at - h_pixel).manhattanLength(), 4) << at->x() << "," << at->y();
        // Once the pointer has hidden the frame, at the pointer.
        QTest::mouseMove(window_widget(main_window), area()->mapTo(window_widget(main_window), fe_pixel));
        QCursor::setPos(area()->mapToGlobal(fe_pixel));
        QCoreApplication::processEvents();
        ASSERT_FALSE(focus_frame());
        at = menu_opened_at(ask);
        ASSERT_TRUE(at);
        EXPECT_EQ(*at, QCursor::pos());
        EXPECT_LE((*at - area()->mapToGlobal(fe_pixel)).manhattanLength(), 4) << at->x() << "," << at->y();
    }
}

// Last: Ctrl+Q and Ctrl+W ask the quit question; no keeps the viewer.
TEST_F(Keyboard, ZCtrlQAndCtrlWAskTheQuitQuestion)
{
    for (Qt::Key k : {Qt::Key_Q, Qt::Key_W}) {
        gui_support::SeenBox seen;
        gui_support::answer_next_box(QMessageBox::No, &seen);
        key(k, Qt::ControlModifier);
        EXPECT_EQ(seen.text, "Do you really want to quit TABULA?") << "Ctrl+" << char(k);
        EXPECT_TRUE(WINDOW_EXISTS(main_window));
    }
}
