/*
 * Holds the state shared by the program's windows: the map from handles to windows, the main
 * window's handle, the event loop flag and the application icon. Windows enter the map on creation
 * and leave it when they are closed or destroyed, which can be before Qt deletes the object.
 * Lookups therefore answer for the program's view of a window, not for the object's lifetime.
 */
#include "window_registry.h"

#include "toolkit/failure.h"
#include "toolkit_window.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>

#include <map>

namespace toolkit {

namespace {

struct Registry {
    // A QPointer turns null when Qt deletes its window, so an entry may outlast the object and
    // readers test for null.
    std::map<int, QPointer<ToolkitWindow>> windows;
    int next_handle = 1;
    WindowHandle main_window = WindowHandle::none;
    bool in_event_loop = false;
    std::span<const IconImage> icon_images;
    // Built once for every window: Qt caches the pixmaps it makes of an icon
    // for the window manager under that icon's identity.
    QIcon icon;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

ToolkitWindow* register_window()
{
    // The counter only goes up, so a closed window's handle is not given to a later one.
    auto handle = static_cast<WindowHandle>(registry().next_handle++);
    auto* w = new ToolkitWindow(handle);
    registry().windows[static_cast<int>(handle)] = w;
    return w;
}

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

void forget_window(WindowHandle handle)
{
    registry().windows.erase(static_cast<int>(handle));
}

void destroy(ToolkitWindow* w)
{
    // Forgotten first, so lookups fail at once; deleteLater() leaves the object alive for handlers
    // of its own that are still running.
    forget_window(w->handle());
    w->hide();
    w->deleteLater();
}

void destroy_all_windows()
{
    // A copy is walked because destroy() erases from the registry's map, which would invalidate
    // the loop's iterator.
    auto windows = registry().windows;
    for (auto& [id, w] : windows)
        if (w)
            destroy(w.data());
    registry().windows.clear();
}

std::vector<ToolkitWindow*> open_windows()
{
    std::vector<ToolkitWindow*> out;
    for (auto& [id, w] : registry().windows)
        if (w)
            out.push_back(w.data());
    return out;
}

WindowHandle main_window_handle()
{
    return registry().main_window;
}

void set_main_window_handle(WindowHandle handle)
{
    registry().main_window = handle;
}

bool in_event_loop()
{
    return registry().in_event_loop;
}

void set_in_event_loop(bool running)
{
    registry().in_event_loop = running;
}

void set_application_icon(std::span<const IconImage> icon)
{
    registry().icon_images = icon;
    // A null icon makes the next application_icon() build it from the new images.
    registry().icon = QIcon();
}

std::span<const IconImage> application_icon_images()
{
    return registry().icon_images;
}

const QIcon& application_icon()
{
    Registry& r = registry();
    if (r.icon.isNull()) {
        // The pixels as they are: nothing is decoded, no image format plugin
        // is asked, and start-up pays a copy into a pixmap per size.
        for (const IconImage& image : r.icon_images) {
            // The QImage borrows the pixels without copying, at four bytes each: a 32-pixel image
            // has rows of 128 bytes. The images must stay alive until the icon is built.
            const QImage pixels(reinterpret_cast<const uchar*>(image.pixels),
                image.size,
                image.size,
                image.size * 4,
                QImage::Format_ARGB32);
            r.icon.addPixmap(QPixmap::fromImage(pixels));
        }
    }
    return r.icon;
}

} // namespace toolkit
