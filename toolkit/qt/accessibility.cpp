#include "accessibility.h"

#include "drawing_area.h"
#include "qt_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace toolkit {

namespace {

// One item of a drawing area, as a screen reader sees it: a named, located
// button that presses like the item's click.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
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
        const AccessibleItem& item = area_->items[static_cast<std::size_t>(index_)];
        switch (t) {
        case QAccessible::Name:
            return to_qstring(item.name);
        case QAccessible::Description:
            return to_qstring(item.description);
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
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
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

private:
    QPointer<DrawingArea> area_;
    int index_;
};

// A drawing area for screen readers: its items as children, or, for a window
// that writes lines of text, that text.
class AreaAccessible : public QAccessibleWidget {
public:
    explicit AreaAccessible(DrawingArea* area)
        : QAccessibleWidget(area, area->items.empty() ? QAccessible::StaticText : QAccessible::Pane)
    {
    }

    ~AreaAccessible() override
    {
        for (QAccessible::Id id : children_)
            QAccessible::deleteAccessibleInterface(id);
    }

    DrawingArea* area() const { return static_cast<DrawingArea*>(widget()); }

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

    QString text(QAccessible::Text t) const override
    {
        if (area()->items.empty() && (t == QAccessible::Name || t == QAccessible::Value)) {
            QString text = QString::fromStdString(text_of(area()->list));
            return text.endsWith(u'\n') ? text.chopped(1) : text;
        }
        return QAccessibleWidget::text(t);
    }

private:
    mutable std::vector<QAccessible::Id> children_;
};

QAccessibleInterface* accessible_factory(const QString&, QObject* object)
{
    if (auto* area = dynamic_cast<DrawingArea*>(object))
        return new AreaAccessible(area);
    return nullptr;
}

} // namespace

void install_accessibility()
{
    QAccessible::installFactory(accessible_factory);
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

void announce_items_changed(DrawingArea* area)
{
    QAccessibleEvent event(area, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

} // namespace toolkit
