#pragma once

// A window placed before its frame was known, put where it was meant to be
// once the window manager tells its frame: a manager that answered too late
// (on a loaded machine), or that started after the window was mapped, would
// otherwise leave the frame outside the rectangle the program chose, the
// title bar above the screen's top.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <map>

namespace toolkit {

class FrameWatch : public QAbstractNativeEventFilter {
public:
    // Keeps the outer rectangle, frame included, that the top-level window
    // w is to fill, until the window manager first sets w's frame.
    static void place_when_framed(QWidget* w, QRect outer);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    struct Pending {
        QPointer<QWidget> widget;
        QRect outer;
    };
    std::map<unsigned long, Pending> pending_;
};

} // namespace toolkit
