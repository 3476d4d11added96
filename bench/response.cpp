// Response of the viewer in process, on Qt's offscreen platform with a
// 1024 x 768 screen, driven by real Qt mouse events through the platform
// layer; each operation is timed from the event until its repaint has been
// flushed, run by run against a matching bare-Qt floor operation:
//
//   pointer move over a cell (name into the status bar, bar repainted)
//       against setting the text of a bare sunken label and its repaint;
//   click on a cell until the new sheet has painted (old sheet destroyed)
//       against destroying a bare window and creating, showing and painting
//       a new one of the sheet's size with 21 lines of text;
//   repaint of the whole main window at 614 x 345 and at 3840 x 2160
//       against repainting the Qt floor window (103 texts, 48 lines);
//   a keystroke in the material calculator's formula field until the new
//       result has painted, against a keystroke in a bare line edit;
//   Ctrl+4 and Ctrl+0 in turn (sigma_abs, then the plain table) until the
//       table has repainted, against a repaint of the floor window;
//   the pointer moves again, in the sigma_abs view.
//
// Prints a Markdown table, then one "GOAL|..." line per goal for bench/run.

#define QTEST_QPA_MOUSE_HANDLING

#include "app/table_menu.h"
#include "app/tabula.h"
#include "app/tabula_win.h"
#include "calculator/calculator.h"
#include "curves/neutron_curve.h"
#include "floor_paint.h"
#include "material/material.h"
#include "table/cell_geometry.h"
#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace toolkit;

namespace {

using Clock = std::chrono::steady_clock;

// Which widgets have painted since the last reset.
class PaintWatch : public QObject {
public:
    void reset() { painted_.clear(); }
    bool painted(const QObject* o) const { return painted_.count(o) > 0; }
    bool any_inside(const QWidget* top) const
    {
        for (const QObject* o : painted_)
            if (auto* w = qobject_cast<const QWidget*>(o); w && w->window() == top)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_.insert(o);
        return false;
    }

private:
    std::set<const QObject*> painted_;
};

PaintWatch* watch = nullptr;

// The formula the calculator keystrokes edit.
constexpr const char* curve_formula = "60%wt CuSO4\u00b75H2O@2.286 // Gd2O3@7.41";

// The points of the curve the calculator keystrokes redraw: that of the
// formula typed there, worked out as the window does.
std::size_t curve_points()
{
    const auto m = material::calculate(curve_formula, {});
    if (!m.ok())
        return 0;
    const material::Layer layer {m->formula, m.value(), m->thickness_cm};
    return curves::neutron_samples(std::span(&layer, 1), curves::NEUTRON_FROM_A, curves::NEUTRON_TO_A).x.size();
}

// Handles events until the predicate holds; false after a second without it.
bool settle(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

struct Series {
    std::vector<double> us;
    int failures = 0;

    double quantile(double q) const
    {
        std::vector<double> sorted = us;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty())
            return 0;
        auto i = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    }
    double median() const { return quantile(0.5); }
    // Forgets the warm-up runs.
    void clear()
    {
        us.clear();
        failures = 0;
    }
    double p99() const { return quantile(0.99); }
};

// Times one operation: the function does it and returns whether its paint came.
void time_once(Series& series, const std::function<bool()>& operation)
{
    watch->reset();
    auto t0 = Clock::now();
    bool ok = operation();
    auto t1 = Clock::now();
    if (!ok)
        ++series.failures;
    series.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
}

// A bare top-level widget that paints what its function draws.
class PaintedWindow : public QWidget {
public:
    explicit PaintedWindow(std::function<void(QPainter&, QSize)> draw)
        : draw_(std::move(draw))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        draw_(painter, size());
    }

private:
    std::function<void(QPainter&, QSize)> draw_;
};

// Marks a window and every widget in it for repainting, as an expose of the
// whole window does: Qt leaves opaque children out of a parent's update.
void update_everything(QWidget* window)
{
    window->update();
    for (QWidget* child : window->findChildren<QWidget*>())
        child->update();
}

QPoint pixel_of_cell(int z)
{
    QWidget* area = drawing_area_widget(main_window);
    PortionPoint c = cell_centre(z);
    return area->mapTo(window_widget(main_window),
        QPoint(static_cast<int>(c.x * static_cast<float>(area->width())),
            static_cast<int>(c.y * static_cast<float>(area->height()))));
}

struct Row {
    const char* operation;
    const Series* ours;
    const char* floor_name;
    const Series* floor;
};

std::string ms(double us)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", us / 1000.0);
    return text;
}

