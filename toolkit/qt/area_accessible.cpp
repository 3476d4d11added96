/*
 * Answers Qt's accessibility queries from the drawing area's present state, keeping no copy of its
 * items or text. Most answers turn on whether `items` is empty, tested anew at each call, so role,
 * state and interfaces change together once items arrive. Item children are made on demand and
 * remembered by id in `children_`; hit testing, focus and cell lookup reach them through
 * `child()`. The text methods share one measure, character offsets into `DrawingArea::text()`.
 */
#include "area_accessible.h"

#include "accessibility.h"
#include "drawing_area.h"
#include "item_accessible.h"

#include <algorithm>

namespace toolkit {

AreaAccessible::AreaAccessible(DrawingArea* area)
    : QAccessibleWidget(area)
{
}

AreaAccessible::~AreaAccessible()
{
    // Qt's accessibility cache owns the registered children, so they are released by id. Items
    // never asked for have no entry here.
    for (QAccessible::Id id : children_)
        QAccessible::deleteAccessibleInterface(id);
}

DrawingArea* AreaAccessible::area() const
{
    // The constructor accepts nothing but a DrawingArea, which makes the downcast valid.
    return static_cast<DrawingArea*>(widget());
}

QAccessible::Role AreaAccessible::role() const
{
    if (!area()->items.empty())
        return forms_table(area()) ? QAccessible::Table : QAccessible::Pane;
    return QAccessible::EditableText;
}

QAccessible::State AreaAccessible::state() const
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

QString AreaAccessible::text(QAccessible::Text t) const
{
    if (!area()->items.empty() && t == QAccessible::Name)
        return area()->items_name;
    if (!area()->items.empty() && t == QAccessible::Description)
        return area()->items_description;
    return QAccessibleWidget::text(t);
}

void* AreaAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The pointer must become the interface's own base before it turns into `void*`, since the
    // bases lie at different addresses in the object. A panel of items gets neither interface.
    if (type == QAccessible::TableInterface)
        return forms_table(area()) ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    if (type == QAccessible::TextInterface)
        return area()->items.empty() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(type);
}

int AreaAccessible::childCount() const
{
    return static_cast<int>(area()->items.size());
}

QAccessibleInterface* AreaAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills from the front so that a child's place in `children_` equals its item's index: with
    // one child made, asking for 3 makes 1, 2 and 3.
    while (static_cast<int>(children_.size()) <= index) {
        auto* item = new ItemAccessible(area(), static_cast<int>(children_.size()));
        children_.push_back(QAccessible::registerAccessibleInterface(item));
    }
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
}

int AreaAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Searches only children already made and creates none.
    for (int i = 0; i < static_cast<int>(children_.size()); ++i)
        if (QAccessible::accessibleInterface(children_[static_cast<std::size_t>(i)]) == child)
            return i;
    return -1;
}

QAccessibleInterface* AreaAccessible::childAt(int x, int y) const
{
    QPoint p = area()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
        if (area()->item_rect(i).contains(p))
            return child(i);
    return nullptr;
}

QAccessibleInterface* AreaAccessible::focusChild() const
{
    return area()->hasFocus() && area()->focused_item >= 0 ? child(area()->focused_item) : nullptr;
}

QAccessibleInterface* AreaAccessible::cellAt(int row, int column) const
{
    const std::vector<AccessibleItem>& items = area()->items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].row == row && items[i].column == column)
            return child(static_cast<int>(i));
    return nullptr;
}

int AreaAccessible::rowCount() const
{
    return extent(&AccessibleItem::row);
}

int AreaAccessible::columnCount() const
{
    return extent(&AccessibleItem::column);
}

int AreaAccessible::cursorPosition() const
{
    // The text may have become shorter since the position was stored. The end, one past the last
    // character, is a valid position.
    return std::clamp(area()->text_cursor, 0, characterCount());
}

void AreaAccessible::setCursorPosition(int position)
{
    area()->text_cursor = std::clamp(position, 0, characterCount());
    announce_text_cursor(area());
}

QString AreaAccessible::text(int start, int end) const
{
    const QString all = area()->text();
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    // A negative end means the end of the text, and an end before the start gives an empty string:
    // in "ab\ncd", (3, -1) gives "cd" and (4, 2) nothing.
    end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
}

int AreaAccessible::characterCount() const
{
    return static_cast<int>(area()->text().size());
}

QRect AreaAccessible::characterRect(int offset) const
{
    QRect r = area()->character_rect(offset);
    // An offset outside the text keeps its null rectangle instead of gaining a screen position.
    return r.isNull() ? r : QRect(area()->mapToGlobal(r.topLeft()), r.size());
}

int AreaAccessible::offsetAtPoint(const QPoint& point) const
{
    return area()->offset_at(area()->mapFromGlobal(point));
}

QString AreaAccessible::attributes(int, int* start, int* end) const
{
    *start = 0;
    *end = characterCount();
    return {};
}

// One more than the highest row or column, gaps included: rows 0 and 2 give 3, no items give 0.
int AreaAccessible::extent(int AccessibleItem::*place) const
{
    int n = 0;
    for (const AccessibleItem& item : area()->items)
        n = std::max(n, item.*place + 1);
    return n;
}

} // namespace toolkit
