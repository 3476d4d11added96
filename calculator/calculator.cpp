#include "calculator/calculator.h"

#include "activation_panel.h"
#include "calculator/activation_window.h"
#include "calculator/isotope_table.h"
#include "input/element_values.h"
#include "isotope_window.h"
#include "material_window.h"
#include "toolkit/placement.h"

#include <QApplication>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

// What a Wayland compositor's panel and, while it is not known, Qt's
// decoration of a window may take of an output's height.
constexpr int WAYLAND_PANEL = 40, WAYLAND_RESERVE = 80;

// The one window, while it is open.
QPointer<MaterialWindow> material_window;

// The window the calculator goes beside: the one it was opened from, else
// the largest other window the program shows.
QWidget* window_beside(const QWidget* calculator)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != calculator)
        return active;
    QWidget* largest = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != calculator && w->isVisible() && !w->isMinimized()
            && (!largest || w->width() * w->height() > largest->width() * largest->height()))
            largest = w;
    return largest;
}

toolkit::PixelRect pixels(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// Sizes the window to its content and places it beside the window it was
// opened from, wholly on that screen's available area. Where its own frame
// is not known before it is shown (X11), the other window's, drawn by the
// same window manager, stands in for it. Nothing of this is kept from one
// run to the next.
void place(QWidget* window)
{
    const QWidget* other = window_beside(window);
    QScreen* screen = other && other->screen() ? other->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(window->sizeHint());
        return;
    }
    const QRect outer = other ? other->frameGeometry() : QRect();
    const QRect inner = other ? other->geometry() : QRect();
    // Created now, so that a platform that knows the frame before the
    // window is shown can say what it is.
    window->winId();
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && other)
        frame = QMargins(inner.left() - outer.left(),
            inner.top() - outer.top(),
            outer.right() - inner.right(),
            outer.bottom() - inner.bottom());
    const int frame_w = frame.left() + frame.right(), frame_h = frame.top() + frame.bottom();
    // The least is what the layout will really allow, which it knows only
    // once activated, or the window's set minimum where that is more.
    window->ensurePolished();
    window->layout()->activate();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize hint = window->sizeHint().expandedTo(least);
    // A Wayland compositor places the window itself, under a panel of its
    // own that the output's available area does not leave out, and Qt's
    // decoration may not be known yet: room is left for both.
    QRect usable = screen->availableGeometry();
    if (QGuiApplication::platformName() == QStringLiteral("wayland") && frame.isNull())
        usable.setHeight(std::max(1, usable.height() - WAYLAND_RESERVE));
    else if (QGuiApplication::platformName() == QStringLiteral("wayland"))
        usable.setHeight(std::max(1, usable.height() - WAYLAND_PANEL));
    toolkit::PixelRect r = toolkit::place_beside(pixels(usable),
        pixels(outer),
        {hint.width() + frame_w, hint.height() + frame_h},
        {least.width() + frame_w, least.height() + frame_h});
    // Where it has to stand over the other window anyway, it takes as much
    // of the screen's height as it would like, as long as most of that
    // window stays in view: covering a little more of it, it shows much
    // more of itself.
    if (other && QRect(r.x, r.y, r.width, r.height).intersects(outer) && r.height < hint.height() + frame_h) {
        toolkit::PixelRect taller = r;
        taller.height = std::min(hint.height() + frame_h, usable.height());
        taller.y = std::clamp(r.y, usable.y(), usable.y() + usable.height() - taller.height);
        const QRect covered = QRect(taller.x, taller.y, taller.width, taller.height).intersected(outer);
        if (2LL * covered.width() * covered.height() < 1LL * outer.width() * outer.height())
            r = taller;
    }
    window->setGeometry(
        r.x + frame.left(), r.y + frame.top(), std::max(1, r.width - frame_w), std::max(1, r.height - frame_h));
}

} // namespace

void open_material_calculator()
{
    if (!material_window) {
        // Made once and only hidden when closed, so that Ctrl+M brings back
        // the sample as it was left while the program runs.
        material_window = new MaterialWindow;
        place(material_window);
        // Ctrl+W closes the calculator as it closes a sheet; so does Escape,
        // which the window takes only when no open list has taken it first.
        QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
        if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
            keys.append(QKeySequence(Qt::CTRL | Qt::Key_W));
        auto* close = new QShortcut(material_window);
        close->setKeys(keys);
        QObject::connect(close, &QShortcut::activated, material_window.data(), &QWidget::close);
        // Quitting the program closes the calculator with it, and only then
        // is it deleted; closing the calculator asks nothing.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete material_window.data(); });
    }
    material_window->show();
    material_window->raise();
    material_window->activateWindow();
}

void put_into_formula(const std::string& text)
{
    open_material_calculator();
    material_window->insert_into_formula(QString::fromStdString(text));
}

void open_isotope_table(int z)
{
    // One window per element, each kept only while it is open.
    static std::map<int, QPointer<IsotopeWindow>> windows;
    QPointer<IsotopeWindow>& window = windows[z];
    if (!window) {
        window = new IsotopeWindow(z);
        place(window);
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(close, &QShortcut::activated, window.data(), &QWidget::close);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QWidget::close);
    }
    const bool first = !window->isVisible() && !window->testAttribute(Qt::WA_WState_ExplicitShowHide);
    window->show();
    // Shown, the layout has taken its real least size, which can be more
    // than was allowed for; placed again with it, the window stays wholly on
    // the screen.
    if (first && QGuiApplication::platformName() != QStringLiteral("wayland")) {
        if (QScreen* screen = window->screen();
            screen && !screen->availableGeometry().contains(window->frameGeometry()))
            place(window);
    }
    window->raise();
    window->activateWindow();
}

void open_activation_window(int z)
{
    static std::map<int, QPointer<ActivationPanel>> windows;
    QPointer<ActivationPanel>& window = windows[z];
    if (!window) {
        window = new ActivationPanel(ActivationPanel::FormulaField::own);
        const QString symbol = QString::fromUtf8(material::symbol_of({z, 0}));
        window->setWindowTitle(QStringLiteral("Neutron activation of ") + symbol);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->formula_field()->setText(symbol);
        place(window);
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(close, &QShortcut::activated, window.data(), &QWidget::close);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QWidget::close);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

std::optional<double> chosen_xray_energy()
{
    if (!material_window || !material_window->isVisible())
        return std::nullopt;
    return material_window->first_energy();
}
