/*
 * Holds a window's intended outer rectangle until an X event reports its frame, then fits the
 * client area inside it. The rectangle is filed under the native window id, taken out at the first
 * matching event, and applied from the event loop.
 */
#include "frame_watch.h"

#include "x11.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace toolkit {

void FrameWatch::place_when_framed(QWidget* w, QRect outer)
{
    // One filter for the program's life, made with the first window that needs it.
    static FrameWatch* watch = [] {
        auto* filter = new FrameWatch;
        QCoreApplication::instance()->installNativeEventFilter(filter);
        return filter;
    }();
    // winId() creates the native window if there is none yet; a second call for the same window
    // replaces its rectangle.
    watch->pending_[static_cast<unsigned long>(w->winId())] = {w, outer};
}

bool FrameWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (pending_.empty() || type != "xcb_generic_event_t")
        return false;
    const std::optional<unsigned long> window = frame_extents_changed(message);
    if (!window)
        return false;
    const auto it = pending_.find(*window);
    if (it == pending_.end())
        return false;
    const Pending pending = it->second;
    pending_.erase(it);
    QWidget* w = pending.widget;
    if (!w)
        return false;
    // After the event is handled, not inside Qt's own handling of it.
    QTimer::singleShot(0, w, [w, outer = pending.outer] {
        const std::optional<QMargins> frame = current_frame_extents(w);
        if (!frame || frame->isNull())
            return;
        // An outer 800 by 600 at 0,0 with a frame of 4 left, right and bottom and 24 top gives 792
        // by 572 at 4,24.
        w->setGeometry(outer.x() + frame->left(),
            outer.y() + frame->top(),
            std::max(1, outer.width() - frame->left() - frame->right()),
            std::max(1, outer.height() - frame->top() - frame->bottom()));
    });
    return false;
}

} // namespace toolkit
