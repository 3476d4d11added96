// The Qt floor: the least a Qt 6 Widgets program does to show what the main
// window shows. One top-level widget of the main window's client size, placed
// where the main window goes on a 1024 x 768 screen, painting 103 short texts
// in the table's font and 48 lines; no status bar, no handlers, nothing else.

#include "floor_paint.h"
#include "stamp.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class FloorWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        draw_floor_table(painter, size());
        if (!painted_) {
            painted_ = true;
            bench_stamp("painted");
            // Runs once the repaint manager has flushed this paint to the display.
            QTimer::singleShot(0, [] { bench_stamp("flushed"); });
        }
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    bench_stamp("main");
    QApplication app(argc, argv);
    bench_stamp("app");
    FloorWindow window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    window.resize(614, 345);
    window.move(204, 7);
    window.show();
    bench_stamp("shown");
    return app.exec();
}
