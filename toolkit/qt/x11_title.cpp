/*
 * Replaces a window's two X11 title properties with zero-length values over Qt's own connection;
 * without TABULA_HAVE_XCB it does nothing.
 */
#include "x11_title.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef TABULA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace toolkit {

#ifdef TABULA_HAVE_XCB
namespace {

xcb_atom_t intern_atom(xcb_connection_t* connection, const char* name)
{
    // The 0 lets the server create a missing atom; waiting for the reply costs a round trip.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    // The caller owns the reply; free accepts the null of a failed request.
    std::free(reply);
    return atom;
}

} // namespace
#endif

void keep_title_empty(QWidget* w)
{
#ifdef TABULA_HAVE_XCB
    // Null when Qt runs on another platform, such as Wayland.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    auto window = static_cast<xcb_window_t>(w->winId());
    xcb_atom_t net_wm_name = intern_atom(connection, "_NET_WM_NAME");
    xcb_atom_t utf8 = intern_atom(connection, "UTF8_STRING");
    if (net_wm_name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    // Zero elements of 8 bits leave the property present but empty. Qt writes it again whenever it
    // sets the title, so this must come afterwards.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, net_wm_name, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    // xcb buffers requests; without the flush the changes could wait unsent.
    xcb_flush(connection);
#else
    (void)w;
#endif
}

} // namespace toolkit
