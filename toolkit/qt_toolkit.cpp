// The window operations over Qt 6 Widgets. Each program window is a
// ToolkitWindow: a drawing area that replays the window's paint list, with a
// status bar under it for the main window. Handles are small integers that
// stay valid after their window has gone, so WINDOW_EXISTS can tell.

#include "toolkit/qt_access.h"

#include "toolkit/ansi_text.h"
#include "toolkit/toolkit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#ifdef TABULA_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace toolkit {

namespace {

QString to_qstring(std::string_view ansi)
{
    std::u16string text = ansi_to_utf16(ansi);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString trimmed_right(std::string_view ansi)
{
    std::size_t n = ansi.size();
    while (n > 0 && ansi[n - 1] == ' ')
        --n;
    return to_qstring(ansi.substr(0, n));
}

QColor from_rgb(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The font a context draws in until it selects one: the system's fixed-pitch
// font, so that the columns of a text laid out in characters line up.
QFont fixed_pitch_font()
{
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (QFontInfo(f).fixedPitch())
            return f;
        for (const char* family : {"monospace", "DejaVu Sans Mono", "Liberation Mono", "Courier New"}) {
            QFont candidate(QString::fromLatin1(family), f.pointSize() > 0 ? f.pointSize() : 10);
            candidate.setStyleHint(QFont::Monospace);
            candidate.setFixedPitch(true);
            if (QFontInfo(candidate).fixedPitch())
                return candidate;
        }
        std::fprintf(stderr, "tabula: warning: no fixed-pitch font found; columns may not line up\n");
        return f;
    }();
    return font;
}

QFont font_for(const SelectFont& select)
{
    QFont font(to_qstring(select.face));
    font.setPointSize(select.points > 0 ? select.points : 10);
    font.setWeight(select.weight >= 700 ? QFont::Bold : QFont::Normal);
    // Where the face is missing, a serif face stands in for it rather than
    // whatever the system's default happens to be.
    font.setStyleHint(QFont::Serif);
    return font;
}

// Replays a paint list onto a painter over an area of the given size.
class PaintPlayer {
public:
    PaintPlayer(QPainter& painter, QSize area, QColor default_text)
        : painter_(painter)
        , area_(area)
        , text_colour_(default_text)
    {
    }

    void operator()(const SelectFont& c)
    {
        painter_.setFont(font_for(c));
        font_chosen_ = true;
    }
    void operator()(const TextColour& c) { text_colour_ = from_rgb(c.rgb); }
    void operator()(const PenColour& c) { pen_colour_ = from_rgb(c.rgb); }

    void operator()(const TextAt& c)
    {
        draw_text(portion_to_pixel(area_.width(), c.x), portion_to_pixel(area_.height(), c.y), c.text);
    }

    void operator()(const TextFlow& c)
    {
        draw_text(0, flow_y_, c.text);
        flow_y_ += QFontMetrics(painter_.font()).lineSpacing();
    }

    void operator()(const Line& c)
    {
        painter_.setPen(QPen(pen_colour_, 1, Qt::SolidLine));
        painter_.drawLine(QPoint(portion_to_pixel(area_.width(), c.x1), portion_to_pixel(area_.height(), c.y1)),
            QPoint(portion_to_pixel(area_.width(), c.x2), portion_to_pixel(area_.height(), c.y2)));
    }

private:
    // The top-left corner of the text goes at (x, y); what passes the right
    // edge is clipped with the area.
    void draw_text(int x, int y, const std::string& text)
    {
        // The fixed-pitch default is looked up only for a list that writes
        // before it selects a font: the table selects its own and never
        // pays for it.
        if (!font_chosen_) {
            painter_.setFont(fixed_pitch_font());
            font_chosen_ = true;
        }
        painter_.setPen(text_colour_);
        // Trailing blanks draw nothing, and a sheet line is mostly blanks:
        // they are left out of the text that is laid out and shaped.
        painter_.drawText(QPoint(x, y + QFontMetrics(painter_.font()).ascent()), trimmed_right(text));
    }

    QPainter& painter_;
    QSize area_;
    QColor text_colour_;
    QColor pen_colour_ = Qt::black;
    int flow_y_ = 0;
    bool font_chosen_ = false;
};

class DrawingArea : public QWidget {
public:
    explicit DrawingArea(QWidget* parent)
        : QWidget(parent)
    {
        setAutoFillBackground(true);
        // The window above sees every pointer event, the status bar's too.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::StrongFocus);
    }

    PaintList list;
    std::vector<AccessibleItem> items;
    PressHandler on_press = nullptr;
    WindowHandle handle = WindowHandle::none;
    int focused_item = -1;

    // The pixel rectangle of an item at the area's current size.
    QRect item_rect(int index) const
    {
        const AccessibleItem& item = items[static_cast<std::size_t>(index)];
        int x0 = portion_to_pixel(width(), item.x), y0 = portion_to_pixel(height(), item.y);
        int x1 = portion_to_pixel(width(), item.x + item.width), y1 = portion_to_pixel(height(), item.y + item.height);
        return QRect(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
    }

    void press(int index)
    {
        if (on_press && index >= 0 && index < static_cast<int>(items.size()))
            on_press(index, handle);
    }

    void set_focused_item(int index);

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaintPlayer player(painter, size(), palette().color(QPalette::WindowText));
        for (const PaintCommand& command : list)
            std::visit(player, command);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            copy_text();
            return;
        }
        if (items.empty()) {
            QWidget::keyPressEvent(event);
            return;
        }
        switch (event->key()) {
        case Qt::Key_Left: move_focus(-1, 0); break;
        case Qt::Key_Right: move_focus(1, 0); break;
        case Qt::Key_Up: move_focus(0, -1); break;
        case Qt::Key_Down: move_focus(0, 1); break;
        case Qt::Key_Home: set_focused_item(0); break;
        case Qt::Key_End: set_focused_item(static_cast<int>(items.size()) - 1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: press(focused_item); break;
        default: QWidget::keyPressEvent(event); return;
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        if (!items.empty())
            set_focused_item(std::max(0, focused_item));
    }

private:
    // Puts the window's lines of text on the clipboard, and where the system
    // has one, into the selection that a middle click pastes.
    void copy_text()
    {
        std::string text = text_of(list);
        if (text.empty())
            return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
        if (clipboard->supportsSelection())
            clipboard->setText(QString::fromStdString(text), QClipboard::Selection);
    }

    // The nearest item whose centre lies in the direction (dx, dy).
    void move_focus(int dx, int dy)
    {
        if (focused_item < 0) {
            set_focused_item(0);
            return;
        }
        auto centre = [&](int i) {
            const AccessibleItem& item = items[static_cast<std::size_t>(i)];
            return std::pair {item.x + item.width / 2, item.y + item.height / 2};
        };
        auto [fx, fy] = centre(focused_item);
        int best = -1;
        float best_score = 0;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            auto [x, y] = centre(i);
            float along = dx != 0 ? (x - fx) * static_cast<float>(dx) : (y - fy) * static_cast<float>(dy);
            float across = dx != 0 ? std::abs(y - fy) : std::abs(x - fx);
            if (i == focused_item || along <= 1e-4f)
                continue;
            float score = along + 4 * across;
            if (best < 0 || score < best_score) {
                best = i;
                best_score = score;
            }
        }
        if (best >= 0)
            set_focused_item(best);
    }
};

// One item of a drawing area, as a screen reader sees it: a named, located
// button that presses like the item's click.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(DrawingArea* area, int index)
        : area_(area)
        , index_(index)
    {
    }

    bool isValid() const override { return area_ && index_ < static_cast<int>(area_->items.size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const AccessibleItem& item = area_->items[static_cast<std::size_t>(index_)];
        switch (t) {
        case QAccessible::Name: return to_qstring(item.name);
        case QAccessible::Description: return to_qstring(item.description);
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r = area_->item_rect(index_);
        return QRect(area_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.focusable = true;
        st.focused = isValid() && area_->hasFocus() && area_->focused_item == index_;
        st.invisible = !isValid() || !area_->isVisible();
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (name == pressAction()) {
            area_->press(index_);
        } else if (name == setFocusAction()) {
            area_->setFocus(Qt::OtherFocusReason);
            area_->set_focused_item(index_);
        }
    }

private:
    QPointer<DrawingArea> area_;
    int index_;
};

// A drawing area for screen readers: its items as children, or, for a window
// that writes lines of text, that text.
class AreaAccessible : public QAccessibleWidget {
public:
    explicit AreaAccessible(DrawingArea* area)
        : QAccessibleWidget(area, area->items.empty() ? QAccessible::StaticText : QAccessible::Pane)
    {
    }

    ~AreaAccessible() override
    {
        for (QAccessible::Id id : children_)
            QAccessible::deleteAccessibleInterface(id);
    }

    DrawingArea* area() const { return static_cast<DrawingArea*>(widget()); }

    int childCount() const override { return static_cast<int>(area()->items.size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (static_cast<int>(children_.size()) <= index) {
            auto* item = new ItemAccessible(area(), static_cast<int>(children_.size()));
            children_.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < static_cast<int>(children_.size()); ++i)
            if (QAccessible::accessibleInterface(children_[static_cast<std::size_t>(i)]) == child)
                return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QPoint p = area()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (area()->item_rect(i).contains(p))
                return child(i);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        return area()->hasFocus() && area()->focused_item >= 0 ? child(area()->focused_item) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (area()->items.empty() && (t == QAccessible::Name || t == QAccessible::Value)) {
            QString text = QString::fromStdString(text_of(area()->list));
            return text.endsWith(u'\n') ? text.chopped(1) : text;
        }
        return QAccessibleWidget::text(t);
    }

private:
    mutable std::vector<QAccessible::Id> children_;
};

QAccessibleInterface* accessible_factory(const QString&, QObject* object)
{
    if (auto* area = dynamic_cast<DrawingArea*>(object))
        return new AreaAccessible(area);
    return nullptr;
}

void DrawingArea::set_focused_item(int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    focused_item = index;
    if (!hasFocus() || !QAccessible::isActive())
        return;
    if (QAccessibleInterface* self = QAccessible::queryAccessibleInterface(this)) {
        QAccessibleEvent event(self->child(index), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

class StatusBar : public QWidget {
public:
    StatusBar(QWidget* parent, std::span<StatusField> fields)
        : QWidget(parent)
        , fields_(fields)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            auto* label = new QLabel(this);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setTextFormat(Qt::PlainText);
            label->setIndent(2);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            labels_.push_back(label);
        }
        setFixedHeight(fontMetrics().height() + 8);
        clock_.setSingleShot(true);
        QObject::connect(&clock_, &QTimer::timeout, this, [this] { rebuild(); });
        rebuild();
    }

    const StatusField* fields() const { return fields_.data(); }

    // Takes the texts from the field records and the clock, and sets the
    // timer so that the date and the time turn with the clock's minute.
    void rebuild()
    {
        std::tm now = local_now();
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const StatusField& f = fields_[i];
            QString text;
            if (f.kind == STATUS_DATE)
                text = QString::fromLatin1(format_status_date(now));
            else if (f.kind == STATUS_TIME)
                text = QString::fromLatin1(format_status_time(now));
            else
                text = trimmed_right(f.text);
            if (labels_[i]->text() != text)
                labels_[i]->setText(text);
        }
        place_labels();
        clock_.start((60 - std::clamp(now.tm_sec, 0, 59)) * 1000 + 50);
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const QLabel* label : labels_)
            out.push_back(label->text().toStdString());
        return out;
    }

protected:
    void resizeEvent(QResizeEvent*) override { place_labels(); }

private:
    void place_labels()
    {
        double left = 0;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            double right = left + static_cast<double>(fields_[i].width);
            int x0 = static_cast<int>(left * width());
            int x1 = static_cast<int>(right * width());
            labels_[i]->setGeometry(x0, 0, std::max(0, x1 - x0), height());
            left = right;
        }
    }

    std::span<StatusField> fields_;
    std::vector<QLabel*> labels_;
    QTimer clock_;
};

class ToolkitWindow;

struct Registry {
    std::map<int, QPointer<ToolkitWindow>> windows;
    int next_handle = 1;
    WindowHandle main_window = WindowHandle::none;
    // Qt's exit outside a running loop would end the next modal box at once.
    bool in_event_loop = false;
    QString desktop_id;
    // Built once for every window: Qt caches the pixmaps it makes of an icon
    // for the window manager under that icon's identity.
    QIcon icon;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The icon of the application's windows: the icon theme's, or the one built
// in where the theme has none. Null without an identity.
const QIcon& application_icon()
{
    Registry& r = registry();
    if (r.icon.isNull() && !r.desktop_id.isEmpty()) {
        QString fallback = QStringLiteral(":/icons/") + r.desktop_id + QStringLiteral(".png");
        r.icon = QIcon::fromTheme(r.desktop_id, QFile::exists(fallback) ? QIcon(fallback) : QIcon());
    }
    return r.icon;
}

class ToolkitWindow : public QWidget {
public:
    ToolkitWindow(WindowHandle handle, std::span<StatusField> status_fields, bool with_status_bar)
        : handle_(handle)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setMouseTracking(true);
        area_ = new DrawingArea(this);
        area_->handle = handle;
        setFocusProxy(area_);
        if (with_status_bar)
            status_bar_ = new StatusBar(this, status_fields);
    }

    WindowHandle handle() const { return handle_; }
    DrawingArea* area() const { return area_; }
    StatusBar* status_bar() const { return status_bar_; }

    CloseHandler close_handler = nullptr;
    MouseHandler mouse_handler = nullptr;
    int mouse_events = 0;
    bool icon_pending = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!icon_pending)
            return;
        icon_pending = false;
        // A zero timer runs once this paint has been flushed to the screen.
        QTimer::singleShot(0, this, [this] {
            setWindowIcon(application_icon());
#ifdef __GLIBC__
            // Start-up frees much of what it allocated (the font and icon
            // configurations it parsed): once the first window is up, the
            // free pages go back to the system.
            static bool trimmed = false;
            if (!trimmed) {
                trimmed = true;
                malloc_trim(0);
            }
#endif
        });
    }

    void resizeEvent(QResizeEvent*) override
    {
        int bar = status_bar_ ? status_bar_->height() : 0;
        area_->setGeometry(0, 0, width(), std::max(0, height() - bar));
        if (status_bar_)
            status_bar_->setGeometry(0, height() - bar, width(), bar);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (close_handler && close_handler(handle_) == 0) {
            event->ignore();
            return;
        }
        // Gone for the program from here on, though Qt deletes it a moment later.
        registry().windows.erase(static_cast<int>(handle_));
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        QPoint p = area_->mapFrom(this, event->position().toPoint());
        if (press_ && (p - press_point_).manhattanLength() >= QApplication::startDragDistance())
            press_ = false;
        if (mouse_handler && (mouse_events & POINTER_MOVED_EVENT))
            mouse_handler(POINTER_MOVED_EVENT, p.x(), p.y(), handle_);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            press_ = true;
            press_point_ = area_->mapFrom(this, event->position().toPoint());
        }
    }

