#include "viewer_session.h"

#include "app/tabula.h"
#include "app/tabula_win.h"
#include "base/ansi_text.h"
#include "data/tabula_mod.h"
#include "sheet/sheet_text.h"
#include "table/cell_geometry.h"
#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

// Qt's own entry for a mouse event from the window system, the one QTest
// uses with QTEST_QPA_MOUSE_HANDLING. Called directly because QTest reads the
// point (0, 0) as "the window's centre" and warns about every point outside
// the window, and both are places this user goes to.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
    Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

using namespace toolkit;

namespace {

std::vector<std::string> failures_reported;

void note_failure(std::string_view message)
{
    failures_reported.emplace_back(message);
}

// A session in progress: the model of what the user should see, and the
// checks that compare it with the windows.
class Session {
public:
    Session(const ActionSource& next, SessionReport& report)
        : next_(next)
        , report_(report)
    {
    }

    void start()
    {
        start_tabula();
        set_failure_reporter(note_failure);
        window_ = window_widget(main_window);
        if (!window_) {
            fail("the main window did not open");
            return;
        }
        initial_size_ = window_->size();
        QObject::connect(&ticks_, &QTimer::timeout, [this] { tick(); });
        ticks_.start(0);
    }

    // After the event loop has returned: everything must be gone.
    void check_end()
    {
        if (!report_.failure.empty())
            return;
        if (question_ != to_utf8(quit_question))
            fail("the quit question read '" + question_ + "'");
        else if (WINDOW_EXISTS(main_window) || WINDOW_EXISTS(sheet_window))
            fail("a window is still there after yes");
        else if (!QApplication::topLevelWidgets().isEmpty())
            fail(std::to_string(QApplication::topLevelWidgets().size()) + " widgets are left after yes");
        else
            check_no_failure_reported();
    }

private:
    void tick()
    {
        if (measure_pending_) {
            measure_pending_ = false;
            // The allocator gives its free pages back first: what is left is
            // memory in use, not the high-water mark of the largest repaint.
            malloc_trim(0);
            report_.resident_bytes.push_back(resident_bytes());
        }
        // The sheets that were replaced or closed have been deleted by now;
        // the main window and one sheet are all there should be.
        if (QApplication::topLevelWidgets().size() > 2) {
            fail(std::to_string(QApplication::topLevelWidgets().size()) + " top-level widgets exist");
            return;
        }
        std::optional<Action> action = next_(state());
        if (!action) {
            ticks_.stop();
            quit();
            return;
        }
        last_ = *action;
        ++report_.actions;
        switch (action->kind) {
        case ActionKind::move:
            ++report_.moves;
            point_to(QPoint(action->x, action->y));
            break;
        case ActionKind::click:
            ++report_.clicks;
            click_at(QPoint(action->x, action->y));
            break;
        case ActionKind::close_sheet:
            close_sheet();
            break;
        case ActionKind::resize:
            ++report_.resizes;
            resize_to(QSize(action->x, action->y));
            break;
        case ActionKind::checkpoint:
            // The same windows at the same sizes each time: an open sheet
            // alone holds most of a megabyte of backing store.
            close_sheet();
            resize_to(initial_size_);
            measure_pending_ = true;
            break;
        }
        if (report_.failure.empty())
            check_windows();
    }

    ViewerState state() const
    {
        return {window_->width(), window_->height(), drawing_area_widget(main_window)->height(), sheet_open_};
    }

    // The element under pixel p of the main window, worked out from the
    // drawing area's size as the user sees it; nothing where the area is empty.
    std::optional<int> cell_under(QPoint p) const
    {
        QWidget* area = drawing_area_widget(main_window);
        QPoint a = area->mapFrom(window_, p);
        if (area->width() <= 0 || area->height() <= 0)
            return std::nullopt;
        auto px = static_cast<float>(static_cast<double>(a.x()) / area->width());
        auto py = static_cast<float>(static_cast<double>(a.y()) / area->height());
        return element_at(px, py);
    }

    void send(QPoint p, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type)
    {
        QWindow* w = window_->windowHandle();
        qt_handleMouseEvent(w, p, w->mapToGlobal(p), state, button, type, Qt::NoModifier, ++timestamp_);
    }

