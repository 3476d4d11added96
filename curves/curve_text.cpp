/*
 * Writes a stack of layers as one line of text for the curves' titles, each thickness in a unit
 * chosen by its size.
 */
#include "curves/curve_text.h"

#include "base/number_text.h"

#include <cstdlib>

namespace curves {

std::string thickness_text(double cm)
{
    // Rounded to nine significant digits, so that 0.125 cm reads 1.25 mm and
    // not 1.2500000000000002 mm.
    auto written = [](double v, const char* unit) {
        return base::shortest(std::strtod(base::significant(v, 9).c_str(), nullptr)) + " " + unit;
    };
    // The limits are in cm, and a value on a limit takes the larger unit: 0.005 is 50 µm, 0.01 is
    // 0.1 mm, 1 is 1 cm.
    if (cm < 0.01)
        return written(cm * 1e4, "\u00b5m");
    if (cm < 1)
        return written(cm * 10, "mm");
    return written(cm, "cm");
}

std::string stack_name(std::span<const material::Layer> layers)
{
    std::string name;
    for (const material::Layer& layer : layers) {
        if (!name.empty())
            name += " + ";
        name += layer.text + ", " + thickness_text(layer.thickness_cm);
    }
    return name;
}

} // namespace curves