    // A click is a press and a release of the left button within the drag
    // distance; it is reported where the button went down.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !press_)
            return;
        press_ = false;
        QPoint p = area_->mapFrom(this, event->position().toPoint());
        if ((p - press_point_).manhattanLength() >= QApplication::startDragDistance())
            return;
        if (mouse_handler && (mouse_events & LEFT_CLICK_EVENT))
            mouse_handler(LEFT_CLICK_EVENT, press_point_.x(), press_point_.y(), handle_);
    }

private:
    WindowHandle handle_;
    DrawingArea* area_ = nullptr;
    StatusBar* status_bar_ = nullptr;
    bool press_ = false;
    QPoint press_point_;
};

ToolkitWindow* find_window(WindowHandle handle)
{
    auto& windows = registry().windows;
    auto it = windows.find(static_cast<int>(handle));
    return it == windows.end() ? nullptr : it->second.data();
}

ToolkitWindow* require_window(WindowHandle handle, const char* operation)
{
    ToolkitWindow* w = find_window(handle);
    if (!w)
        report_failure(std::string(operation) + ": the handle " + std::to_string(static_cast<int>(handle))
            + " names no open window");
    return w;
}

void failure_box(std::string_view what)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Error diagnosed by RealWin"),
        to_qstring(what) + QStringLiteral(" ... Continue?"), QMessageBox::Yes | QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    if (box.exec() != QMessageBox::Yes)
        std::exit(EXIT_FAILURE);
}

