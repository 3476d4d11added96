/*
 * Answers a screen reader's questions about one item by reading the drawing area's current list at
 * a fixed index. No item is kept here, so the answers follow whatever the area holds now, and
 * isValid() guards the reads once the area is gone or its list has shrunk. Presses and focus moves
 * are passed back to the area.
 */
#include "item_accessible.h"

#include "drawing_area.h"
#include "qt_text.h"

#include <algorithm>

namespace toolkit {

bool forms_table(const DrawingArea* area)
{
    // The emptiness test is needed because all_of is true for an empty list.
    return !area->items.empty() && std::all_of(area->items.begin(), area->items.end(), [](const AccessibleItem& item) {
        return item.row >= 0 && item.column >= 0;
    });
}

ItemAccessible::ItemAccessible(DrawingArea* area, int index)
    : area_(area)
    , index_(index)
{
}

bool ItemAccessible::isValid() const
{
    return area_ && index_ < static_cast<int>(area_->items.size());
}

QWindow* ItemAccessible::window() const
{
    return area_ ? area_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(area_.data());
}

QString ItemAccessible::text(QAccessible::Text t) const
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

QRect ItemAccessible::rect() const
{
    if (!isValid())
        return {};
    QRect r = area_->item_rect(index_);
    // Accessibility rectangles are in screen coordinates, so the corner is mapped out of the
    // area's own.
    return QRect(area_->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State ItemAccessible::state() const
{
    QAccessible::State st;
    st.focusable = true;
    st.focused = isValid() && area_->hasFocus() && area_->focused_item == index_;
    st.invisible = !isValid() || !area_->isVisible();
    return st;
}

void* ItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    // Decided at each call, since new items may form a table or cease to; isValid() comes first
    // because forms_table dereferences the area.
    if (type == QAccessible::TableCellInterface && isValid() && forms_table(area_))
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

void ItemAccessible::doAction(const QString& name)
{
    if (!isValid())
        return;
    if (name == pressAction()) {
        area_->press(index_);
    } else if (name == setFocusAction()) {
        // state() reports focus only when the area has it and focused_item matches, so both are
        // set.
        area_->setFocus(Qt::OtherFocusReason);
        area_->set_focused_item(index_);
    }
}

int ItemAccessible::columnIndex() const
{
    return isValid() ? item().column : -1;
}

int ItemAccessible::rowIndex() const
{
    return isValid() ? item().row : -1;
}

const AccessibleItem& ItemAccessible::item() const
{
    // Unchecked: callers test isValid() first.
    return area_->items[static_cast<std::size_t>(index_)];
}

} // namespace toolkit
