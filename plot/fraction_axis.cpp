/*
 * Chooses an axis for curves of fractions: one scan finds the range of the values within 0 to 1,
 * then the axis gets either decades or a padded linear range around it, cut off at 1.
 */
#include "plot/fraction_axis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plot {

Axis fraction_axis(std::span<const Series> series, ScaleChoice choice)
{
    double least = std::numeric_limits<double>::infinity(), least_positive = least;
    double most = -least;
    for (const Series& s : series)
        for (double y : s.y) {
            if (!std::isfinite(y) || y < 0 || y > 1)
                continue;
            least = std::min(least, y);
            most = std::max(most, y);
            if (y > 0)
                least_positive = std::min(least_positive, y);
        }
    Axis axis;
    // Without a usable value least is still +infinity and most -infinity, so the default axis goes
    // back.
    if (!(most >= least))
        return axis;
    const bool positive = std::isfinite(least_positive);
    // Automatic turns logarithmic for 0.002 to 0.5, a ratio of 250, but not for 0.01 to 0.5; zeros
    // do not count.
    const bool logarithmic = choice == ScaleChoice::logarithmic
        || (choice == ScaleChoice::automatic && positive && most > 100 * least_positive);
    if (logarithmic) {
        if (!positive)
            return axis;
        axis.scale = Scale::logarithmic;
        axis.low = std::pow(10.0, std::floor(std::log10(least_positive)));
        axis.high = std::min(1.0, std::pow(10.0, std::ceil(std::log10(most))));
        if (axis.high <= axis.low)
            axis.high = std::min(1.0, axis.low * 10);
        // Values all at 1 put both ends at 1 with no room above, so low drops to 0.1.
        if (axis.high <= axis.low)
            axis.low = axis.high / 10;
        return axis;
    }
    // A tenth of the range on either side, rounded out to the range's own
    // decade; a flat curve gets a range of 0.1 around it.
    const double span = most - least;
    const double pad = span > 0 ? span / 10 : 0.05;
    const double step = std::pow(10.0, std::floor(std::log10(span > 0 ? span : 0.1)));
    // Values from 0.32 to 0.58: pad 0.026, step 0.1, axis 0.2 to 0.7.
    axis.low = std::max(0.0, std::floor((least - pad) / step) * step);
    axis.high = std::min(1.0, std::ceil((most + pad) / step) * step);
    if (axis.high - axis.low < step) {
        axis.low = std::max(0.0, axis.high - step);
        axis.high = std::min(1.0, axis.low + step);
    }
    return axis;
}

} // namespace plot