bool has_display()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

[[noreturn]] void no_display(const QString& why)
{
    std::fprintf(stderr,
        "tabula: cannot open a display: %s; run TABULA in a desktop session, or set DISPLAY to a running X "
        "server (e.g. one started with Xvfb)\n",
        qPrintable(why));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

QtMessageHandler qt_default_handler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> held_messages;

// While the platform starts, Qt's messages are held back: if it cannot start,
// Qt's fatal message would abort and dump core after a few lines of its own,
// and the user gets one line saying what is missing instead. If it starts,
// the messages go out as they would have.
void starting_message_handler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        held_messages.push_back({type, message});
        return;
    }
    QString why = held_messages.empty() ? message : held_messages.front().text;
    no_display(why.section(u'\n', 0, 0));
}

// The application object comes with the first operation that needs a display;
// a program or test that made its own keeps it.
QApplication* application()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    if (!has_display())
        no_display(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set"));
    // The viewer takes no text input, so it loads no input method unless
    // the user's environment names one.
    if (qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    static int argc = 1;
    static char name[] = "tabula";
    static char* argv[] = {name, nullptr};
    qt_default_handler = qInstallMessageHandler(starting_message_handler);
    auto* app = new QApplication(argc, argv);
    qInstallMessageHandler(qt_default_handler);
    for (const HeldMessage& m : held_messages)
        qt_default_handler(m.type, QMessageLogContext(), m.text);
    held_messages.clear();
    return app;
}

void prepare_application()
{
    QApplication* app = application();
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Only the main window decides when the program ends.
    app->setQuitOnLastWindowClosed(false);
    set_failure_reporter(failure_box);
    QAccessible::installFactory(accessible_factory);
}

WindowHandle register_window(std::span<StatusField> status_fields, bool with_status_bar, ToolkitWindow** out)
{
    prepare_application();
    auto handle = static_cast<WindowHandle>(registry().next_handle++);
    auto* w = new ToolkitWindow(handle, status_fields, with_status_bar);
    registry().windows[static_cast<int>(handle)] = w;
    *out = w;
    return handle;
}

#ifdef TABULA_HAVE_XCB
xcb_atom_t intern_atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
#endif

// Qt never leaves a window title empty on X11: it puts the application's name
// there instead. A window meant to have an empty title gets it back here.
void keep_title_empty(QWidget* w)
{
#ifdef TABULA_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    auto window = static_cast<xcb_window_t>(w->winId());
    xcb_atom_t net_wm_name = intern_atom(connection, "_NET_WM_NAME");
    xcb_atom_t utf8 = intern_atom(connection, "UTF8_STRING");
    if (net_wm_name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, net_wm_name, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
#else
    (void)w;
#endif
}

void place_and_show(ToolkitWindow* w, std::string_view title, float x, float y, float width, float height)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    PixelRect whole {0, 0, 640, 480};
    PixelRect usable = whole;
    if (screen) {
        QRect g = screen->geometry();
        QRect a = screen->availableGeometry();
        whole = {g.x(), g.y(), g.width(), g.height()};
        usable = {a.x(), a.y(), a.width(), a.height()};
    }
    PixelRect r = place_on_screen(whole, usable, x, y, width, height);
    w->setWindowTitle(to_qstring(title));
    // The icon theme lookup takes longer than drawing the table, and the
    // window manager reads the icon while it maps the window: the icon
    // follows the window's first paint.
    w->icon_pending = !registry().desktop_id.isEmpty();
    w->resize(r.width, r.height);
    w->move(r.x, r.y);
    w->show();
    if (title.empty())
        keep_title_empty(w);
}

void destroy(ToolkitWindow* w)
{
    registry().windows.erase(static_cast<int>(w->handle()));
    w->hide();
    w->deleteLater();
}

void destroy_all_windows()
{
    auto windows = registry().windows;
    for (auto& [id, w] : windows)
        if (w)
            destroy(w.data());
    registry().windows.clear();
}

// The standard cursors by identifier; a cursor handle is its identifier.
const std::map<int, Qt::CursorShape>& cursor_shapes()
{
    static const std::map<int, Qt::CursorShape> shapes {
        {32512, Qt::ArrowCursor},
        {32513, Qt::IBeamCursor},
        {32514, Qt::WaitCursor},
        {32515, Qt::CrossCursor},
        {32516, Qt::UpArrowCursor},
        {32649, Qt::PointingHandCursor},
    };
    return shapes;
}

} // namespace

