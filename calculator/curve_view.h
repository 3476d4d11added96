#pragma once

// The curve under the calculator's sheet: the transmission of the sample, in
// its container when one is chosen, against neutron wavelength or X-ray
// energy (from the engine's X-ray source, which needs one that answers at
// any energy), or the contrast variation of the sample and its H2O/D2O
// solvent against the D2O fraction (curve_view_contrast.cpp), drawn
// from the chart's paint list (so screen, SVG and PNG come from one
// description), its transmission axis fitted to the curve or linear or
// logarithmic as chosen, a crosshair with the values at it that follows the
// pointer or steps along the curve with Left and Right (told to a screen
// reader on the plot), and Save picture (1200 × 750, named from the sample)
// and Copy for the curve; without a chart, its place says why. A screen
// reader reads the chart's name and description.

#include "base/result.h"
#include "curves/contrast_curve.h"
#include "material/material.h"
#include "plot/chart.h"
#include "plot/sampling.h"
#include "toolkit/paint_list.h"

#include <QWidget>

#include <optional>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QThread;

class CurveView : public QWidget {
public:
    explicit CurveView(QWidget* parent = nullptr);
    ~CurveView() override;

    // Draws the curve of this result, or clears it for none.
    void show_material(const material::Material* m);

    // The curve as CSV, what Copy puts on the clipboard; empty without one.
    QString csv() const;
    // The picture as Save picture writes it, 1200 × 750 pixels whatever the
    // window's size: its paint list, as SVG text, and the file name offered.
    toolkit::PaintList picture() const;
    QString svg() const;
    QString picture_name() const;
    const plot::Chart& chart() const { return chart_; }
    // The readout at data x: x and each series' value there, six
    // significant digits, on one line; and as the crosshair's box shows it,
    // x over a line for each series.
    QString readout_at(double x) const;
    QStringList readout_lines(double x) const;
    // What the curve's place shows while there is no chart: why, or what
    // to give.
    const QString& message() const { return message_; }
    // Where the crosshair stands, in data x, while it shows.
    std::optional<double> cursor() const { return cursor_x_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void rebuild_contrast();
    bool has_chart() const { return !chart_.series.empty(); }
    void record();
    void save_picture();
    enum class CursorFrom { pointer, keys };
    void set_cursor(std::optional<double> x, CursorFrom from);
    // The chart's description for a screen reader.
    void describe(const QString& description);
    bool step_cursor(int key);
    void draw_cursor(class QPainter& painter) const;
    // The container's two walls (none for none), or why they cannot be had.
    base::Result<std::vector<material::Layer>, QString> container_walls() const;
    // Starts the set-up of a container's NCrystal card in a thread, unless
    // it is done or under way.
    void set_up_card(std::string_view card);
    QThread* card_set_up_ = nullptr;

    QWidget* canvas_ = nullptr;
    QString message_;
    QComboBox* kind_ = nullptr; // neutron, X-ray or contrast
    QComboBox* container_ = nullptr;
    QComboBox* axis_ = nullptr; // fitted, linear or logarithmic transmission
    std::optional<double> cursor_x_;
    QString description_; // the chart's, without the values at the cursor
    QLineEdit* wall_ = nullptr;
    QLabel* wall_error_ = nullptr;

    std::optional<material::Layer> sample_;
    std::optional<material::Material> material_; // for the contrast, which a layer does not keep
    double reference_A_ = material::THERMAL_WAVELENGTH;
    std::vector<material::Layer> layers_; // the sample and its container's walls
    plot::Samples samples_;
    curves::ContrastCurve contrast_;
    plot::Chart chart_;
    toolkit::PaintList list_;
    QSize recorded_size_;
};
