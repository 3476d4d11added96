#include "toolkit/paint_player.h"

#include "fonts.h"
#include "qt_text.h"
#include "toolkit/placement.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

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

    void operator()(const FillRect& c)
    {
        PixelRect r = pixels_of(c.x, c.y, c.width, c.height);
        if (!r.empty())
            painter_.fillRect(QRect(r.x, r.y, r.width, r.height), from_rgb(c.rgb));
    }

    // The hatch's pixels are those with x + y a multiple of the spacing; each
    // diagonal is one aliased 45-degree line between its first and last pixel
    // inside the rectangle, which sets exactly those pixels.
    void operator()(const HatchRect& c)
    {
        // Only the part inside the area is hatched, so that a rectangle far
        // larger than the window costs no more than the window.
        PixelRect r = pixels_of(c.x, c.y, c.width, c.height);
        const long long left = std::max(0, r.x), top = std::max(0, r.y);
        const long long right = std::min<long long>(static_cast<long long>(r.x) + r.width, area_.width()) - 1;
        const long long bottom = std::min<long long>(static_cast<long long>(r.y) + r.height, area_.height()) - 1;
        if (r.empty() || right < left || bottom < top)
            return;
        const long long step = hatch_spacing_pixels;
        painter_.setPen(QPen(from_rgb(c.rgb), 1, Qt::SolidLine));
        long long first = left + top;
        first += (step - first % step) % step;
        for (long long sum = first; sum <= right + bottom; sum += step) {
            long long y0 = std::max(top, sum - right), y1 = std::min(bottom, sum - left);
            if (y0 <= y1)
                painter_.drawLine(QPoint(static_cast<int>(sum - y0), static_cast<int>(y0)),
                    QPoint(static_cast<int>(sum - y1), static_cast<int>(y1)));
        }
    }

    void operator()(const FrameRect& c)
    {
        PixelRect r = pixels_of(c.x, c.y, c.width, c.height);
        if (r.empty())
            return;
        const QColor colour = from_rgb(c.rgb);
        const int across = std::min(c.pixels, r.width), down = std::min(c.pixels, r.height);
        painter_.fillRect(QRect(r.x, r.y, r.width, down), colour);
        painter_.fillRect(QRect(r.x, r.y + r.height - down, r.width, down), colour);
        painter_.fillRect(QRect(r.x, r.y, across, r.height), colour);
        painter_.fillRect(QRect(r.x + r.width - across, r.y, across, r.height), colour);
    }

private:
    PixelRect pixels_of(float x, float y, float width, float height) const
    {
        return portion_rect_to_pixels(area_.width(), area_.height(), x, y, width, height);
    }

    // The top-left corner of the text goes at (x, y); what passes the right
    // edge is clipped with the area.
    void draw_text(int x, int y, AnsiView text)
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