CursorHandle LOAD_CURSOR(int cursor_id)
{
    if (!cursor_shapes().contains(cursor_id)) {
        report_failure("LOAD_CURSOR: unknown cursor identifier " + std::to_string(cursor_id));
        return CursorHandle::none;
    }
    return static_cast<CursorHandle>(cursor_id);
}

WindowHandle CREATE_MAIN_WINDOW(const MainWindowOptions& options)
{
    if (options.status_fields.size() > static_cast<std::size_t>(MAX_STATUS_FIELDS)) {
        report_failure("CREATE_MAIN_WINDOW: a status bar has at most 10 fields");
        return WindowHandle::none;
    }
    ToolkitWindow* w = nullptr;
    WindowHandle handle = register_window(options.status_fields, true, &w);
    w->close_handler = options.close_handler;
    auto cursor = cursor_shapes().find(static_cast<int>(options.cursor));
    if (cursor != cursor_shapes().end())
        w->setCursor(cursor->second);
    registry().main_window = handle;
    // The program ends with its main window, whatever else is open.
    QObject::connect(w, &QObject::destroyed, [handle] {
        if (registry().main_window == handle) {
            registry().windows.erase(static_cast<int>(handle));
            destroy_all_windows();
            if (registry().in_event_loop)
                QCoreApplication::exit(0);
        }
    });
    place_and_show(w, options.title, options.x, options.y, options.width, options.height);
    return handle;
}

