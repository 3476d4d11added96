/*
 * Talks to the X server over Qt's own connection to empty a window's title, learn its frame's size
 * and set its icon. Property names are first interned as atoms, and values are read back through
 * one helper; both wait for the server's reply. For a frame's size, request_frame_extents() asks
 * the window manager to publish it and frame_extents() then polls for the answer, while
 * current_frame_extents() takes what is there now. Without XCB support or an X11 connection, the
 * functions do nothing or return an empty or false result.
 */
#include "x11.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef TABULA_HAVE_XCB
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#endif

namespace toolkit {

#ifdef TABULA_HAVE_XCB
namespace {

xcb_connection_t* x11_connection()
{
    // The interface is null when Qt runs on another platform, such as Wayland, and callers then
    // give up early.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t intern_atom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create an atom that does not exist yet, so XCB_ATOM_NONE here means
    // that the request itself failed.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The 32-bit values of a window's property, at most `count` of them.
std::vector<std::uint32_t> cardinals(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint32_t count)
{
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr);
    // A property that is missing has format 0, and a failed request has no reply; both give an
    // empty vector.
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes, so 16 bytes make 4 values. They are copied out before the reply
        // is freed.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t root_of(xcb_connection_t* connection)
{
    // The iterator starts at the first screen, and its root is the one used.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace
#endif

void keep_title_empty(QWidget* w)
{
#ifdef TABULA_HAVE_XCB
    xcb_connection_t* connection = x11_connection();
    if (!connection)
        return;
    // winId() creates the native window if the widget has none yet.
    auto window = static_cast<xcb_window_t>(w->winId());
    xcb_atom_t net_wm_name = intern_atom(connection, "_NET_WM_NAME");
    xcb_atom_t utf8 = intern_atom(connection, "UTF8_STRING");
    if (net_wm_name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    // Zero elements leave the property present but empty, which is not the same as deleting it.
    // The older WM_NAME is emptied too, for window managers that fall back to it.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, net_wm_name, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    // XCB buffers requests; the flush sends them now.
    xcb_flush(connection);
#else
    (void)w;
#endif
}

#ifdef TABULA_HAVE_XCB
namespace {

// A window manager that follows the EWMH convention keeps this property on the root window, so one
// value is enough to show that it is there.
bool has_window_manager(xcb_connection_t* connection)
{
    const xcb_atom_t check = intern_atom(connection, "_NET_SUPPORTING_WM_CHECK");
    return !cardinals(connection, root_of(connection), check, XCB_ATOM_WINDOW, 1).empty();
}

} // namespace
#endif

void request_frame_extents(QWidget* w)
{
#ifdef TABULA_HAVE_XCB
    xcb_connection_t* connection = x11_connection();
    if (!connection || !has_window_manager(connection))
        return;
    const xcb_atom_t request = intern_atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(w->winId());
    message.type = request;
    // The event goes to the root window, where the window manager listens with these two masks;
    // the window it concerns is named inside the message.
    xcb_send_event(connection,
        0,
        root_of(connection),
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
#else
    (void)w;
#endif
}

// Blocks the calling thread for about 200 ms at worst, and Qt handles no events meanwhile. Without
// a window manager it returns at once, since nobody would answer.
std::optional<QMargins> frame_extents(QWidget* w)
{
#ifdef TABULA_HAVE_XCB
    xcb_connection_t* connection = x11_connection();
    if (!connection)
        return std::nullopt;
    // A window manager that comes later frames the window then.
    if (!has_window_manager(connection))
        return std::nullopt;
    const xcb_atom_t extents = intern_atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    auto window = static_cast<xcb_window_t>(w->winId());
    // The window manager answers by setting the property on the window; a
    // manager that does not answer within a moment gets no say in the size.
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(200);
    do {
        std::vector<std::uint32_t> v = cardinals(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        // The property's order is left, right, top, bottom, while QMargins takes left, top, right,
        // bottom. Values 1, 2, 30, 4 become QMargins(1, 30, 2, 4).
        if (v.size() == 4)
            return QMargins(
                static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
        std::this_thread::sleep_for(microseconds(200));
    } while (steady_clock::now() < deadline);
    return std::nullopt;
#else
    (void)w;
    return std::nullopt;
#endif
}

std::optional<QMargins> current_frame_extents(QWidget* w)
{
#ifdef TABULA_HAVE_XCB
    xcb_connection_t* connection = x11_connection();
    if (!connection)
        return std::nullopt;
    const xcb_atom_t extents = intern_atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    // Read once, without waiting: a property not yet set gives no margins.
    std::vector<std::uint32_t> v
        = cardinals(connection, static_cast<xcb_window_t>(w->winId()), extents, XCB_ATOM_CARDINAL, 4);
    if (v.size() != 4)
        return std::nullopt;
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
#else
    (void)w;
    return std::nullopt;
#endif
}

std::optional<unsigned long> frame_extents_changed(const void* event)
{
#ifdef TABULA_HAVE_XCB
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The top bit marks an event sent by another client, so it is masked off: 0x9C and 0x1C both
    // count as a property change.
    if ((generic->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return std::nullopt;
    xcb_connection_t* connection = x11_connection();
    if (!connection)
        return std::nullopt;
    // Interned once and kept, as asking again for every property event would cost a round trip
    // each time.
    static const xcb_atom_t extents = intern_atom(connection, "_NET_FRAME_EXTENTS");
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(event);
    if (extents == XCB_ATOM_NONE || notify->atom != extents)
        return std::nullopt;
    // The change may also be the property's removal, so the result says which window to look at
    // again, not that margins exist.
    return notify->window;
#else
    (void)event;
    return std::nullopt;
#endif
}

bool set_icon_property(QWidget* w, std::span<const IconImage> icon)
{
#ifdef TABULA_HAVE_XCB
    xcb_connection_t* connection = x11_connection();
    if (!connection)
        return false;
    const xcb_atom_t net_wm_icon = intern_atom(connection, "_NET_WM_ICON");
    if (net_wm_icon == XCB_ATOM_NONE)
        return false;
    // Width, height, then the pixels, for each size in turn.
    std::vector<std::uint32_t> data;
    for (const IconImage& image : icon) {
        // Icons are square, so the size is written twice. A 32-pixel image adds 2 + 1024 = 1026
        // values.
        data.push_back(static_cast<std::uint32_t>(image.size));
        data.push_back(static_cast<std::uint32_t>(image.size));
        data.insert(data.end(), image.pixels, image.pixels + image.size * image.size);
    }
    xcb_change_property(connection,
        XCB_PROP_MODE_REPLACE,
        static_cast<xcb_window_t>(w->winId()),
        net_wm_icon,
        XCB_ATOM_CARDINAL,
        32,
        static_cast<std::uint32_t>(data.size()),
        data.data());
    // True means that the request was queued, not that the server has accepted it.
    return true;
#else
    (void)w;
    (void)icon;
    return false;
#endif
}

} // namespace toolkit
