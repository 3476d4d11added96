#pragma once

// The main window's status bar: one framed field per status field record,
// each as wide as its fraction of the bar, the date and time kept current.

#include "toolkit/qt_access.h"
#include "toolkit/status.h"

#include <QTimer>
#include <QWidget>

#include <span>
#include <string>
#include <vector>

class QLabel;

namespace toolkit {

class StatusBar : public QWidget {
public:
    StatusBar(QWidget* parent, std::span<StatusField> fields);

    const StatusField* fields() const { return fields_.data(); }

    // Takes the texts from the field records and the clock, and sets the
    // timer so that the date and the time turn with the clock's minute.
    void rebuild();

    // What the fields show, left to right.
    std::vector<std::string> texts() const;

    // The timer that rereads the clock, for tests that turn it by hand.
    QTimer& clock_timer() { return clock_; }

private:
    std::span<StatusField> fields_;
    std::vector<QLabel*> labels_;
    QTimer clock_;
};

// Milliseconds from the local time until just after its minute turns.
int ms_until_next_minute(const std::tm& now);

} // namespace toolkit
