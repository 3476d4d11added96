/*
 * Draws one line of text cut to the label's width, while set_message stores the whole message as
 * text and tooltip.
 */
#include "message_line.h"

#include <QPainter>
#include <QStyle>

MessageLine::MessageLine(QWidget* parent)
    : QLabel(parent)
{
    setStyleSheet(QStringLiteral("color: #c00000"));
    setTextFormat(Qt::PlainText);
    setFixedHeight(fontMetrics().lineSpacing());
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void MessageLine::set_message(const QString& message)
{
    setText(message);
    setToolTip(message);
}

void MessageLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    // Cut afresh at each paint from the full text, so widening the label brings back words without
    // another set_message.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(
        &painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown, foregroundRole());
}
