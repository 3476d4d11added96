/*
 * Draws a sample's transmission curve for neutrons or X-rays, bare or between two container walls,
 * or its contrast variation, with a cursor to read it by. show_material() and each change of a
 * control lead to rebuild(), which makes the layers, the samples and the chart; record() turns the
 * chart into a paint list for the canvas's size, and eventFilter() replays that list on each
 * paint. csv() writes out the same samples the chart was made from. A container's card is set up
 * on a thread, and rebuild() runs again when it is done.
 */
#include "curve_view.h"

#include "base/result.h"
#include "curves/curve_text.h"
#include "curves/neutron_curve.h"
#include "curves/xray_curve.h"
#include "input/thickness.h"
#include "material/containers.h"
#include "plot/chart_geometry.h"
#include "plot/description.h"
#include "plot/fraction_axis.h"
#include "toolkit/paint_player.h"
#include "toolkit/recording.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QToolTip>
#include <QVBoxLayout>

#include <variant>

namespace {

// The curve kind's entries, in their order.
constexpr int XRAY_KIND = 1;
// Both constants are positions in the combo box and must follow the order of its addItem() calls.
// Neutrons, at 0, have no constant: they are what is left when neither matches.
constexpr int CONTRAST_KIND = 2;

// The chart on white, whatever the window's colours: the picture saved is
// the one shown.
void replay(const toolkit::PaintList& list, QPainter& painter, QSize area)
{
    // The canvas is marked as painting itself wholly, so Qt clears nothing beforehand; without
    // this fill old pixels would stay.
    painter.fillRect(QRect(QPoint(0, 0), area), Qt::white);
    toolkit::replay(list, painter, area, Qt::black);
}

plot::ChartSize size_of(QSize s)
{
    // A widget can have no width or height before it is laid out; the chart is given at least one
    // pixel each way.
    return {std::max(1, s.width()), std::max(1, s.height())};
}

} // namespace

// The signals are connected last, once the entries and the wall's text are in, so that filling the
// controls does not start a rebuild() on a half-made view.
CurveView::CurveView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The controls close over and under the picture, whose height is what
    // a short screen lacks.
    layout->setSpacing(3);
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
    // "No container" takes index 0, so entry i is CONTAINERS[i - 1]; container_walls() and
    // rebuild() both count on this.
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
    axis_ = new QComboBox(this);
    // The order is that of the array `choices` in rebuild().
    axis_->addItems({QStringLiteral("Fitted"), QStringLiteral("Linear"), QStringLiteral("Log")});
    axis_->setItemData(0,
        QStringLiteral("Logarithmic where the curve spans more than two decades, else linear around it"),
        Qt::ToolTipRole);
    axis_->setAccessibleName(QStringLiteral("Transmission axis"));
    auto* axis_label = new QLabel(QStringLiteral("&Axis:"), this);
    axis_label->setBuddy(axis_);
    auto* save = new QPushButton(QStringLiteral("Save &picture..."), this);
    auto* copy = new QPushButton(QStringLiteral("Cop&y curve"), this);
    controls->addWidget(container_label);
    controls->addWidget(container_);
    controls->addWidget(wall_label);
    controls->addWidget(wall_);
    controls->addWidget(axis_label);
    controls->addWidget(axis_);
    controls->addStretch(1);
    layout->addLayout(controls);
    wall_error_ = new QLabel(this);
    wall_error_->setStyleSheet(QStringLiteral("color: #c00000"));
    wall_error_->hide();
    layout->addWidget(wall_error_);

    canvas_ = new QWidget(this);
    canvas_->setMinimumSize(160, 40);
    // Without tracking, the mouse would report moves only with a button held, and the cursor would
    // not follow it.
    canvas_->setMouseTracking(true);
    canvas_->setAttribute(Qt::WA_OpaquePaintEvent);
    // The canvas is a plain QWidget: its painting, tooltips, mouse and keys are all handled in
    // eventFilter().
    canvas_->installEventFilter(this);
    // Lets the canvas take the focus by click or Tab, which the cursor's arrow keys need.
    canvas_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(canvas_, 1);
    auto* below = new QHBoxLayout;
    below->addStretch(1);
    below->addWidget(kind_label);
    below->addWidget(kind_);
    below->addWidget(save);
    below->addWidget(copy);
    layout->addLayout(below);

    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(container_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(axis_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(wall_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(save, &QPushButton::clicked, this, [this] { save_picture(); });
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(csv()); });
}

QSize CurveView::sizeHint() const
{
    return {640, 450};
}

