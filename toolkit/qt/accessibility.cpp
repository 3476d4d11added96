#include "accessibility.h"

#include "area_accessible.h"
#include "drawing_area.h"
#include "status_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace toolkit {

namespace {

// The program's windows are frames, the status bar a status bar. Other
// top-level widgets that Qt knows no better role for (the material
// calculator) are frames too; dialogs, boxes and menus keep Qt's roles,
// which their own classes give before the key comes down to QWidget.
QAccessibleInterface* accessible_factory(const QString& key, QObject* object)
{
    if (auto* area = dynamic_cast<DrawingArea*>(object))
        return new AreaAccessible(area);
    if (auto* bar = dynamic_cast<StatusBar*>(object))
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    if (key == QLatin1String("QWidget") && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

QAccessible::UpdateHandler earlier_handler = nullptr;

void pass_on(QAccessibleEvent* event);

// Qt tells screen readers that a widget took the focus once the widget has
// it; for a drawing area with items that would name the set, never the
// element the user is on. The item that has the keyboard focus is named
// instead, and before any has it nothing: the window, which screen readers
// have just been told of, is what they present.
void handle_update(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->child() < 0) {
        if (auto* area = dynamic_cast<DrawingArea*>(event->object()); area && !area->items.empty()) {
            if (area->focused_item >= 0)
                if (QAccessibleInterface* self = QAccessible::queryAccessibleInterface(area)) {
                    QAccessibleEvent item_event(self->child(area->focused_item), QAccessible::Focus);
                    pass_on(&item_event);
                }
            return;
        }
    }
    pass_on(event);
}

// To whatever handled updates before, which is the platform's own bridge
// unless a test put its handler in: the bridge is reached by taking this
// handler out for the one update.
void pass_on(QAccessibleEvent* event)
{
    if (earlier_handler) {
        earlier_handler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(handle_update);
}

} // namespace

void install_accessibility()
{
    QAccessible::installFactory(accessible_factory);
    earlier_handler = QAccessible::installUpdateHandler(handle_update);
}

// Qt 6.4 joins the accessibility bus only if assistive technology is on as
// the bus appears, and never hears of it being switched on later: a screen
// reader started after the program would not find it. Asked to join
// whenever the bus is there, Qt does as every GTK program does; it sends
// screen readers only the events they listen for. NO_AT_BRIDGE=1, the
// usual way to keep a program off that bus, is honoured.
void join_assistive_technology_when_it_starts()
{
    if (qgetenv("NO_AT_BRIDGE") == "1")
        return;
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void announce_focused_item(DrawingArea* area, int index)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* self = QAccessible::queryAccessibleInterface(area)) {
        QAccessibleEvent event(self->child(index), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void announce_items_changed(DrawingArea* area, const DescribedItems& before)
{
    if (!QAccessible::isActive())
        return;
    if (before.items.size() != area->items.size()) {
        QAccessibleEvent event(area, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    } else if (QAccessibleInterface* self = QAccessible::queryAccessibleInterface(area)) {
        for (std::size_t i = 0; i < area->items.size(); ++i) {
            const int index = static_cast<int>(i);
            if (before.items[i].name != area->items[i].name) {
                QAccessibleEvent event(self->child(index), QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
            if (before.items[i].description != area->items[i].description) {
                QAccessibleEvent event(self->child(index), QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
    if (before.name != area->items_name) {
        QAccessibleEvent event(area, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (before.description != area->items_description) {
        QAccessibleEvent event(area, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void announce_text_cursor(DrawingArea* area)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent event(area, area->text_cursor);
    QAccessible::updateAccessibility(&event);
}

} // namespace toolkit