WindowHandle CREATE_SECONDARY_WINDOW(std::string_view title, float x, float y, float width, float height)
{
    ToolkitWindow* w = nullptr;
    WindowHandle handle = register_window({}, false, &w);
    place_and_show(w, title, x, y, width, height);
    return handle;
}

void START_AUTOPAINT(WindowHandle window, DrawingContext& context)
{
    context.window = window;
    context.list.clear();
    context.recording = require_window(window, "START_AUTOPAINT") != nullptr;
}

void END_AUTOPAINT(DrawingContext& context)
{
    if (!context.recording) {
        report_failure("END_AUTOPAINT: the drawing context is not recording");
        return;
    }
    context.recording = false;
    if (ToolkitWindow* w = require_window(context.window, "END_AUTOPAINT")) {
        w->area()->list = std::move(context.list);
        w->area()->update();
    }
    context.list.clear();
}

void CAPTURE_MOUSE_EVENTS(WindowHandle window, MouseHandler handler, int event_codes)
{
    if (ToolkitWindow* w = require_window(window, "CAPTURE_MOUSE_EVENTS")) {
        w->mouse_handler = handler;
        w->mouse_events = event_codes;
    }
}

void POINT_TO_PORTION(WindowHandle window, int x, int y, float& px, float& py)
{
    if (ToolkitWindow* w = require_window(window, "POINT_TO_PORTION")) {
        px = pixel_to_portion(w->area()->width(), x);
        py = pixel_to_portion(w->area()->height(), y);
    }
}

