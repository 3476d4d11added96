// The window operations the program calls, over the parts of this layer:
// the registry of windows, the application, the drawing areas and status bars.

#include "toolkit/qt_access.h"

#include "accessibility.h"
#include "application.h"
#include "drawing_area.h"
#include "fonts.h"
#include "frame_watch.h"
#include "qt_text.h"
#include "status_bar.h"
#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit_window.h"
#include "window_registry.h"
#include "x11.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace toolkit {

namespace {

// The frame the window manager drew around the windows so far: every window
// of the program is an ordinary top-level one and gets the same, so only the
// first one asks.
std::optional<QMargins> known_frame;

// A new window whose frame is being asked for while the caller goes on.
ToolkitWindow* new_window()
{
    prepare_application();
    ToolkitWindow* w = register_window();
    if (!known_frame) {
        w->winId();
        request_frame_extents(w);
    }
    return w;
}

bool on_wayland()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// Qt fills an empty title with the program's name. On X11 the title is
// emptied again once the window exists; Wayland has no empty title, and a
// single blank looks like none.
void set_title(QWidget* w, AnsiView title)
{
    w->setWindowTitle(title.empty() && on_wayland() ? QStringLiteral(" ") : to_qstring(title));
}

// The frame that will surround the top-level X11 window: what Qt knows of
// it, else what the window manager answered new_window's question with;
// nothing while it is not known.
std::optional<QMargins> frame_of(QWidget* w)
{
    w->winId();
    if (QWindow* window = w->windowHandle(); window && !window->frameMargins().isNull())
        return window->frameMargins();
    if (!known_frame)
        known_frame = frame_extents(w);
    return known_frame;
}

// On Wayland the compositor places every window and drops any position asked
// for. The size is still the program's, frame included where Qt draws the
// frame itself, as on X11; Qt knows that frame once the window is shown, and
// the window's first picture is drawn after this, at the corrected size.
void show_on_wayland(QWidget* w, int width, int height)
{
    w->resize(std::max(1, width), std::max(1, height));
    w->show();
    if (QWindow* window = w->windowHandle(); window && !window->frameMargins().isNull()) {
        QMargins frame = window->frameMargins();
        w->resize(
            std::max(1, width - frame.left() - frame.right()), std::max(1, height - frame.top() - frame.bottom()));
    }
}

void place_and_show(ToolkitWindow* w, AnsiView title, float x, float y, float width, float height)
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
    // The fractions give the window's outer rectangle, frame and title bar
    // included, so that windows placed one under the other do not overlap.
    PixelRect r = place_on_screen(whole, usable, x, y, width, height);
    set_title(w, title);
    // The icon goes with the window's first map, so that the window manager
    // never shows it without one and nothing is redrawn for it later. On X11
    // the pixels go straight into the window's property.
    if (!application_icon_images().empty() && !set_icon_property(w, application_icon_images()))
        w->setWindowIcon(application_icon());
    if (on_wayland()) {
        show_on_wayland(w, r.width, r.height);
        return;
    }
    // With the frame known, the client's own rectangle is placed inside it;
    // without, the window fills the rectangle until the frame is told.
    const std::optional<QMargins> known = frame_of(w);
    const QMargins frame = known.value_or(QMargins());
    w->setGeometry(r.x + frame.left(),
        r.y + frame.top(),
        std::max(1, r.width - frame.left() - frame.right()),
        std::max(1, r.height - frame.top() - frame.bottom()));
    if (!known)
        FrameWatch::place_when_framed(w, QRect(r.x, r.y, r.width, r.height));
    w->show();
    if (title.empty())
        keep_title_empty(w);
}

} // namespace