// The material is copied, so the view does not hold on to the caller's pointer. Null forgets the
// sample, and rebuild() then shows a message in place of a curve.
void CurveView::show_material(const material::Material* m)
{
    if (m) {
        sample_ = material::sample_layer(*m);
        material_ = *m;
        reference_A_ = m->wavelength_A;
    } else {
        sample_.reset();
        material_.reset();
    }
    rebuild();
}

// Gives no layers for no container, two equal ones for the walls on either side of the sample, or
// the message to show when the thickness or the wall's material does not read.
base::Result<std::vector<material::Layer>, QString> CurveView::container_walls() const
{
    const int index = container_->currentIndex();
    // An index of -1, when nothing is selected, counts as no container too.
    if (index <= 0 || index > static_cast<int>(material::CONTAINERS.size()))
        return std::vector<material::Layer> {};
    // A bare number is read as centimetres, so "0.1" and "1mm" are the same wall. Text that does
    // not read and values out of range get the same message.
    const auto cm = material::read_thickness_cm(wall_->text().toStdString(), material::BareThickness::centimetres);
    if (!cm || *cm < material::MIN_THICKNESS || *cm > material::MAX_THICKNESS)
        return base::failure(QStringLiteral("Give the wall's thickness with its unit, such as 1mm or 250um"));
    const material::Container& container = material::CONTAINERS[static_cast<std::size_t>(index - 1)];
    // NCrystal's card of the walls once it is set up, which set_up_card does
    // off the event loop; until then, and without NCrystal, free atoms.
    if (!container.card.empty() && material::card_ready(container.card, {}))
        if (auto card = material::calculate(container.card, {}); card.ok()) {
            // The card says what the wall is made of; the thickness is the one typed in the field.
            material::Layer layer = material::sample_layer(card.value());
            layer.thickness_cm = *cm;
            return std::vector<material::Layer> {layer, layer};
        }
    const std::string formula(container.formula);
    auto wall = material::calculate(formula, {});
    if (!wall.ok())
        return base::failure(QString::fromStdString(wall.error().text()));
    const material::Layer layer {formula, wall.value(), *cm};
    return std::vector<material::Layer> {layer, layer};
}

CurveView::~CurveView()
{
    // The set-up holds no pointer to the view, but the view must not outlive
    // its thread's object.
    if (card_set_up_ != nullptr) {
        // Destroying a QThread that still runs ends the program, so this waits for the set-up. A
        // thread that is done but whose finished signal has not been handled yet is deleted here
        // too.
        card_set_up_->wait();
        delete card_set_up_;
    }
}

// A card's set-up takes NCrystal 0.05 to 0.3 s: a thread does it, and the
// curve is drawn again when it is done, so that the window never waits.
void CurveView::set_up_card(std::string_view card)
{
    // One set-up runs at a time. If another container is chosen meanwhile, the rebuild() at the
    // end of the first calls this again and starts the one then selected.
    if (card.empty() || card_set_up_ != nullptr || material::card_ready(card, {}))
        return;
    // The card's name is copied into the lambda, as the thread can outlast the view that was
    // passed in.
    card_set_up_ = QThread::create([card = std::string(card)] { material::prepare_card(card, {}); });
    // With the view as context, the lambda runs on the view's thread, where widgets may be
    // touched, and is dropped if the view is gone.
    connect(card_set_up_, &QThread::finished, this, [this] {
        card_set_up_->deleteLater();
        // Cleared before rebuild(), or the test at the top would keep the next set-up from
        // starting.
        card_set_up_ = nullptr;
        rebuild();
    });
    card_set_up_->start();
}