void UPDATE_STATUS_BAR(std::span<const StatusField> fields)
{
    for (auto& [id, w] : registry().windows) {
        if (w && w->status_bar() && w->status_bar()->fields() == fields.data()) {
            w->status_bar()->rebuild();
            return;
        }
    }
    report_failure("UPDATE_STATUS_BAR: these status fields belong to no open window");
}

bool WINDOW_EXISTS(WindowHandle window)
{
    return find_window(window) != nullptr;
}

void DESTROY_WINDOW(WindowHandle window)
{
    if (ToolkitWindow* w = require_window(window, "DESTROY_WINDOW"))
        destroy(w);
}

int MESSAGE_BOX(std::string_view text, std::string_view caption, int style)
{
    prepare_application();
    QMessageBox box;
    box.setWindowTitle(to_qstring(caption));
    box.setText(to_qstring(text));
    switch (style & 0xF0) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Each button set with its answers; Escape and the close button give the
    // last one (no, or cancel where there is one).
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (style & 0x0F) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    for (const Choice& c : choices)
        box.addButton(c.button);
    box.setEscapeButton(choices.back().button);
    box.setDefaultButton(choices.front().button);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    auto* clicked = box.clickedButton();
    for (const Choice& c : choices)
        if (clicked == box.button(c.button))
            return c.answer;
    return choices.back().answer;
}

