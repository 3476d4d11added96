#include "toolkit/placement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace toolkit {

int portion_to_pixel(int extent, float p)
{
    // In single precision, like every coordinate of the program: 480 × 0.45
    // gives 216, where the exact product of the stored 0.45 would truncate to 215.
    float product = static_cast<float>(extent) * p;
    double pixel = static_cast<double>(product);
    if (!(pixel > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(pixel < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(pixel);
}

float pixel_to_portion(int extent, int pixel)
{
    if (extent <= 0)
        return 0;
    return static_cast<float>(static_cast<double>(pixel) / static_cast<double>(extent));
}

PixelRect portion_rect_to_pixels(int area_width, int area_height, float x, float y, float width, float height)
{
    int left = portion_to_pixel(area_width, x), right = portion_to_pixel(area_width, x + width);
    int top = portion_to_pixel(area_height, y), bottom = portion_to_pixel(area_height, y + height);
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // Differences of clamped wild values could overflow; such a rectangle is
    // far outside any area, and its extent only needs to stay positive.
    auto extent = [](int from, int to) {
        long long d = static_cast<long long>(to) - from;
        return static_cast<int>(std::min<long long>(d, std::numeric_limits<int>::max()));
    };
    return {left, top, extent(left, right), extent(top, bottom)};
}

PixelRect place_on_screen(PixelRect screen, PixelRect usable, float x, float y, float width, float height)
{
    PixelRect r {screen.x + portion_to_pixel(screen.width, x),
        screen.y + portion_to_pixel(screen.height, y),
        portion_to_pixel(screen.width, width),
        portion_to_pixel(screen.height, height)};
    r.width = std::clamp(r.width, 1, std::max(1, usable.width));
    r.height = std::clamp(r.height, 1, std::max(1, usable.height));
    r.x = std::clamp(r.x, usable.x, usable.x + usable.width - r.width);
    r.y = std::clamp(r.y, usable.y, usable.y + usable.height - r.height);
    return r;
}

} // namespace toolkit
