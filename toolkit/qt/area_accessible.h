#pragma once

// A drawing area for screen readers. With items: a table of them (or a
// panel, where they have no rows and columns) named for the whole set, which
// hands the keyboard focus on to the item that has it. Without: the lines of
// text its list writes, as a read-only text with a reading position.

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

namespace toolkit {

class DrawingArea;
struct AccessibleItem;

class AreaAccessible : public QAccessibleWidget, public QAccessibleTableInterface, public QAccessibleTextInterface {
public:
    explicit AreaAccessible(DrawingArea* area);
    ~AreaAccessible() override;

    DrawingArea* area() const;

    // Decided as it is asked, since the items come after the area is made.
    QAccessible::Role role() const override;

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The table: rows and columns as the items give them, no caption, no
    // headers, nothing selectable.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int rowCount() const override;
    int columnCount() const override;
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
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* start, int* end) const override;

private:
    int extent(int AccessibleItem::*place) const;

    mutable std::vector<QAccessible::Id> children_;
};

} // namespace toolkit
