#pragma once

// What the GUI tests share: answering the program's message boxes, running
// the event loop under a watchdog, and where a window of screen fractions
// must stand.

#include "toolkit/windows.h"

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QWidget>

class QScreen;

namespace gui_support {

// What a message box showed when it was answered.
struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next modal message box with the button (or Escape, with
// QMessageBox::Escape) as soon as it is on screen, noting what it showed.
void answer_next_box(QMessageBox::StandardButton answer, SeenBox* seen = nullptr);

// Runs RUN_EVENT_LOOP, but ends it after `ms` milliseconds if it has not
// ended by itself; true when it ended by itself.
bool run_event_loop_within(int ms);

// The outer rectangle, frame included, that a window of these screen
// fractions must have on the screen (the primary one by default), as placed
// on its usable area.
QRect expected_place(float x, float y, float width, float height, QScreen* screen = nullptr);

// Where a window stands: its outer rectangle, frame included.
QRect placed(QWidget* window);

// The material calculator's window while it is shown, or nothing.
QWidget* calculator_window();

// The shown calculator's child of type T with this accessible name, or
// nothing: how the tests find its fields as a screen reader would.
template <typename T>
T* calculator_child(const QString& name)
{
    if (QWidget* window = calculator_window())
        for (T* w : window->findChildren<T*>())
            if (w->accessibleName() == name)
                return w;
    return nullptr;
}

// The pixel a portion of a length falls on, cut to a whole pixel, worked in
// float as the viewer's portions are.
inline int pixel_at(float portion, int length)
{
    return static_cast<int>(portion * static_cast<float>(length));
}

} // namespace gui_support
