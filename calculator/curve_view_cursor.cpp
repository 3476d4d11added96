// The curve's crosshair: the values at the pointer or at the point the keys
// stepped to, drawn in a box beside a line through it, and told to a screen
// reader on the plot.

#include "curve_view.h"

#include "input/quantity_text.h"
#include "plot/chart_geometry.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

plot::ChartSize size_of(QSize s)
{
    return {std::max(1, s.width()), std::max(1, s.height())};
}

} // namespace

// Six significant digits, as the sheet writes its numbers.
QStringList CurveView::readout_lines(double x) const
{
    const auto number = [](double v) { return QString::fromStdString(material::readable(v)); };
    // An axis without a unit, the D2O fraction, is named before its value.
    const plot::Axis& axis = chart_.x_axis;
    QStringList lines {axis.unit.empty() ? QStringLiteral("%1 %2").arg(QString::fromStdString(axis.quantity), number(x))
                                         : QStringLiteral("%1 %2").arg(number(x), QString::fromStdString(axis.unit))};
    for (const plot::Series& series : chart_.series) {
        const std::optional<double> y = plot::series_value_at(series, x);
        lines.append(
            QStringLiteral("%1 %2").arg(QString::fromStdString(series.name), y ? number(*y) : QStringLiteral("-")));
    }
    return lines;
}

QString CurveView::readout_at(double x) const
{
    const QStringList lines = readout_lines(x);
    return lines.front() + QStringLiteral(":  ") + lines.mid(1).join(QStringLiteral("  "));
}

void CurveView::set_cursor(std::optional<double> x, CursorFrom from)
{
    cursor_x_ = x;
    // Stepped by the keys, the values are what a screen reader on the plot
    // says next, before what the plot shows; the pointer's moves are left
    // to the box beside the crosshair, not spoken at every pixel.
    canvas_->setAccessibleDescription(
        x && from == CursorFrom::keys ? readout_at(*x) + QStringLiteral("; ") + description_ : description_);
    canvas_->update();
}

void CurveView::describe(const QString& description)
{
    description_ = description;
    canvas_->setAccessibleDescription(description);
}

// Left and Right step the cursor to the curve's previous and next point,
// Home and End to its ends; the first step starts at the middle.
bool CurveView::step_cursor(int key)
{
    if (!has_chart() || chart_.series.front().x.empty())
        return false;
    const std::vector<double>& xs = chart_.series.front().x;
    const auto last = static_cast<std::ptrdiff_t>(xs.size()) - 1;
    std::ptrdiff_t i = last / 2;
    if (cursor_x_) {
        i = std::lower_bound(xs.begin(), xs.end(), *cursor_x_) - xs.begin();
        if (key == Qt::Key_Left)
            --i;
        else if (key == Qt::Key_Right && i <= last && xs[static_cast<std::size_t>(i)] <= *cursor_x_)
            ++i;
    }
    if (key == Qt::Key_Home)
        i = 0;
    else if (key == Qt::Key_End)
        i = last;
    set_cursor(xs[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, last))], CursorFrom::keys);
    return true;
}

// A vertical line through the plot at the cursor, and the values there in a
// box beside it, on the side with room.
void CurveView::draw_cursor(QPainter& painter) const
{
    if (!cursor_x_ || !has_chart())
        return;
    const auto geometry = plot::chart_geometry(chart_, size_of(canvas_->size()));
    const double px = plot::pixel_of_x(geometry, *cursor_x_);
    if (!(px >= geometry.plot.left && px <= geometry.plot.right))
        return;
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DashLine));
    const int x = static_cast<int>(px);
    painter.drawLine(x, static_cast<int>(geometry.plot.top), x, static_cast<int>(geometry.plot.bottom));
    std::vector<double> rows; // where the curves cross the line
    for (const plot::Series& series : chart_.series)
        if (const std::optional<double> y = plot::series_value_at(series, *cursor_x_)) {
            const double py = plot::pixel_of_y(geometry, *y);
            if (py >= geometry.plot.top && py <= geometry.plot.bottom) {
                painter.drawEllipse(QPointF(px, py), 3, 3);
                rows.push_back(py);
            }
        }
    // A line for x and one for each series, on the side of the crosshair
    // with room for them, else where the plot has the most; at the plot's
    // top, or at its bottom where fewer of the points it reads out are
    // hidden there.
    const QString text = readout_lines(*cursor_x_).join(QLatin1Char('\n'));
    const QFontMetrics metrics(painter.font());
    QRect box = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft, text).adjusted(-4, -2, 4, 2);
    const int plot_left = static_cast<int>(geometry.plot.left), plot_right = static_cast<int>(geometry.plot.right);
    int left = x + 8;
    if (left + box.width() > plot_right)
        left = x - 8 - box.width() >= plot_left ? x - 8 - box.width() : std::max(0, plot_right - box.width());
    const int top = static_cast<int>(geometry.plot.top) + 4;
    const int bottom = static_cast<int>(geometry.plot.bottom) - 4 - box.height();
    const auto hidden = [&rows, &box](int y) {
        return std::count_if(
            rows.begin(), rows.end(), [&](double r) { return r >= y - 3 && r <= y + box.height() + 3; });
    };
    box.moveTopLeft(QPoint(left, bottom > top && hidden(bottom) < hidden(top) ? bottom : top));
    painter.fillRect(box, QColor(255, 255, 255, 230));
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft, text);
}
