/*
 * Shows the status field records as a row of labels and keeps the date and time fields current.
 * The constructor makes one label per record, then rebuild() fills them and restarts a single-shot
 * timer whose timeout calls rebuild() again, so each refresh schedules the next. The records are
 * only viewed through a span, so they must outlive the bar.
 */
#include "status_bar.h"

#include "qt_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace toolkit {

StatusBar::StatusBar(QWidget* parent, std::span<StatusField> fields)
    : QWidget(parent)
    , fields_(fields)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const StatusField& field : fields_) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        label->setIndent(2);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The field's fraction of the bar decides its width, never its text.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Stretch factors are whole numbers, so the fraction is kept in thousandths: a width of
        // 0.25 becomes 250.
        layout->addWidget(label, static_cast<int>(std::lround(static_cast<double>(field.width) * 1000)));
        labels_.push_back(label);
    }
    setFixedHeight(status_bar_height());
    clock_.setSingleShot(true);
    QObject::connect(&clock_, &QTimer::timeout, this, [this] { rebuild(); });
    rebuild();
}

void StatusBar::rebuild()
{
    // One reading serves every field and the timer, so date and time agree even around midnight.
    std::tm now = local_now();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const StatusField& f = fields_[i];
        QString text;
        if (f.kind == STATUS_DATE)
            text = QString::fromLatin1(format_status_date(now));
        else if (f.kind == STATUS_TIME)
            text = QString::fromLatin1(format_status_time(now));
        else
            text = to_qstring_trimmed(f.text);
        if (labels_[i]->text() != text)
            labels_[i]->setText(text);
    }
    // Starting a running timer restarts it, so an extra call to rebuild() leaves just one timeout
    // pending.
    clock_.start(ms_until_next_minute(now));
}

std::vector<std::string> StatusBar::texts() const
{
    std::vector<std::string> out;
    for (const QLabel* label : labels_)
        out.push_back(label->text().toStdString());
    return out;
}

int status_bar_height()
{
    // The application's font, which the fields' labels take.
    return QFontMetrics(QApplication::font()).height() + 8;
}

// At second 42 this gives 18 * 1000 + 50 = 18050 ms; a leap second of 60 counts as 59 and gives
// 1050.
int ms_until_next_minute(const std::tm& now)
{
    // A little after the turn, so that the clock read then is past it.
    return (60 - std::clamp(now.tm_sec, 0, 59)) * 1000 + 50;
}

} // namespace toolkit
