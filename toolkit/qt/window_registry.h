#pragma once

// The program's windows by handle. Handles are small integers that stay
// valid after their window has gone, so WINDOW_EXISTS can tell.

#include "toolkit/windows.h"

#include <QIcon>
#include <QString>

#include <span>

namespace toolkit {

class ToolkitWindow;

// A new window, not shown yet, under a new handle.
ToolkitWindow* register_window();

// The open window of a handle, or null.
ToolkitWindow* find_window(WindowHandle handle);
// The same, reporting a toolkit failure for a handle that names no open window.
ToolkitWindow* require_window(WindowHandle handle, const char* operation);

// The handle no longer names a window: the user closed it.
void forget_window(WindowHandle handle);
// Hides and deletes a window, and forgets its handle.
void destroy(ToolkitWindow* w);
void destroy_all_windows();

// Every open window, in order of handle.
std::vector<ToolkitWindow*> open_windows();

// The main window's handle; the program ends with that window.
WindowHandle main_window_handle();
void set_main_window_handle(WindowHandle handle);

// Whether RUN_EVENT_LOOP is running: Qt's exit outside a running loop would
// end the next modal box at once.
bool in_event_loop();
void set_in_event_loop(bool running);

// The icon of the application's windows, from the pixels that
// SET_APPLICATION_IDENTITY gave: null without them.
void set_application_icon(std::span<const IconImage> icon);
std::span<const IconImage> application_icon_images();
const QIcon& application_icon();

} // namespace toolkit
