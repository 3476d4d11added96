// The curve's picture: Save picture writes it at one size, whatever the
// window's, as SVG or PNG, under a name made from the sample.

#include "curve_view.h"

#include "plot/chart.h"
#include "toolkit/paint_player.h"
#include "toolkit/recording.h"
#include "toolkit/svg.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Pictures are saved at one size whatever the window's, one that prints
// well and reads on a slide.
constexpr int PICTURE_WIDTH = 1200, PICTURE_HEIGHT = 750;

} // namespace

toolkit::PaintList CurveView::picture() const
{
    if (!has_chart())
        return {};
    toolkit::DrawingContext context;
    context.recording = true;
    plot::draw_chart(context, chart_, {PICTURE_WIDTH, PICTURE_HEIGHT});
    return std::move(context.list);
}

QString CurveView::svg() const
{
    return QString::fromStdString(toolkit::paint_list_to_svg(picture(), PICTURE_WIDTH, PICTURE_HEIGHT));
}

// The sample's name (a FASTA record's, else its formula without its
// densities) and the curve's kind: "D2O-neutron.svg". Each run of
// characters a file name should not hold becomes one _.
QString CurveView::picture_name() const
{
    QString name = material_ ? QString::fromStdString(material_->name.empty() ? material_->formula : material_->name)
                             : QStringLiteral("curve");
    if (material_ && material_->name.empty())
        name.remove(QRegularExpression(QStringLiteral("@[0-9.eE+-]*[a-zA-Z/]*")));
    QString file;
    for (QChar c : name) {
        const bool kept = c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-')
            || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']');
        if (kept)
            file += c;
        else if (!file.isEmpty() && !file.endsWith(QLatin1Char('_')))
            file += QLatin1Char('_');
    }
    while (file.endsWith(QLatin1Char('_')))
        file.chop(1);
    file.truncate(60);
    if (file.isEmpty())
        file = QStringLiteral("curve");
    constexpr const char* kinds[] = {"neutron", "xray", "contrast"};
    return file + QLatin1Char('-') + QLatin1String(kinds[std::clamp(kind_->currentIndex(), 0, 2)])
        + QStringLiteral(".svg");
}

void CurveView::save_picture()
{
    if (!has_chart())
        return;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save picture"), picture_name(), QStringLiteral("SVG (*.svg);;PNG (*.png)"));
    if (path.isEmpty())
        return;
    bool written = false;
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        const QSize size(PICTURE_WIDTH, PICTURE_HEIGHT);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        toolkit::replay(picture(), painter, size, Qt::black);
        painter.end();
        written = image.save(path, "PNG");
    } else {
        QFile file(path);
        const QByteArray bytes = svg().toUtf8();
        written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
            && file.flush();
    }
    if (!written)
        QMessageBox::warning(this, QStringLiteral("Save picture"), QStringLiteral("Cannot write %1").arg(path));
}
