/*
 * Helpers for tests that drive real Qt windows: they answer a modal box, bound a run of the event
 * loop, and compute or look up where windows are. Timers do the waiting, so they act only while an
 * event loop runs.
 */
#include "gui_support.h"

#include "toolkit/placement.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace gui_support {

// Call this before opening the box, whose own loop then fires the timer. It retries every 10 ms
// without limit, and a non-null seen must outlive the answer.
void answer_next_box(QMessageBox::StandardButton answer, SeenBox* seen)
{
    // Each retry is a new timer, so nothing outlives the answer.
    QTimer::singleShot(0, [answer, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [answer, seen] { answer_next_box(answer, seen); });
            return;
        }
        // Read before answering, since the answer may close and destroy the box.
        if (seen)
            *seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        if (answer == QMessageBox::Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(answer)->click();
    });
}

bool run_event_loop_within(int ms)
{
    bool timed_out = false;
    // Declared after timed_out, so it is destroyed first and cannot fire into a dead variable.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timed_out = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(ms);
    toolkit::RUN_EVENT_LOOP();
    return !timed_out;
}

QRect expected_place(float x, float y, float width, float height, QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect g = screen->geometry();
    QRect a = screen->availableGeometry();
    toolkit::PixelRect r = toolkit::place_on_screen(
        {g.x(), g.y(), g.width(), g.height()}, {a.x(), a.y(), a.width(), a.height()}, x, y, width, height);
    return QRect(r.x, r.y, r.width, r.height);
}

QRect placed(QWidget* window)
{
    return window->frameGeometry();
}

// Hidden windows are skipped; null when none matches.
QWidget* calculator_window()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Material calculator"))
            return w;
    return nullptr;
}

} // namespace gui_support
