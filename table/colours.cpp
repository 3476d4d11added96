/*
 * Turns a position along a colour map into a packed integer colour, and picks black or white text
 * that stays legible on a given colour. Blending decodes the two neighbouring control points to
 * linear light, moves between them in Oklab and encodes the result back. The contrast functions
 * share the decoding step but bypass Oklab. No state is kept between calls, so their order is
 * free.
 */
#include "table/colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace colours {

namespace {

// Control points at equal steps along each map. The sequential map follows
// the viridis map of matplotlib; the diverging one ColorBrewer's RdBu, with
// blue at the low end.
constexpr std::array<int, 9> sequential_points {
    rgb(0x44, 0x01, 0x54),
    rgb(0x47, 0x2d, 0x7b),
    rgb(0x3b, 0x52, 0x8b),
    rgb(0x2c, 0x72, 0x8e),
    rgb(0x21, 0x91, 0x8c),
    rgb(0x28, 0xae, 0x80),
    rgb(0x5e, 0xc9, 0x62),
    rgb(0xad, 0xdc, 0x30),
    rgb(0xfd, 0xe7, 0x25),
};
constexpr std::array<int, 11> diverging_points {
    rgb(0x05, 0x30, 0x61),
    rgb(0x21, 0x66, 0xac),
    rgb(0x43, 0x93, 0xc3),
    rgb(0x92, 0xc5, 0xde),
    rgb(0xd1, 0xe5, 0xf0),
    rgb(0xf7, 0xf7, 0xf7),
    rgb(0xfd, 0xdb, 0xc7),
    rgb(0xf4, 0xa5, 0x82),
    rgb(0xd6, 0x60, 0x4d),
    rgb(0xb2, 0x18, 0x2b),
    rgb(0x67, 0x00, 0x1f),
};

double to_linear(int channel)
{
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int from_linear(double c)
{
    // Blends made in Oklab can land slightly outside what sRGB can show, so such channels are
    // clipped here rather than spilling into neighbouring bits of the packed colour.
    c = std::clamp(c, 0.0, 1.0);
    double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(std::clamp(s, 0.0, 1.0) * 255));
}

} // namespace

Oklab to_oklab(int colour)
{
    // Björn Ottosson's matrices, from linear sRGB.
    double r = to_linear(red_of(colour)), g = to_linear(green_of(colour)), b = to_linear(blue_of(colour));
    double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
        1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
        0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

int from_oklab(const Oklab& lab)
{
    double l = lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    double m = lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    double s = lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    l = l * l * l;
    m = m * m * m;
    s = s * s * s;
    return rgb(from_linear(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
        from_linear(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
        from_linear(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s));
}

int colour_at(ColourMap map, double position)
{
    std::span<const int> points = map == ColourMap::sequential ? std::span<const int>(sequential_points)
                                                               : std::span<const int>(diverging_points);
    // The negated test also catches NaN, which position <= 0 would let through to the integer cast
    // below.
    if (!(position > 0))
        position = 0;
    position = std::min(position, 1.0);
    const double scaled = position * static_cast<double>(points.size() - 1);
    // Capping the index at the last segment keeps points[i + 1] in range: with nine points,
    // position 1 scales to 8, i becomes 7 and t is 1. Exact hits on a control point return it
    // untouched, without a rounding trip through Oklab.
    const std::size_t i = std::min(static_cast<std::size_t>(scaled), points.size() - 2);
    const double t = scaled - static_cast<double>(i);
    if (t == 0)
        return points[i];
    if (t == 1)
        return points[i + 1];
    Oklab from = to_oklab(points[i]), to = to_oklab(points[i + 1]);
    return from_oklab({from.l + (to.l - from.l) * t, from.a + (to.a - from.a) * t, from.b + (to.b - from.b) * t});
}

double relative_luminance(int colour)
{
    return 0.2126 * to_linear(red_of(colour)) + 0.7152 * to_linear(green_of(colour))
        + 0.0722 * to_linear(blue_of(colour));
}

double contrast_ratio(int first, int second)
{
    double a = relative_luminance(first), b = relative_luminance(second);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int text_colour_on(int background)
{
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

int text_colour_on(int background, int pattern)
{
    // Text crosses both colours, so the weaker contrast decides. For greys 0xDC and 0x9A black
    // scores about 7.5 at worst and white about 1.4, so black wins.
    double on_black = std::min(contrast_ratio(black, background), contrast_ratio(black, pattern));
    double on_white = std::min(contrast_ratio(white, background), contrast_ratio(white, pattern));
    return on_black >= on_white ? black : white;
}

} // namespace colours
