// The lines of text a drawing area's list writes, as screen readers read
// them: where each is drawn, which character is at a pixel, and the reading
// position the keys move through them.

#include "drawing_area.h"

#include "accessibility.h"
#include "fonts.h"
#include "qt_text.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace toolkit {

// The lines follow one another down from the top as the replay draws them,
// each a line spacing of its font below the last.
std::vector<DrawingArea::TextLine> DrawingArea::text_lines() const
{
    std::vector<TextLine> lines;
    std::optional<QFont> font;
    int start = 0, y = 0;
    for (const PaintCommand& command : list) {
        if (const auto* select = std::get_if<SelectFont>(&command)) {
            font = font_for(*select);
        } else if (const auto* flow = std::get_if<TextFlow>(&command)) {
            if (!font)
                font = fixed_pitch_font();
            lines.push_back({to_qstring_trimmed(flow->text), start, y, *font});
            start += static_cast<int>(lines.back().text.size()) + 1;
            y += QFontMetrics(*font).lineSpacing();
        }
    }
    return lines;
}

QString DrawingArea::text() const
{
    QStringList lines;
    for (const TextLine& line : text_lines())
        lines.push_back(line.text);
    return lines.join(u'\n');
}

// A line's end, where its line feed stands, has the width of an average
// character, so that the reading position shows there too.
QRect DrawingArea::character_rect(int offset) const
{
    for (const TextLine& line : text_lines()) {
        const int length = static_cast<int>(line.text.size());
        const int column = offset - line.start;
        if (column >= 0 && column <= length) {
            const QFontMetrics metrics(line.font);
            const int x = metrics.horizontalAdvance(line.text.left(column));
            const int width
                = column < length ? metrics.horizontalAdvance(line.text.at(column)) : metrics.averageCharWidth();
            return QRect(x, line.y, std::max(1, width), metrics.lineSpacing());
        }
    }
    return {};
}

int DrawingArea::offset_at(QPoint point) const
{
    for (const TextLine& line : text_lines()) {
        const QFontMetrics metrics(line.font);
        const int length = static_cast<int>(line.text.size());
        if (point.y() >= line.y && point.y() < line.y + metrics.lineSpacing()) {
            for (int column = 0; column < length; ++column)
                if (point.x() < metrics.horizontalAdvance(line.text.left(column + 1)))
                    return point.x() < 0 ? -1 : line.start + column;
            return -1;
        }
    }
    return -1;
}

// The reading position of a window's text, for screen readers: left and
// right by character, up and down by line in the same column where the
// line is long enough, Home and End to the line's ends, with Ctrl to the
// text's. Nothing shows it; the window looks the same.
bool DrawingArea::move_text_cursor(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)
        return false;
    const std::vector<TextLine> lines = text_lines();
    if (lines.empty())
        return false;
    auto line_end = [&](std::size_t l) { return lines[l].start + static_cast<int>(lines[l].text.size()); };
    const int end = line_end(lines.size() - 1);
    const int cursor = std::clamp(text_cursor, 0, end);
    std::size_t line = 0;
    while (line + 1 < lines.size() && lines[line + 1].start <= cursor)
        ++line;
    const int column = cursor - lines[line].start;
    auto in_line = [&](std::size_t l) { return lines[l].start + std::min(column, line_end(l) - lines[l].start); };
    const bool ctrl = modifiers == Qt::ControlModifier;
    const int key = event->key();
    if (ctrl && key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    int to = cursor;
    switch (key) {
    case Qt::Key_Left:
        to = std::max(0, cursor - 1);
        break;
    case Qt::Key_Right:
        to = std::min(end, cursor + 1);
        break;
    case Qt::Key_Up:
        to = line == 0 ? cursor : in_line(line - 1);
        break;
    case Qt::Key_Down:
        to = line + 1 >= lines.size() ? cursor : in_line(line + 1);
        break;
    case Qt::Key_Home:
        to = ctrl ? 0 : lines[line].start;
        break;
    case Qt::Key_End:
        to = ctrl ? end : line_end(line);
        break;
    default:
        return false;
    }
    if (to != text_cursor) {
        text_cursor = to;
        announce_text_cursor(this);
    }
    return true;
}

} // namespace toolkit
