#include "accessibility.h"

#include "drawing_area.h"
#include "qt_text.h"
#include "status_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>

namespace toolkit {

namespace {

// Items that all have their row and column are a table for screen readers.
bool forms_table(const DrawingArea* area)
{
    return !area->items.empty() && std::all_of(area->items.begin(), area->items.end(), [](const AccessibleItem& item) {
        return item.row >= 0 && item.column >= 0;
    });
}

// One item of a drawing area, as a screen reader sees it: a named, located
// button that presses like the item's click, and a cell of its table where
// the items form one.
class ItemAccessible : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public QAccessibleTableCellInterface {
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
        switch (t) {
        case QAccessible::Name:
            return to_qstring(item().name);
        case QAccessible::Description:
            return to_qstring(item().description);
        default:
            return {};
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
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TableCellInterface && isValid() && forms_table(area_))
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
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

    // Its cell of the table: one row and one column, never selected, with no
    // headers.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? item().column : -1; }
    int rowIndex() const override { return isValid() ? item().row : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    const AccessibleItem& item() const { return area_->items[static_cast<std::size_t>(index_)]; }

    QPointer<DrawingArea> area_;
    int index_;
};

// A drawing area for screen readers. With items: a table of them (or a
// panel, where they have no rows and columns) named for the whole set, which
// hands the keyboard focus on to the item that has it. Without: the lines of
// text its list writes, as a read-only text with a reading position.
class AreaAccessible : public QAccessibleWidget, public QAccessibleTableInterface, public QAccessibleTextInterface {
public:
    explicit AreaAccessible(DrawingArea* area)
        : QAccessibleWidget(area)
    {
    }

    ~AreaAccessible() override
    {
        for (QAccessible::Id id : children_)
            QAccessible::deleteAccessibleInterface(id);
    }

    DrawingArea* area() const { return static_cast<DrawingArea*>(widget()); }

    // Decided as it is asked, since the items come after the area is made.
    QAccessible::Role role() const override
    {
        if (!area()->items.empty())
            return forms_table(area()) ? QAccessible::Table : QAccessible::Pane;
        return QAccessible::EditableText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        if (!area()->items.empty()) {
            // The focus is the item's: the set only holds it.
            st.focused = false;
        } else {
            st.readOnly = true;
            st.editable = false;
            st.multiLine = true;
        }
        return st;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!area()->items.empty() && t == QAccessible::Name)
            return area()->items_name;
        if (!area()->items.empty() && t == QAccessible::Description)
            return area()->items_description;
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return forms_table(area()) ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
        if (type == QAccessible::TextInterface)
            return area()->items.empty() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        return QAccessibleWidget::interface_cast(type);
    }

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

    // The table: rows and columns as the items give them, no caption, no
    // headers, nothing selectable.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const std::vector<AccessibleItem>& items = area()->items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].row == row && items[i].column == column)
                return child(static_cast<int>(i));
        return nullptr;
    }
    int rowCount() const override { return extent(&AccessibleItem::row); }
    int columnCount() const override { return extent(&AccessibleItem::column); }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

    // The text: what the window shows, line by line, never selected; Qt's
    // own boundary search finds its characters, words and lines.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return std::clamp(area()->text_cursor, 0, characterCount()); }
    void setCursorPosition(int position) override
    {
        area()->text_cursor = std::clamp(position, 0, characterCount());
        announce_text_cursor(area());
    }
    QString text(int start, int end) const override
    {
        const QString all = area()->text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(area()->text().size()); }
    QRect characterRect(int offset) const override
    {
        QRect r = area()->character_rect(offset);
        return r.isNull() ? r : QRect(area()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return area()->offset_at(area()->mapFromGlobal(point)); }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    int extent(int AccessibleItem::*place) const
    {
        int n = 0;
        for (const AccessibleItem& item : area()->items)
            n = std::max(n, item.*place + 1);
        return n;
    }

    mutable std::vector<QAccessible::Id> children_;
};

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