void print_table(const std::vector<Row>& rows)
{
    std::printf("| operation | tabula median ms | tabula p99 ms | floor operation | floor median ms | floor p99 ms | "
                "ratio (median) | ratio (p99) | runs |\n");
    std::printf("|---|---:|---:|---|---:|---:|---:|---:|---:|\n");
    for (const Row& r : rows) {
        std::printf("| %s | %s | %s | %s | %s | %s | %.2f | %.2f | %zu%s |\n",
            r.operation,
            ms(r.ours->median()).c_str(),
            ms(r.ours->p99()).c_str(),
            r.floor_name,
            ms(r.floor->median()).c_str(),
            ms(r.floor->p99()).c_str(),
            r.ours->median() / r.floor->median(),
            r.ours->p99() / r.floor->p99(),
            r.ours->us.size(),
            r.ours->failures + r.floor->failures ? " (some timed out)" : "");
    }
}

int run(int divisor)
{
    watch = new PaintWatch;
    qApp->installEventFilter(watch);

    start_tabula();
    QWidget* main = window_widget(main_window);
    if (!QTest::qWaitForWindowExposed(main)) {
        std::fprintf(stderr, "response: the main window was never exposed\n");
        return 1;
    }
    const QSize main_size = main->size();

    // The floors, shown beside the viewer as a user's other windows would be.
    PaintedWindow table_floor(draw_floor_table);
    table_floor.resize(main_size);
    table_floor.move(0, 400);
    table_floor.show();
    QWidget label_floor;
    label_floor.resize(main_size.width(), 30);
    label_floor.move(0, 0);
    auto* label = new QLabel(&label_floor);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setIndent(2);
    label->setGeometry(static_cast<int>(0.3 * main_size.width()), 4, static_cast<int>(0.7 * main_size.width()), 22);
    label_floor.show();
    if (!QTest::qWaitForWindowExposed(&table_floor) || !QTest::qWaitForWindowExposed(&label_floor)) {
        std::fprintf(stderr, "response: a floor window was never exposed\n");
        return 1;
    }
    main->activateWindow();
    settle([] { return true; });

    // Pointer moves: hydrogen and helium in turn, so every move changes the name.
    Series move, move_floor;
    const QPoint cells[2] = {pixel_of_cell(1), pixel_of_cell(2)};
    const QString names[2] = {QStringLiteral("hydrogene"), QStringLiteral("helium")};
    const int moves = 2000 / divisor;
    for (int i = 0; i < moves + 50; ++i) {
        time_once(move, [&] {
            QTest::mouseMove(main, cells[i % 2]);
            return settle([&] { return watch->any_inside(main); });
        });
        time_once(move_floor, [&] {
            label->setText(names[i % 2]);
            return settle([&] { return watch->painted(label); });
        });
        if (i == 49) {
            move.clear();
            move_floor.clear();
        }
    }

    // The same moves in a coloured view, whose status text adds the value.
    Series move_view;
    choose_view(TableView::sigma_abs);
    settle([] { return true; });
    for (int i = 0; i < moves + 50; ++i) {
        time_once(move_view, [&] {
            QTest::mouseMove(main, cells[i % 2]);
            return settle([&] { return watch->any_inside(main); });
        });
        if (i == 49)
            move_view.clear();
    }
    choose_view(TableView::plain);
    settle([] { return true; });

    // Switching views from the keyboard: the table recorded anew and repainted.
    Series view_switch, view_switch_floor;
    QWidget* main_area = drawing_area_widget(main_window);
    main_area->setFocus();
    const int switches = 400 / divisor;
    for (int i = 0; i < switches + 10; ++i) {
        time_once(view_switch, [&] {
            QTest::keyClick(main_area, i % 2 == 0 ? Qt::Key_4 : Qt::Key_0, Qt::ControlModifier);
            return settle([&] { return watch->painted(main_area); });
        });
        time_once(view_switch_floor, [&] {
            update_everything(&table_floor);
            return settle([&] { return watch->painted(&table_floor); });
        });
        if (i == 9) {
            view_switch.clear();
            view_switch_floor.clear();
        }
    }
    choose_view(TableView::plain);

    // Clicks on lithium and beryllium in turn; each replaces the sheet.
    Series click, click_floor;
    const QPoint click_cells[2] = {pixel_of_cell(3), pixel_of_cell(4)};
    std::unique_ptr<PaintedWindow> bare;
    QRect sheet_place;
    auto new_bare_window = [&] {
        if (bare) {
            bare->hide();
            bare.release()->deleteLater();
        }
        bare = std::make_unique<PaintedWindow>(draw_floor_sheet);
        bare->setAttribute(Qt::WA_DeleteOnClose, false);
        bare->resize(sheet_place.size());
        bare->move(sheet_place.topLeft());
        bare->show();
        QWidget* w = bare.get();
        bool ok = settle([&] { return watch->painted(w); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ok;
    };
    const int clicks = 200 / divisor;
    for (int i = 0; i < clicks + 5; ++i) {
        time_once(click, [&] {
            QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, click_cells[i % 2]);
            bool ok = settle([&] {
                QWidget* area = drawing_area_widget(sheet_window);
                return area && watch->painted(area);
            });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return ok;
        });
        if (i == 0) {
            QWidget* sheet = window_widget(sheet_window);
            sheet_place = QRect(sheet->pos(), sheet->size());
        }
        time_once(click_floor, new_bare_window);
        if (i == 4) {
            click.clear();
            click_floor.clear();
        }
    }
    if (WINDOW_EXISTS(sheet_window))
        DESTROY_WINDOW(sheet_window);
    bare.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Whole-window repaints, at the main window's size and at 4K.
    auto repaints = [&](QSize size, int count, Series& ours, Series& floor) {
        main->resize(size);
        table_floor.resize(size);
        settle([] { return true; });
        for (int i = 0; i < count + 3; ++i) {
            time_once(ours, [&] {
                update_everything(main);
                return settle([&] { return watch->painted(drawing_area_widget(main_window)); });
            });
            time_once(floor, [&] {
                update_everything(&table_floor);
                return settle([&] { return watch->painted(&table_floor); });
            });
            if (i == 2) {
                ours.clear();
                floor.clear();
            }
        }
    };
    Series paint_small, paint_small_floor, paint_4k, paint_4k_floor;
    repaints(main_size, 300 / divisor, paint_small, paint_small_floor);
    repaints(QSize(3840, 2160), 40 / divisor, paint_4k, paint_4k_floor);
    main->resize(main_size);

    // Keystrokes in the calculator: a digit typed and taken back in turn,
    // each giving a new formula and a new result.
    Series key, key_floor;
    open_material_calculator();
    QWidget* calculator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Material calculator"))
            calculator = w;
    QLineEdit* formula = nullptr;
    QPlainTextEdit* result = nullptr;
    QPlainTextEdit* sequence = nullptr;
    QWidget* summary = nullptr;
    if (calculator) {
        for (QPlainTextEdit* e : calculator->findChildren<QPlainTextEdit*>()) {
            if (e->accessibleName() == QStringLiteral("Result"))
                result = e;
            if (e->accessibleName() == QStringLiteral("Sequence"))
                sequence = e;
        }
        for (QWidget* w : calculator->findChildren<QWidget*>())
            if (w->accessibleName() == QStringLiteral("Summary"))
                summary = w;
    }
    // The curve's canvas under the sheet, which carries the chart's name.
    QWidget* curve = nullptr;
    if (calculator)
        for (QWidget* w : calculator->findChildren<QWidget*>())
            if (w->accessibleName() == QStringLiteral("Transmission curve"))
                curve = w;
    if (calculator)
        for (QLineEdit* e : calculator->findChildren<QLineEdit*>())
            if (e->accessibleName() == QStringLiteral("Formula"))
                formula = e;
    QLineEdit bare_edit;
    bare_edit.move(0, 700);
    bare_edit.show();
    if (!formula || !result || !sequence || !summary || !curve || !QTest::qWaitForWindowExposed(calculator)
        || !QTest::qWaitForWindowExposed(&bare_edit)) {
        std::fprintf(stderr, "response: the calculator did not open\n");
        return 1;
    }
    // A valid mixture, so that every keystroke works out a whole result and
    // its curve (the digit goes onto the last density).
    formula->setText(QString::fromUtf8(curve_formula));
    const int keys = 1000 / divisor;
    for (int i = 0; i < keys + 20; ++i) {
        const bool add = i % 2 == 0;
        time_once(key, [&] {
            QTest::keyClick(formula, add ? Qt::Key_2 : Qt::Key_Backspace);
            return settle(
                [&] { return watch->painted(result->viewport()) && watch->painted(curve) && watch->painted(summary); });
        });
        time_once(key_floor, [&] {
            QTest::keyClick(&bare_edit, add ? Qt::Key_2 : Qt::Key_Backspace);
            return settle([&] { return watch->painted(&bare_edit); });
        });
        if (i == 19) {
            key.clear();
            key_floor.clear();
        }
    }
    // The summary above the sheet alone: keystroke until it has painted.
    Series summary_key;
    for (int i = 0; i < keys + 20; ++i) {
        time_once(summary_key, [&] {
            QTest::keyClick(formula, i % 2 == 0 ? Qt::Key_2 : Qt::Key_Backspace);
            return settle([&] { return watch->painted(summary); });
        });
        if (i == 19)
            summary_key.clear();
    }
    // The same in the sequence mode with a protein of 1,000 residues: each
    // keystroke reads the chain again and works its material out.
    Series protein_key;
    if (auto* kind = calculator->findChild<QComboBox*>()) {
        kind->setCurrentIndex(1);
        const QString residues = QStringLiteral("ACDEFGHIKLMNPQRSTVWY");
        QString protein;
        for (int i = 0; i < 1000; ++i)
            protein += residues[(i * 7) % residues.size()];
        sequence->setPlainText(protein);
        sequence->moveCursor(QTextCursor::End);
        for (int i = 0; i < keys + 20; ++i) {
            const bool add = i % 2 == 0;
            time_once(protein_key, [&] {
                QTest::keyClick(sequence, add ? Qt::Key_K : Qt::Key_Backspace);
                return settle([&] { return watch->painted(result->viewport()); });
            });
            if (i == 19)
                protein_key.clear();
        }
        kind->setCurrentIndex(0);
    }
    calculator->close();

    std::string small_name = "repaint of the main window, " + std::to_string(main_size.width()) + " x "
        + std::to_string(main_size.height());
    print_table({
        {"pointer move over a cell, status bar repainted", &move, "bare status-bar label update", &move_floor},
        {"pointer move over a cell in the sigma_abs view", &move_view, "bare status-bar label update", &move_floor},
        {"Ctrl+4 / Ctrl+0 until the table has repainted",
            &view_switch,
            "floor window repaint, same size",
            &view_switch_floor},
        {"click until the new sheet has painted", &click, "bare window creation and paint", &click_floor},
        {small_name.c_str(), &paint_small, "floor window repaint, same size", &paint_small_floor},
        {"repaint of the main window, 3840 x 2160", &paint_4k, "floor window repaint, same size", &paint_4k_floor},
        {"calculator keystroke until the new summary, result and curve have painted",
            &key,
            "keystroke in a bare line edit",
            &key_floor},
        {"calculator keystroke until the new summary has painted",
            &summary_key,
            "keystroke in a bare line edit",
            &key_floor},
        {"calculator keystroke in a 1,000-residue protein until the result has painted",
            &protein_key,
            "keystroke in a bare line edit",
            &key_floor},
    });
    // "Well under a frame" taken as under a quarter of one.
    std::printf("GOAL|pointer move over a cell: p99 well under one 60 Hz frame (< 4.2 ms)|%s ms|%s\n",
        ms(move.p99()).c_str(),
        move.p99() < 16667.0 / 4 ? "met" : "missed");
    std::printf("GOAL|calculator: keystroke to repainted result, p99 < 4 ms|%s ms|%s\n",
        ms(key.p99()).c_str(),
        key.p99() < 4000.0 ? "met" : "missed");
    std::printf("GOAL|calculator: keystroke to repainted summary, p99 < 4 ms|%s ms|%s\n",
        ms(summary_key.p99()).c_str(),
        summary_key.p99() < 4000.0 ? "met" : "missed");
    std::printf("GOAL|calculator: keystroke to repainted summary, sheet and curve, p99 < 16 ms|%s ms|%s\n",
        ms(key.p99()).c_str(),
        key.p99() < 16000.0 ? "met" : "missed");
    std::printf("GOAL|calculator: keystroke in a 1,000-residue protein to repainted result, p99 < 4 ms|%s ms|%s\n",
        ms(protein_key.p99()).c_str(),
        protein_key.p99() < 4000.0 ? "met" : "missed");
    std::printf("GOAL|calculator: keystroke to recomputed and repainted %zu-point curve, p99 < 16 ms|%s ms|%s\n",
        curve_points(),
        ms(key.p99()).c_str(),
        key.p99() < 16000.0 ? "met" : "missed");
    std::printf("GOAL|switching views: keypress to repainted window, p99 < 16 ms|%s ms|%s\n",
        ms(view_switch.p99()).c_str(),
        view_switch.p99() < 16000.0 ? "met" : "missed");
    // "As fast" within the noise of a shared machine: a tenth.
    const double view_move_ratio = move_view.median() / move.median();
    std::printf("GOAL|hover in the sigma_abs view as fast as in the plain one (median within 1.1 x)|%.2f x|%s\n",
        view_move_ratio,
        view_move_ratio <= 1.1 ? "met" : "missed");
    double click_ratio = click.median() / click_floor.median();
    std::printf("GOAL|click to painted sheet at most 1.2 x a bare window creation and paint|%.2f x|%s\n",
        click_ratio,
        click_ratio <= 1.2 ? "met" : "missed");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A 1024 x 768 offscreen screen, so that the windows get the sizes they
    // have on the X server of the start-up runs.
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && dir.isValid()) {
        QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        }
    }
    // --quick: a tenth of the runs, to try the benchmark out.
    int divisor = 1;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--quick")
            divisor = 10;
    QApplication app(argc, argv);
    return run(divisor);
}
