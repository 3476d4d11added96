#pragma once

// A field's message in red under it, in a line of its own that is there,
// empty, while the field reads: a message coming or going moves nothing. A
// message longer than the line is cut to it with "…" where it is drawn; the
// whole of it is the line's text, its tooltip and what a screen reader is
// told, and it never widens the window.

#include <QLabel>

class MessageLine : public QLabel {
public:
    explicit MessageLine(QWidget* parent = nullptr);

    // The message, or an empty one for none.
    void set_message(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
};