CursorHandle LOAD_CURSOR(int cursor_id)
{
    if (cursor_id != ARROW_CURSOR) {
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
    ToolkitWindow* w = new_window();
    WindowHandle handle = w->handle();
    w->close_handler = options.close_handler;
    if (options.cursor == static_cast<CursorHandle>(ARROW_CURSOR))
        w->setCursor(Qt::ArrowCursor);
    set_main_window_handle(handle);
    // The program ends with its main window, whatever else is open.
    QObject::connect(w, &QObject::destroyed, [handle] {
        if (main_window_handle() == handle) {
            forget_window(handle);
            destroy_all_windows();
            if (in_event_loop())
                QCoreApplication::exit(0);
        }
    });
    settle_after_first_paint(w->area());
    place_and_show(w, options.title, options.x, options.y, options.width, options.height);
    // The status bar, with the font work of its fields, is built while the
    // X server and the window manager map the window: the first paint comes
    // once the program is back in its event loop, with everything in place.
    w->add_status_bar(options.status_fields);
    return handle;
}

WindowHandle CREATE_SECONDARY_WINDOW(AnsiView title, float x, float y, float width, float height)
{
    ToolkitWindow* w = new_window();
    place_and_show(w, title, x, y, width, height);
    return w->handle();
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
        // The fonts the list selects are opened now, while the window is
        // still being mapped, rather than in its first paint.
        for (const PaintCommand& command : w->area()->list)
            if (const auto* select = std::get_if<SelectFont>(&command))
                QFontMetrics(font_for(*select)).ascent();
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
    for (ToolkitWindow* w : open_windows()) {
        if (w->status_bar() && w->status_bar()->fields() == fields.data()) {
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

int MESSAGE_BOX(AnsiView text, AnsiView caption, int style)
{
    if (style != MB_YESNO + MB_ICONQUESTION) {
        report_failure("MESSAGE_BOX: style " + std::to_string(style) + " is not a yes/no question ("
            + std::to_string(MB_YESNO + MB_ICONQUESTION) + ")");
        return IDNO;
    }
    prepare_application();
    // The question belongs to the main window: it stands over it, and the
    // window manager keeps the two together, above no other program.
    ToolkitWindow* owner = find_window(main_window_handle());
    QMessageBox box(owner);
    set_title(&box, caption);
    box.setText(to_qstring(text));
    box.setIcon(QMessageBox::Question);
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    // Escape and the close button answer no.
    box.setEscapeButton(QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::ApplicationModal);
    // The box sets its title again as it shows: it is emptied once it is up.
    if (caption.empty())
        QTimer::singleShot(0, &box, [&box] { keep_title_empty(&box); });
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes) ? IDYES : IDNO;
}

void RUN_EVENT_LOOP()
{
    QApplication* app = application();
    if (WINDOW_EXISTS(main_window_handle())) {
        set_in_event_loop(true);
        app->exec();
        set_in_event_loop(false);
    }
    destroy_all_windows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_main_window_handle(WindowHandle::none);
}

void DESCRIBE_ITEMS(WindowHandle window, AnsiView name, AnsiView description, std::vector<AccessibleItem> items,
    PressHandler on_press, FocusHandler on_focus)
{
    if (ToolkitWindow* w = require_window(window, "DESCRIBE_ITEMS")) {
        DrawingArea* area = w->area();
        if (items.size() != area->items.size())
            area->focused_item = -1;
        DescribedItems before {std::move(area->items), area->items_name, area->items_description};
        area->items = std::move(items);
        area->items_name = to_qstring(name);
        area->items_description = to_qstring(description);
        area->on_press = on_press;
        area->on_focus = on_focus;
        announce_items_changed(area, before);
    }
}

void SET_ACCESSIBLE_NAME(WindowHandle window, AnsiView name)
{
    if (ToolkitWindow* w = require_window(window, "SET_ACCESSIBLE_NAME"))
        w->setAccessibleName(to_qstring(name));
}

void SET_CONTEXT_MENU(WindowHandle window, std::vector<MenuItem> items, MenuHandler handler)
{
    if (ToolkitWindow* w = require_window(window, "SET_CONTEXT_MENU"))
        w->set_menu(std::move(items), handler);
}

void CAPTURE_TYPE_AHEAD(WindowHandle window, TypeAheadHandler handler)
{
    if (ToolkitWindow* w = require_window(window, "CAPTURE_TYPE_AHEAD"))
        w->area()->on_type = handler;
}

void SET_APPLICATION_IDENTITY(AnsiView name, AnsiView desktop_id, std::span<const IconImage> icon)
{
    set_application_icon(icon);
    // The name also becomes the X11 window class; both may be set before the
    // application object exists.
    QCoreApplication::setApplicationName(to_qstring(name));
    QGuiApplication::setDesktopFileName(to_qstring(desktop_id));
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

PaintList overlay_paint_list(WindowHandle window)
{
    ToolkitWindow* w = find_window(window);
    return w ? w->area()->overlay() : PaintList {};
}

QWidget* window_widget(WindowHandle window)
{
    return find_window(window);
}

QWidget* drawing_area_widget(WindowHandle window)
{
    ToolkitWindow* w = find_window(window);
    return w ? w->area() : nullptr;
}

QFont default_text_font()
{
    return fixed_pitch_font();
}

QFont font_of(const SelectFont& select)
{
    return font_for(select);
}

void share_application_icon()
{
    if (!application_icon().isNull() && QApplication::windowIcon().cacheKey() != application_icon().cacheKey())
        QApplication::setWindowIcon(application_icon());
}

bool turn_status_clock(WindowHandle window)
{
    ToolkitWindow* w = find_window(window);
    if (!w || !w->status_bar() || !w->status_bar()->clock_timer().isActive())
        return false;
    w->status_bar()->clock_timer().stop();
    w->status_bar()->rebuild();
    return true;
}

} // namespace toolkit
