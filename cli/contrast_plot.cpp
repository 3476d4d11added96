/*
 * Samples a material's contrast curve and gives it as CSV text or as an SVG chart;
 * contrast_plot_text picks between the two once it has ruled out a material that has no curve.
 */
#include "contrast_plot.h"

#include "curves/contrast_curve.h"
#include "plot/chart.h"
#include "toolkit/recording.h"
#include "toolkit/svg.h"

std::string contrast_csv(const material::Material& m)
{
    return curves::contrast_csv(curves::contrast_samples(m));
}

std::string contrast_svg(const material::Material& m)
{
    const plot::Chart chart = curves::contrast_chart(curves::contrast_samples(m), m);
    const plot::ChartSize size;
    toolkit::DrawingContext context;
    // The drawing is recorded into context.list, from which the SVG is made.
    context.recording = true;
    plot::draw_chart(context, chart, size);
    return toolkit::paint_list_to_svg(context.list, size.width, size.height);
}

Parsed<std::string> contrast_plot_text(const material::Material& m, bool svg)
{
    if (const auto reason = curves::contrast_curve_unavailable(m))
        return base::failure("--plot contrast needs neutron values, and " + *reason);
    return svg ? contrast_svg(m) : contrast_csv(m);
}
