#pragma once

// A window's drawing area: it replays the window's paint list, lets the
// keyboard move between the items it describes to screen readers, and copies
// its lines of text.

#include "toolkit/windows.h"

#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace toolkit {

class DrawingArea : public QWidget {
public:
    explicit DrawingArea(QWidget* parent, WindowHandle handle);

    PaintList list;
    std::vector<AccessibleItem> items;
    QString items_name;
    QString items_description;
    PressHandler on_press = nullptr;
    FocusHandler on_focus = nullptr;
    TypeAheadHandler on_type = nullptr;
    int focused_item = -1;

    WindowHandle handle() const { return handle_; }

    // The pixel rectangle of an item at the area's current size.
    QRect item_rect(int index) const;

    // Presses the item, as its click would; no item does nothing.
    void press(int index);

    // Moves the keyboard focus to the item and tells assistive technology.
    void set_focused_item(int index);

    // What the toolkit draws over the list: the focus frame while the
    // keyboard is in use.
    PaintList overlay() const;

    // The pointer was used: the focus frame goes until the next key.
    void pointer_used();
    bool frame_shown() const { return frame_shown_; }

    // Ends a run of typed letters, telling the type-ahead handler.
    void end_typing();

    // A line of the text the list writes, as it is drawn: without its
    // trailing blanks, its top `y` pixels down the area, in `font`; `start`
    // is the offset of its first character in the whole text.
    struct TextLine {
        QString text;
        int start = 0;
        int y = 0;
        QFont font;
    };
    std::vector<TextLine> text_lines() const;

    // The whole text, its lines joined by line feeds, as screen readers read
    // it, and the reading position in it, a character offset.
    QString text() const;
    int text_cursor = 0;

    // The pixel rectangle of the character at `offset` of the text, and the
    // offset of the character at a pixel of the area (-1 for none).
    QRect character_rect(int offset) const;
    int offset_at(QPoint point) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    bool event(QEvent* event) override;

private:
    void copy_text();
    void move_focus(int dx, int dy);
    void step_focus(int step);
    void show_frame();
    bool type_ahead(QKeyEvent* event);
    bool move_text_cursor(QKeyEvent* event);

    WindowHandle handle_;
    bool frame_shown_ = false;
    // The letters typed in the present run, and the pause that ends it.
    QString typed_;
    QTimer typing_pause_;
};

} // namespace toolkit
