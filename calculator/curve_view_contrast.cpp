// The curve view's contrast variation: the chart tabula-sheet --plot
// contrast draws, from the window's worked-out material, or the reason there
// is none in its place.

#include "curve_view.h"

#include "curves/contrast_curve.h"
#include "plot/description.h"

#include <QLabel>

void CurveView::rebuild_contrast()
{
    // The walls take no part, so an error in their thickness is not shown.
    wall_error_->hide();
    layers_.clear();
    samples_ = {};
    contrast_ = {};
    chart_ = {};
    const std::optional<std::string> unavailable
        = material_ ? curves::contrast_curve_unavailable(*material_) : std::nullopt;
    if (material_ && !unavailable) {
        contrast_ = curves::contrast_samples(*material_);
        chart_ = curves::contrast_chart(contrast_, *material_);
    }
    if (has_chart()) {
        // The values a screen reader is told are the sample's and the
        // solvent's in H2O, where the sheet's SLD is worked out.
        const plot::ChartText text = plot::chart_text(chart_, 0.0);
        canvas_->setAccessibleName(QString::fromStdString(text.name));
        describe(QString::fromStdString(text.description));
        message_.clear();
        return;
    }
    // The command line's reason, without its option's name.
    const QString reason = unavailable
        ? QString::fromStdString("No curve: the contrast variation needs neutron values, and " + *unavailable)
        : QStringLiteral("No curve: give a formula");
    canvas_->setAccessibleName(QStringLiteral("Contrast curve"));
    message_ = reason;
    describe(reason);
}
