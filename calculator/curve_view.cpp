#include "curve_view.h"

#include "curves/curve_text.h"
#include "curves/neutron_curve.h"
#include "curves/xray_curve.h"
#include "input/thickness.h"
#include "material/containers.h"
#include "plot/chart_geometry.h"
#include "plot/description.h"
#include "toolkit/paint_player.h"
#include "toolkit/recording.h"
#include "toolkit/svg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

namespace {

// The curve kind's entries, in their order.
constexpr int XRAY_KIND = 1;
constexpr int CONTRAST_KIND = 2;

// The chart on white, whatever the window's colours: the picture saved is
// the one shown.
void replay(const toolkit::PaintList& list, QPainter& painter, QSize area)
{
    painter.fillRect(QRect(QPoint(0, 0), area), Qt::white);
    toolkit::replay(list, painter, area, Qt::black);
}

plot::ChartSize size_of(QSize s)
{
    return {std::max(1, s.width()), std::max(1, s.height())};
}

} // namespace

CurveView::CurveView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* controls = new QHBoxLayout;
    kind_ = new QComboBox(this);
    kind_->addItem(QStringLiteral("Neutrons"));
    kind_->addItem(QStringLiteral("X-rays"));
    // The entry is no wider than the others, so that the window's least
    // width stays what a small or scaled screen has room for.
    kind_->addItem(QStringLiteral("Contrast"));
    kind_->setItemData(CONTRAST_KIND,
        QStringLiteral("The contrast variation: the sample's SLD and its H2O/D2O solvent's against the D2O fraction"),
        Qt::ToolTipRole);
    kind_->setAccessibleName(QStringLiteral("Curve"));
    auto* kind_label = new QLabel(QStringLiteral("C&urve:"), this);
    kind_label->setBuddy(kind_);
    container_ = new QComboBox(this);
    // The command line's --container reads the same table.
    container_->addItem(QStringLiteral("No container"));
    for (const material::Container& c : material::CONTAINERS)
        container_->addItem(QString::fromUtf8(c.label.data(), static_cast<qsizetype>(c.label.size())));
    container_->setAccessibleName(QStringLiteral("Container"));
    auto* container_label = new QLabel(QStringLiteral("C&ontainer:"), this);
    container_label->setBuddy(container_);
    wall_ = new QLineEdit(QStringLiteral("1mm"), this);
    wall_->setAccessibleName(QStringLiteral("Wall thickness"));
    wall_->setMaximumWidth(90);
    auto* wall_label = new QLabel(QStringLiteral("Wa&ll:"), this);
    wall_label->setBuddy(wall_);
    auto* save = new QPushButton(QStringLiteral("Save &picture..."), this);
    auto* copy = new QPushButton(QStringLiteral("Cop&y curve"), this);
    controls->addWidget(container_label);
    controls->addWidget(container_);
    controls->addWidget(wall_label);
    controls->addWidget(wall_);
    controls->addStretch(1);
    layout->addLayout(controls);
    wall_error_ = new QLabel(this);
    wall_error_->setStyleSheet(QStringLiteral("color: #c00000"));
    wall_error_->hide();
    layout->addWidget(wall_error_);

    canvas_ = new QWidget(this);
    canvas_->setMinimumSize(160, 32);
    canvas_->setMouseTracking(true);
    canvas_->setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_->installEventFilter(this);
    canvas_->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(canvas_, 1);
    readout_ = new QLabel(this);
    readout_->setTextFormat(Qt::PlainText);
    readout_->setAccessibleName(QStringLiteral("Value under the pointer"));
    auto* below = new QHBoxLayout;
    below->addWidget(readout_, 1);
    below->addWidget(kind_label);
    below->addWidget(kind_);
    below->addWidget(save);
    below->addWidget(copy);
    layout->addLayout(below);
    readout_->setMinimumWidth(0);
    readout_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(container_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(wall_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(save, &QPushButton::clicked, this, [this] { save_picture(); });
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(csv()); });
}

QSize CurveView::sizeHint() const
{
    return {640, 400};
}

void CurveView::show_material(const material::Material* m)
{
    if (m) {
        sample_ = material::Layer {m->formula, *m, m->thickness_cm};
        material_ = *m;
        reference_A_ = m->wavelength_A;
    } else {
        sample_.reset();
        material_.reset();
    }
    rebuild();
}

std::optional<std::vector<material::Layer>> CurveView::container_walls(QString& error) const
{
    const int index = container_->currentIndex();
    if (index <= 0 || index > static_cast<int>(material::CONTAINERS.size()))
        return std::vector<material::Layer> {};
    const auto cm = material::read_thickness_cm(wall_->text().toStdString(), material::BareThickness::centimetres);
    if (!cm || *cm < material::MIN_THICKNESS || *cm > material::MAX_THICKNESS) {
        error = QStringLiteral("Give the wall's thickness with its unit, such as 1mm or 250um");
        return std::nullopt;
    }
    const std::string formula(material::CONTAINERS[static_cast<std::size_t>(index - 1)].formula);
    auto wall = material::calculate(formula, {});
    if (!wall.ok()) {
        error = QString::fromStdString(wall.error().text());
        return std::nullopt;
    }
    const material::Layer layer {formula, wall.value(), *cm};
    return std::vector<material::Layer> {layer, layer};
}