    // A pointer that does not move sends nothing, so a "move" to where it
    // already is changes nothing either.
    void point_to(QPoint p)
    {
        if (pointer_ && *pointer_ == p)
            return;
        pointer_ = p;
        send(p, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
        if (std::optional<int> z = cell_under(p)) {
            ++report_.pointer_over_cells;
            hover_ = to_utf8(tabula_mod::name(*z).trimmed());
        }
    }

    void click_at(QPoint p)
    {
        point_to(p);
        std::optional<int> z = cell_under(p);
        WindowHandle before = sheet_window;
        send(p, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        send(p, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        // Far apart in time, so that the next press is never a double click.
        timestamp_ += 1000;
        if (!z)
            return;
        ++report_.sheets_opened;
        sheet_open_ = true;
        if (!WINDOW_EXISTS(sheet_window) || sheet_window == before) {
            fail("no new sheet opened for element " + std::to_string(*z));
            return;
        }
        std::vector<AnsiText> shown;
        for (const PaintCommand& c : *recorded_paint_list(sheet_window))
            if (auto* t = std::get_if<TextFlow>(&c))
                shown.push_back(t->text);
        if (shown != element_sheet_lines(element_record(*z)))
            fail("the sheet does not show element " + std::to_string(*z));
    }

    void close_sheet()
    {
        if (!sheet_open_)
            return;
        ++report_.sheets_closed;
        sheet_open_ = false;
        if (QWidget* sheet = window_widget(sheet_window))
            sheet->close();
    }

    // Resizes the client area and paints the whole window at the new size.
    void resize_to(QSize size)
    {
        window_->resize(size);
        QCoreApplication::processEvents();
        if (window_->size() != size) {
            fail("the main window is " + std::to_string(window_->width()) + "x" + std::to_string(window_->height())
                + ", not " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            return;
        }
        QPixmap painted = window_->grab();
        if (painted.isNull())
            fail("the main window could not be painted");
    }

    void check_windows()
    {
        if (!WINDOW_EXISTS(main_window)) {
            fail("the main window has gone");
            return;
        }
        std::vector<std::string> bar = status_bar_texts(main_window);
        if (bar.size() != 3 || bar[2] != hover_) {
            fail("the status field shows '" + (bar.size() == 3 ? bar[2] : std::string("(no field)")) + "', not '"
                + hover_ + "'");
            return;
        }
        if (WINDOW_EXISTS(sheet_window) != sheet_open_) {
            fail(sheet_open_ ? "the sheet has gone" : "a sheet is open that the user closed");
            return;
        }
        int visible = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != window_)
                ++visible;
        if (visible != (sheet_open_ ? 1 : 0)) {
            fail(std::to_string(visible) + " sheets are on screen");
            return;
        }
        check_no_failure_reported();
    }

    void check_no_failure_reported()
    {
        if (!failures_reported.empty())
            fail("the toolkit reported: " + failures_reported.front());
    }

    // Closes the main window and answers yes to the question.
    void quit()
    {
        answer_yes();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] { fail("the viewer did not end after yes"); });
        watchdog_.start(300'000);
        if (QWidget* w = window_widget(main_window))
            w->close();
    }

    // Waits for the modal question, then presses its yes button. Each retry
    // is a new timer, so nothing outlives the answer.
    void answer_yes()
    {
        QTimer::singleShot(10, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                answer_yes();
                return;
            }
            question_ = box->text().toStdString();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                fail("the quit question has no yes button");
        });
    }

    void fail(const std::string& what)
    {
        if (!report_.failure.empty())
            return;
        report_.failure = what
            + (report_.actions > 0 ? " (after action " + std::to_string(report_.actions) + ", " + describe(last_) + ")"
                                   : std::string());
        ticks_.stop();
        QCoreApplication::exit(1);
    }

    const ActionSource& next_;
    SessionReport& report_;
    QPointer<QWidget> window_;
    QSize initial_size_;
    QTimer ticks_;
    QTimer watchdog_;
    Action last_;
    std::optional<QPoint> pointer_;
    int timestamp_ = 0;
    std::string hover_; // the status field starts as one blank, shown trimmed
    bool sheet_open_ = false;
    bool measure_pending_ = false;
    std::string question_;
};

} // namespace

SessionReport run_viewer_session(const ActionSource& next)
{
    SessionReport report;
    Session session(next, report);
    session.start();
    if (report.failure.empty())
        RUN_EVENT_LOOP();
    session.check_end();
    set_failure_reporter(nullptr);
    return report;
}

std::string describe(const Action& action)
{
    auto point = std::to_string(action.x) + "," + std::to_string(action.y);
    switch (action.kind) {
    case ActionKind::move:
        return "move to " + point;
    case ActionKind::click:
        return "click at " + point;
    case ActionKind::close_sheet:
        return "the user closes the sheet";
    case ActionKind::resize:
        return "resize to " + std::to_string(action.x) + "x" + std::to_string(action.y);
    case ActionKind::checkpoint:
        return "checkpoint";
    }
    return "?";
}

std::int64_t resident_bytes()
{
    long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE);
}
