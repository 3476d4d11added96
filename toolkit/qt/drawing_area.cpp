#include "drawing_area.h"

#include "accessibility.h"
#include "paint_player.h"
#include "toolkit/placement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace toolkit {

DrawingArea::DrawingArea(QWidget* parent, WindowHandle handle)
    : QWidget(parent)
    , handle_(handle)
{
    setAutoFillBackground(true);
    // The window above sees every pointer event, the status bar's too.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::StrongFocus);
}

QRect DrawingArea::item_rect(int index) const
{
    const AccessibleItem& item = items[static_cast<std::size_t>(index)];
    int x0 = portion_to_pixel(width(), item.x), y0 = portion_to_pixel(height(), item.y);
    int x1 = portion_to_pixel(width(), item.x + item.width), y1 = portion_to_pixel(height(), item.y + item.height);
    return QRect(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
}

void DrawingArea::press(int index)
{
    if (on_press && index >= 0 && index < static_cast<int>(items.size()))
        on_press(index, handle_);
}

void DrawingArea::set_focused_item(int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    focused_item = index;
    if (hasFocus())
        announce_focused_item(this, index);
}

void DrawingArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    replay(list, painter, size(), palette().color(QPalette::WindowText));
}

void DrawingArea::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy_text();
        return;
    }
    if (items.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: move_focus(-1, 0); break;
    case Qt::Key_Right: move_focus(1, 0); break;
    case Qt::Key_Up: move_focus(0, -1); break;
    case Qt::Key_Down: move_focus(0, 1); break;
    case Qt::Key_Home: set_focused_item(0); break;
    case Qt::Key_End: set_focused_item(static_cast<int>(items.size()) - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: press(focused_item); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

void DrawingArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!items.empty())
        set_focused_item(std::max(0, focused_item));
}

// Puts the window's lines of text on the clipboard, and where the system has
// one, into the selection that a middle click pastes.
void DrawingArea::copy_text()
{
    std::string text = text_of(list);
    if (text.empty())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(QString::fromStdString(text), QClipboard::Selection);
}

// The nearest item whose centre lies in the direction (dx, dy).
void DrawingArea::move_focus(int dx, int dy)
{
    if (focused_item < 0) {
        set_focused_item(0);
        return;
    }
    auto centre = [&](int i) {
        const AccessibleItem& item = items[static_cast<std::size_t>(i)];
        return std::pair {item.x + item.width / 2, item.y + item.height / 2};
    };
    auto [fx, fy] = centre(focused_item);
    int best = -1;
    float best_score = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        auto [x, y] = centre(i);
        float along = dx != 0 ? (x - fx) * static_cast<float>(dx) : (y - fy) * static_cast<float>(dy);
        float across = dx != 0 ? std::abs(y - fy) : std::abs(x - fx);
        if (i == focused_item || along <= 1e-4f)
            continue;
        float score = along + 4 * across;
        if (best < 0 || score < best_score) {
            best = i;
            best_score = score;
        }
    }
    if (best >= 0)
        set_focused_item(best);
}

} // namespace toolkit