void CurveView::rebuild()
{
    // The contrast variation is the sample's own in its solvent, over the
    // whole range of D2O: the container and its walls take no part in it,
    // and are greyed while it is shown.
    const bool contrast = kind_->currentIndex() == CONTRAST_KIND;
    container_->setEnabled(!contrast);
    wall_->setEnabled(!contrast);
    axis_->setEnabled(!contrast);
    // The new curve may have another x axis, on which the old cursor position would mean nothing.
    cursor_x_.reset();
    if (contrast) {
        rebuild_contrast();
        record();
        canvas_->update();
        return;
    }
    // The walls are worked out before the set-up is asked for, so a card that is not ready does
    // not hold up the first drawing, which uses the plain formula.
    const auto walls = container_walls();
    if (const int index = container_->currentIndex();
        index > 0 && index <= static_cast<int>(material::CONTAINERS.size()))
        set_up_card(material::CONTAINERS[static_cast<std::size_t>(index - 1)].card);
    const QString error = walls.ok() ? QString() : walls.error();
    wall_error_->setText(error);
    wall_error_->setVisible(!error.isEmpty());
    wall_->setAccessibleDescription(error);
    // The layers go in the order wall, sample, wall, or the sample alone without a container. A
    // wall that does not read leaves the stack empty, so no curve is drawn as if the container
    // were not there.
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
    if (unavailable)
        layers_.clear();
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
    if (has_chart()) {
        constexpr plot::ScaleChoice choices[]
            = {plot::ScaleChoice::automatic, plot::ScaleChoice::linear, plot::ScaleChoice::logarithmic};
        // The max() covers an index of -1, when nothing is selected, which then counts as the
        // fitted axis.
        plot::Axis axis = plot::fraction_axis(chart_.series, choices[std::max(0, axis_->currentIndex())]);
        // The new axis takes over the chart's quantity and unit before it replaces the old one, or
        // the labels would be lost.
        axis.quantity = chart_.y_axis.quantity;
        axis.unit = chart_.y_axis.unit;
        chart_.y_axis = axis;
    }
    const plot::ChartText text = plot::chart_text(chart_, xray ? material::CU_KA.keV : reference_A_);
    canvas_->setAccessibleName(
        layers_.empty() ? QStringLiteral("Transmission curve") : QString::fromStdString(text.name));
    // The missing neutron values are tested first: they have emptied layers_ as well, and the
    // second message would wrongly ask for a formula.
    message_ = unavailable ? QString::fromStdString("No curve: " + *unavailable)
        : layers_.empty()  ? QStringLiteral("No curve: give a formula")
                           : QString();
    describe(layers_.empty() ? message_ : QString::fromStdString(text.description));
    record();
    canvas_->update();
}

// Keeps the drawn chart as a list, so that moving the cursor replays it and does not lay the chart
// out again. It has to be called after each change of chart_ or of the canvas's size.
void CurveView::record()
{
    list_.clear();
    // Set even without a chart, so that the size test on painting does not call this again each
    // time.
    recorded_size_ = canvas_->size();
    if (!has_chart())
        return;
    toolkit::DrawingContext context;
    context.recording = true;
    plot::draw_chart(context, chart_, size_of(recorded_size_));
    list_ = std::move(context.list);
}

// Returning true ends the event here; a break hands it on to the base class and then to the canvas
// itself.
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
        if (!has_chart()) {
            painter.setPen(QColor(0x60, 0x60, 0x60));
            painter.drawText(canvas_->rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, message_);
        }
        // Drawn after the replay, so that it lies over the curves and is not part of the recorded
        // list.
        draw_cursor(painter);
        return true;
    }
    case QEvent::ToolTip: {
        // The footnote whole, which a short plot cuts to its first line,
        // over the footnote only: over the plot it would hide the curves.
        const auto* help = static_cast<QHelpEvent*>(event);
        // Widget y grows downwards, so a position past the plot's bottom edge is in the strip with
        // the axis and the footnote.
        const bool below
            = has_chart() && help->pos().y() > plot::chart_geometry(chart_, size_of(canvas_->size())).plot.bottom;
        if (below && !chart_.footnote.empty())
            QToolTip::showText(help->globalPos(), QString::fromStdString(chart_.footnote), canvas_);
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::MouseMove: {
        if (!has_chart())
            break;
        const auto geometry = plot::chart_geometry(chart_, size_of(canvas_->size()));
        // The pixel is turned into a value on the x axis, using the geometry for the canvas's
        // present size.
        set_cursor(plot::x_at_pixel(geometry, static_cast<QMouseEvent*>(event)->position().x()), CursorFrom::pointer);
        break;
    }
    case QEvent::Leave:
        // While the canvas has the focus the cursor stays, so that the keys can go on moving it
        // after the mouse has left.
        if (!canvas_->hasFocus())
            set_cursor(std::nullopt, CursorFrom::pointer);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A key is taken only if step_cursor() made use of it; otherwise it goes on to the usual
        // handling.
        if ((key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End)
            && step_cursor(key))
            return true;
        break;
    }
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
    // rebuild() keeps just the samples of an X-ray curve, so a curve is put together around them
    // here for the writer.
    if (kind_->currentIndex() == XRAY_KIND)
        return QString::fromStdString(curves::xray_csv({samples_, {}, true, {}}));
    return QString::fromStdString(curves::neutron_csv(samples_));
}
