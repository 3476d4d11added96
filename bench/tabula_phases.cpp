// The viewer's own start-up, stamped phase by phase for the probe: the same
// start as the program's main, with the application object made here first
// (the toolkit keeps one it finds) so that its cost shows on its own. The
// window icon is left out (it costs a copy of its pixels into a property).

#include "app/tabula.h"
#include "app/tabula_win.h"
#include "data/fill_units.h"
#include "stamp.h"
#include "table/cell_geometry.h"
#include "table/table_drawing.h"
#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

// Stamps the end of the first paint of the drawing area, and the moment the
// repaint manager has flushed it.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The filter runs before the paint; a zero timer runs after the flush.
            QTimer::singleShot(0, [] { bench_stamp("flushed"); });
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

int main()
{
    bench_stamp("main");
    static int argc = 1;
    static char name[] = "tabula";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    bench_stamp("app");
    FirstPaint first_paint;
    // start_tabula's steps, stamped: the window opened (its status bar and
    // fonts built), then the table recorded and handed to it.
    set_table_origin();
    fill_element_store();
    toolkit::SET_APPLICATION_IDENTITY("tabula", desktop_id);
    open_main_window();
    bench_stamp("window");
    toolkit::START_AUTOPAINT(main_window, main_context);
    draw_table(main_context);
    toolkit::CAPTURE_MOUSE_EVENTS(main_window, mouse_handler, toolkit::POINTER_MOVED_EVENT + toolkit::LEFT_CLICK_EVENT);
    toolkit::END_AUTOPAINT(main_context);
    describe_table(main_window);
    toolkit::drawing_area_widget(main_window)->installEventFilter(&first_paint);
    bench_stamp("shown");
    toolkit::RUN_EVENT_LOOP();
    return 0;
}