void RUN_EVENT_LOOP()
{
    QApplication* app = application();
    if (WINDOW_EXISTS(registry().main_window)) {
        registry().in_event_loop = true;
        app->exec();
        registry().in_event_loop = false;
    }
    destroy_all_windows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    registry().main_window = WindowHandle::none;
}

void DESCRIBE_ITEMS(WindowHandle window, std::vector<AccessibleItem> items, PressHandler on_press)
{
    if (ToolkitWindow* w = require_window(window, "DESCRIBE_ITEMS")) {
        w->area()->items = std::move(items);
        w->area()->on_press = on_press;
        w->area()->focused_item = -1;
        QAccessibleEvent event(w->area(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void SET_APPLICATION_IDENTITY(std::string_view name, std::string_view desktop_id)
{
    registry().desktop_id = to_qstring(desktop_id);
    registry().icon = QIcon();
    // The name also becomes the X11 window class; both may be set before the
    // application object exists.
    QCoreApplication::setApplicationName(to_qstring(name));
    QGuiApplication::setDesktopFileName(registry().desktop_id);
}

const PaintList* recorded_paint_list(WindowHandle window)
{
    ToolkitWindow* w = find_window(window);
    return w ? &w->area()->list : nullptr;
}

std::vector<std::string> status_bar_texts(WindowHandle window)
{
    ToolkitWindow* w = find_window(window);
    return w && w->status_bar() ? w->status_bar()->texts() : std::vector<std::string> {};
}

QWidget* window_widget(WindowHandle window)
{
    return find_window(window);
}

QFont default_text_font()
{
    return fixed_pitch_font();
}

QFont font_of(const SelectFont& select)
{
    return font_for(select);
}

QWidget* drawing_area_widget(WindowHandle window)
{
    ToolkitWindow* w = find_window(window);
    return w ? w->area() : nullptr;
}

} // namespace toolkit