void CurveView::rebuild()
{
    // The contrast variation is the sample's own in its solvent, over the
    // whole range of D2O: the container and its walls take no part in it,
    // and are greyed while it is shown.
    const bool contrast = kind_->currentIndex() == CONTRAST_KIND;
    container_->setEnabled(!contrast);
    wall_->setEnabled(!contrast);
    if (contrast) {
        rebuild_contrast();
        record();
        canvas_->update();
        return;
    }
    QString error;
    const auto walls = container_walls(error);
    wall_error_->setText(error);
    wall_error_->setVisible(!error.isEmpty());
    wall_->setAccessibleDescription(error);
    layers_.clear();
    if (sample_ && walls) {
        layers_.push_back(walls->empty() ? *sample_ : (*walls)[0]);
        if (!walls->empty()) {
            layers_.push_back(*sample_);
            layers_.push_back((*walls)[1]);
        }
    }
    const bool xray = kind_->currentIndex() == XRAY_KIND;
    // A stack with an element without neutron values has no neutron curve:
    // drawing its other layers alone would look like an answer.
    const auto unavailable = xray ? std::nullopt : curves::neutron_curve_unavailable(layers_);
    if (unavailable) {
        readout_->setText(QString::fromStdString("No curve: " + *unavailable));
        layers_.clear();
    }
    if (layers_.empty()) {
        samples_ = {};
        chart_ = {};
    } else if (xray) {
        const auto curve
            = curves::xray_samples(layers_, curves::XRAY_FROM_KEV, curves::XRAY_TO_KEV, curves::curve_xray_source());
        samples_ = curve.samples;
        chart_ = curves::xray_chart(curve, layers_, curves::XRAY_FROM_KEV, curves::XRAY_TO_KEV);
    } else {
        samples_ = curves::neutron_samples(layers_, curves::NEUTRON_FROM_A, curves::NEUTRON_TO_A, reference_A_);
        chart_ = curves::neutron_chart(samples_, layers_, curves::NEUTRON_FROM_A, curves::NEUTRON_TO_A, reference_A_);
    }
    const plot::ChartText text = plot::chart_text(chart_, xray ? material::CU_KA.keV : reference_A_);
    canvas_->setAccessibleName(
        layers_.empty() ? QStringLiteral("Transmission curve") : QString::fromStdString(text.name));
    canvas_->setAccessibleDescription(
        layers_.empty() ? QStringLiteral("No curve: give a formula") : QString::fromStdString(text.description));
    if (!unavailable)
        readout_->clear();
    record();
    canvas_->update();
}

void CurveView::record()
{
    list_.clear();
    recorded_size_ = canvas_->size();
    if (!has_chart())
        return;
    toolkit::DrawingContext context;
    context.recording = true;
    plot::draw_chart(context, chart_, size_of(recorded_size_));
    list_ = std::move(context.list);
}

QString CurveView::readout_text(int pixel_x) const
{
    if (!has_chart())
        return {};
    const auto geometry = plot::chart_geometry(chart_, size_of(canvas_->size()));
    const auto r = plot::readout_at(chart_, geometry, pixel_x);
    if (!r)
        return {};
    // An axis without a unit, the D2O fraction, is named before its value.
    const plot::Axis& x = chart_.x_axis;
    QString text = x.unit.empty()
        ? QStringLiteral("%1 %2:").arg(QString::fromStdString(x.quantity)).arg(r->x, 0, 'g', 4)
        : QStringLiteral("%1 %2:").arg(r->x, 0, 'g', 4).arg(QString::fromStdString(x.unit));
    for (std::size_t i = 0; i < r->y.size() && i < chart_.series.size(); ++i)
        text += QStringLiteral("  %1 %2").arg(QString::fromStdString(chart_.series[i].name),
            r->y[i] ? QString::number(*r->y[i], 'g', 4) : QStringLiteral("-"));
    return text;
}

bool CurveView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != canvas_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        record();
        break;
    case QEvent::Paint: {
        if (recorded_size_ != canvas_->size())
            record();
        QPainter painter(canvas_);
        replay(list_, painter, canvas_->size());
        return true;
    }
    case QEvent::MouseMove:
        readout_->setText(readout_text(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
        break;
    case QEvent::Leave:
        readout_->clear();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QString CurveView::csv() const
{
    if (!has_chart())
        return {};
    if (kind_->currentIndex() == CONTRAST_KIND)
        return QString::fromStdString(curves::contrast_csv(contrast_));
    if (kind_->currentIndex() == XRAY_KIND)
        return QString::fromStdString(curves::xray_csv({samples_, {}, true, {}}));
    return QString::fromStdString(curves::neutron_csv(samples_));
}

QString CurveView::svg() const
{
    return QString::fromStdString(toolkit::paint_list_to_svg(list_, recorded_size_.width(), recorded_size_.height()));
}

void CurveView::save_picture()
{
    if (!has_chart())
        return;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save picture"), QStringLiteral("curve.svg"), QStringLiteral("SVG (*.svg);;PNG (*.png)"));
    if (path.isEmpty())
        return;
    bool written = false;
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        QImage image(recorded_size_, QImage::Format_RGB32);
        QPainter painter(&image);
        replay(list_, painter, recorded_size_);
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
