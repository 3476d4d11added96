#include "drawing_area.h"

#include "accessibility.h"
#include "toolkit/paint_player.h"
#include "toolkit/placement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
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
    typing_pause_.setSingleShot(true);
    typing_pause_.setInterval(1000);
    connect(&typing_pause_, &QTimer::timeout, this, [this] { end_typing(); });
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
    end_typing();
    if (on_press && index >= 0 && index < static_cast<int>(items.size()))
        on_press(index, handle_);
}

void DrawingArea::end_typing()
{
    typing_pause_.stop();
    if (typed_.isEmpty())
        return;
    typed_.clear();
    if (on_type)
        on_type({}, handle_);
}

// Letters add to the run, Backspace takes the last back, Escape ends it; the
// handler says which item the text finds, and the focus goes there without
// the focus handler, whose text would hide what the user typed.
bool DrawingArea::type_ahead(QKeyEvent* event)
{
    if (!on_type)
        return false;
    const QString text = event->text();
    // The letters of Latin-1, accented ones too, which the text keeps.
    const bool letter = text.size() == 1 && text.front().isLetter() && text.front().unicode() < 0x100
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (letter) {
        typed_ += text;
    } else if (event->key() == Qt::Key_Backspace && !typed_.isEmpty()) {
        typed_.chop(1);
        if (typed_.isEmpty()) {
            end_typing();
            return true;
        }
    } else if (event->key() == Qt::Key_Escape && !typed_.isEmpty()) {
        end_typing();
        return true;
    } else {
        return false;
    }
    typing_pause_.start();
    const AnsiText typed = to_ansi(typed_.toStdString());
    const int found = on_type(typed, handle_);
    if (found >= 0 && found < static_cast<int>(items.size())) {
        show_frame();
        focused_item = found;
        if (hasFocus())
            announce_focused_item(this, found);
        update();
    }
    return true;
}

void DrawingArea::set_focused_item(int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    focused_item = index;
    if (hasFocus())
        announce_focused_item(this, index);
    if (frame_shown_)
        update();
    if (on_focus)
        on_focus(index, handle_);
}

PaintList DrawingArea::overlay() const
{
    if (!frame_shown_ || focused_item < 0 || focused_item >= static_cast<int>(items.size()))
        return {};
    const AccessibleItem& item = items[static_cast<std::size_t>(focused_item)];
    // A blue that stands out from the black lines and symbols, two pixels
    // wide inside the cell so that it covers neither neighbour.
    constexpr int focus_blue = 0xD26400; // 0x00BBGGRR: red 0, green 100, blue 210
    return {FrameRect {item.x, item.y, item.width, item.height, focus_blue, 2}};
}

void DrawingArea::pointer_used()
{
    if (!frame_shown_)
        return;
    frame_shown_ = false;
    update();
}

void DrawingArea::show_frame()
{
    if (frame_shown_)
        return;
    frame_shown_ = true;
    update();
}

void DrawingArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    replay(list, painter, size(), palette().color(QPalette::WindowText));
    if (PaintList over = overlay(); !over.empty())
        replay(over, painter, size(), palette().color(QPalette::WindowText));
}

// Tab and Shift+Tab move between the items rather than out of the window.
bool DrawingArea::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !items.empty()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            step_focus(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier) ? 1 : -1);
            return true;
        }
    }
    return QWidget::event(event);
}

void DrawingArea::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy_text();
        return;
    }
    if (type_ahead(event))
        return;
    if (items.empty()) {
        if (!move_text_cursor(event))
            QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        move_focus(-1, 0);
        break;
    case Qt::Key_Right:
        move_focus(1, 0);
        break;
    case Qt::Key_Up:
        move_focus(0, -1);
        break;
    case Qt::Key_Down:
        move_focus(0, 1);
        break;
    case Qt::Key_Home:
        end_typing();
        show_frame();
        set_focused_item(0);
        break;
    case Qt::Key_End:
        end_typing();
        show_frame();
        set_focused_item(static_cast<int>(items.size()) - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Only a focus the user can see is pressed: a stray key right after
        // start, or after the pointer took over, opens nothing.
        if (frame_shown_)
            press(focused_item);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

// Qt's own handling repaints a widget whenever it gains or loses the focus;
// what this area shows does not depend on it (the frame shows only while
// the keyboard is in use), so the window's activation repaints nothing.
// (Screen readers hear of the item with the focus from the accessibility
// layer, which turns the area's focus into the item's.)
void DrawingArea::focusInEvent(QFocusEvent*)
{
}

void DrawingArea::focusOutEvent(QFocusEvent*)
{
}

// The next or previous item in order; the first key takes the first item.
void DrawingArea::step_focus(int step)
{
    end_typing();
    const int n = static_cast<int>(items.size());
    const bool had_frame = frame_shown_;
    show_frame();
    if (focused_item < 0 || !had_frame)
        set_focused_item(focused_item < 0 ? 0 : focused_item);
    else
        set_focused_item((focused_item + step + n) % n);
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

// The next item along the row (dx) or the column (dy) in that direction; up
// or down where the column has none there, the nearest item in that
// direction. The first key, or the first after the pointer was used, shows
// the frame where the focus is (the first item if none had it).
void DrawingArea::move_focus(int dx, int dy)
{
    end_typing();
    if (focused_item < 0 || !frame_shown_) {
        show_frame();
        set_focused_item(std::max(0, focused_item));
        return;
    }
    auto centre = [&](int i) {
        const AccessibleItem& item = items[static_cast<std::size_t>(i)];
        return std::pair {item.x + item.width / 2, item.y + item.height / 2};
    };
    const AccessibleItem& here = items[static_cast<std::size_t>(focused_item)];
    auto [fx, fy] = centre(focused_item);
    int best = -1;
    float best_distance = 0;
    auto consider = [&](bool in_line) {
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            auto [x, y] = centre(i);
            const float along = dx != 0 ? (x - fx) * static_cast<float>(dx) : (y - fy) * static_cast<float>(dy);
            const float across = dx != 0 ? std::abs(y - fy) : std::abs(x - fx);
            const float half = dx != 0 ? here.height / 2 : here.width / 2;
            if (i == focused_item || along <= 1e-4f || (in_line && across >= half))
                continue;
            const float distance = in_line ? along : along * along + across * across;
            if (best < 0 || distance < best_distance) {
                best = i;
                best_distance = distance;
            }
        }
    };
    consider(true);
    if (best < 0 && dy != 0)
        consider(false);
    if (best >= 0)
        set_focused_item(best);
}

} // namespace toolkit
