#pragma once

// What the floor windows paint, shared by the start-up floor program and the
// response benchmark: the least that shows the same amount of ink as the
// viewer's windows, with nothing of the viewer's own code.

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QSize>
#include <QString>

// 103 two-letter texts on an 18-column grid in the table's font, and 48 rules.
inline void draw_floor_table(QPainter& painter, QSize size)
{
    QFont font(QStringLiteral("Times new Roman"));
    font.setPointSize(14);
    font.setWeight(QFont::Bold);
    font.setStyleHint(QFont::Serif);
    painter.setFont(font);
    const int w = size.width();
    const int h = size.height();
    for (int i = 0; i < 103; ++i) {
        const QChar letters[2] = {QChar(u'A' + i % 26), QChar(u'a' + (i * 7) % 26)};
        int col = i % 18;
        int row = i / 18;
        painter.drawText(QPoint(w * (col * 5 + 5) / 100, h * (row * 10 + 12) / 100), QString(letters, 2));
    }
    for (int i = 0; i < 19; ++i)
        painter.drawLine(w * (i * 5 + 4) / 100, h * 8 / 100, w * (i * 5 + 4) / 100, h * 78 / 100);
    for (int i = 0; i < 29; ++i) {
        int y = h * (8 + (i % 8) * 10) / 100;
        int x = w * (4 + (i / 8) * 23) / 100;
        painter.drawLine(x, y, x + w * 22 / 100, y);
    }
}

// 21 lines of some 60 characters in the system's fixed-pitch font.
inline void draw_floor_sheet(QPainter& painter, QSize)
{
    static const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    painter.setFont(font);
    const int step = painter.fontMetrics().lineSpacing();
    const int ascent = painter.fontMetrics().ascent();
    for (int i = 0; i < 21; ++i)
        painter.drawText(QPoint(0, i * step + ascent),
            QStringLiteral("Line %1 of the sheet: 12.3456 g/cm3, 0.1234 barns, 10^-12 cm").arg(i + 1));
}
