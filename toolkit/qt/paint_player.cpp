#include "paint_player.h"

#include "fonts.h"
#include "qt_text.h"
#include "toolkit/placement.h"

#include <QFontMetrics>
#include <QPainter>

namespace toolkit {

namespace {

// One std::visit over the list: each command changes the painter's state or
// draws.
class PaintPlayer {
public:
    PaintPlayer(QPainter& painter, QSize area, QColor default_text)
        : painter_(painter)
        , area_(area)
        , text_colour_(default_text)
    {
    }

    void operator()(const SelectFont& c)
    {
        painter_.setFont(font_for(c));
        font_chosen_ = true;
    }
    void operator()(const TextColour& c) { text_colour_ = from_rgb(c.rgb); }
    void operator()(const PenColour& c) { pen_colour_ = from_rgb(c.rgb); }

    void operator()(const TextAt& c)
    {
        draw_text(portion_to_pixel(area_.width(), c.x), portion_to_pixel(area_.height(), c.y), c.text);
    }

    void operator()(const TextFlow& c)
    {
        draw_text(0, flow_y_, c.text);
        flow_y_ += QFontMetrics(painter_.font()).lineSpacing();
    }

    void operator()(const Line& c)
    {
        painter_.setPen(QPen(pen_colour_, 1, Qt::SolidLine));
        painter_.drawLine(QPoint(portion_to_pixel(area_.width(), c.x1), portion_to_pixel(area_.height(), c.y1)),
            QPoint(portion_to_pixel(area_.width(), c.x2), portion_to_pixel(area_.height(), c.y2)));
    }

private:
    // The top-left corner of the text goes at (x, y); what passes the right
    // edge is clipped with the area.
    void draw_text(int x, int y, const std::string& text)
    {
        // The fixed-pitch default is looked up only for a list that writes
        // before it selects a font: the table selects its own and never
        // pays for it.
        if (!font_chosen_) {
            painter_.setFont(fixed_pitch_font());
            font_chosen_ = true;
        }
        painter_.setPen(text_colour_);
        // Trailing blanks draw nothing, and a sheet line is mostly blanks:
        // they are left out of the text that is laid out and shaped.
        painter_.drawText(QPoint(x, y + QFontMetrics(painter_.font()).ascent()), to_qstring_trimmed(text));
    }

    QPainter& painter_;
    QSize area_;
    QColor text_colour_;
    QColor pen_colour_ = Qt::black;
    int flow_y_ = 0;
    bool font_chosen_ = false;
};

} // namespace

void replay(const PaintList& list, QPainter& painter, QSize area, QColor default_text)
{
    PaintPlayer player(painter, area, default_text);
    for (const PaintCommand& command : list)
        std::visit(player, command);
}

} // namespace toolkit
