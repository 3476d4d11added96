// The floor under any toolkit: a bare X window of the main window's client
// size that draws 103 short texts in the server's "fixed" font and 48 lines
// with core requests, through xcb alone.

#include "stamp.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Waits for the server's answer, so each call costs a round trip. The 0 (only_if_exists) has the
// server create a name it lacks; a failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// Repaints the whole window from nothing, white first and then black. Positions are integer
// percentages of the size, multiplied before dividing so that small steps are not lost.
void draw(xcb_connection_t* c, xcb_window_t w, xcb_gcontext_t gc, int width, int height)
{
    xcb_rectangle_t all {0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
    std::uint32_t white = 0xFFFFFF, black = 0;
    xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &white);
    xcb_poly_fill_rectangle(c, w, gc, 1, &all);
    xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &black);
    for (int i = 0; i < 103; ++i) {
        // Not null-terminated: the request below carries the length 2. For i = 30 the text is
        // "Ec".
        char text[2] = {static_cast<char>('A' + i % 26), static_cast<char>('a' + (i * 7) % 26)};
        // Rows of 18, so the sixth holds the last 13 texts. Text 20 is at column 2, row 1, which
        // gives x = 92 and y = 75 at 614 x 345; y is the baseline.
        int col = i % 18, row = i / 18;
        xcb_image_text_8(c,
            2,
            w,
            gc,
            static_cast<std::int16_t>(width * (col * 5 + 5) / 100),
            static_cast<std::int16_t>(height * (row * 10 + 12) / 100),
            text);
    }
    xcb_segment_t segments[48];
    for (int i = 0; i < 19; ++i) {
        auto x = static_cast<std::int16_t>(width * (i * 5 + 4) / 100);
        segments[i] = {x, static_cast<std::int16_t>(height * 8 / 100), x, static_cast<std::int16_t>(height * 78 / 100)};
    }
    // Eight heights per column of lines, the fourth column having only five: i = 28 runs from 73 %
    // to 95 % of the width at 48 % of the height.
    for (int i = 0; i < 29; ++i) {
        auto y = static_cast<std::int16_t>(height * (8 + (i % 8) * 10) / 100);
        auto x = static_cast<std::int16_t>(width * (4 + (i / 8) * 23) / 100);
        segments[19 + i] = {x, y, static_cast<std::int16_t>(x + width * 22 / 100), y};
    }
    xcb_poly_segment(c, w, gc, 48, segments);
    // xcb buffers requests, so without this the drawing could stay queued while the caller waits
    // for events.
    xcb_flush(c);
}

} // namespace

int main()
{
    bench_stamp("main");
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect never returns null; failure shows only here.
    if (xcb_connection_has_error(c))
        return 1;
    bench_stamp("app");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int width = 614, height = 345;
    xcb_window_t w = xcb_generate_id(c);
    // Selected at creation, before the window is mapped, so the first Expose cannot be missed.
    std::uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c,
        XCB_COPY_FROM_PARENT,
        w,
        screen->root,
        204,
        7,
        width,
        height,
        0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual,
        XCB_CW_EVENT_MASK,
        &events);
    const char title[] = "X floor";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
    auto pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_font_t font = xcb_generate_id(c);
    xcb_open_font(c, font, 5, "fixed");
    xcb_gcontext_t gc = xcb_generate_id(c);
    // Values must follow the order of the mask bits: foreground, background, font.
    std::uint32_t gc_values[] = {0, 0xFFFFFF, font};
    xcb_create_gc(c, gc, w, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT, gc_values);
    xcb_map_window(c, w);
    xcb_flush(c);
    bench_stamp("shown");
    bool painted = false;
    // Ends when xcb returns null, as it does once the connection breaks.
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // The top bit only marks events sent by another client.
        if ((event->response_type & 0x7F) == XCB_EXPOSE) {
            draw(c, w, gc, width, height);
            if (!painted) {
                painted = true;
                bench_stamp("painted");
                // draw() has already flushed, so both stamps fall together.
                bench_stamp("flushed");
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
