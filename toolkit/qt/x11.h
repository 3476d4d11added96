#pragma once

// What X11 needs beyond Qt: an empty title that stays empty, and the frame a
// window manager will put around a window before the window is mapped.
// Elsewhere, and without xcb, these do nothing.

#include "toolkit/windows.h"

#include <QMargins>

#include <optional>
#include <span>

class QWidget;

namespace toolkit {

// Qt never leaves a window title empty on X11: it puts the application's name
// there instead. A window meant to have an empty title gets it back here.
void keep_title_empty(QWidget* w);

// Asks the window manager for the frame it will draw around the not yet
// mapped top-level window (_NET_REQUEST_FRAME_EXTENTS) and returns at once,
// so that the program can go on with its own work while the manager answers.
void request_frame_extents(QWidget* w);

// The frame (left, top, right, bottom) the window manager answered with,
// waiting a moment for the answer: nothing without a window manager, where
// it does not answer in time, or where the display is not X11.
std::optional<QMargins> frame_extents(QWidget* w);

// The frame the window manager has set on a window so far, without waiting.
std::optional<QMargins> current_frame_extents(QWidget* w);

// The window whose frame a native X event says has changed (a change of its
// _NET_FRAME_EXTENTS), or nothing for any other event or display.
std::optional<unsigned long> frame_extents_changed(const void* event);

// Gives the window its icon as the window manager reads it, _NET_WM_ICON,
// straight from the pixels: no pixmap is made. False where the display is
// not X11, and the toolkit's own way is needed.
bool set_icon_property(QWidget* w, std::span<const IconImage> icon);

} // namespace toolkit
