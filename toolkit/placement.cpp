#include "toolkit/placement.h"

#include <algorithm>
#include <array>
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

namespace {

// The area two rectangles share, in 64 bits so that no rectangle overflows it.
long long shared_area(const PixelRect& a, const PixelRect& b)
{
    using wide = long long;
    const wide w = std::min(wide {a.x} + a.width, wide {b.x} + b.width) - std::max(a.x, b.x);
    const wide h = std::min(wide {a.y} + a.height, wide {b.y} + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

PixelRect place_beside(PixelRect usable, PixelRect other, PixelSize preferred, PixelSize least)
{
    const long long area_right = static_cast<long long>(usable.x) + usable.width;
    const long long area_bottom = static_cast<long long>(usable.y) + usable.height;
    const long long right = static_cast<long long>(other.x) + other.width;
    const long long bottom = static_cast<long long>(other.y) + other.height;
    const int least_w = std::clamp(least.width, 1, std::max(1, preferred.width));
    const int least_h = std::clamp(least.height, 1, std::max(1, preferred.height));

    // A window of w × h with its corner at (x, y), moved onto the area.
    auto onto = [&](long long x, long long y, int w, int h) {
        return PixelRect {
            static_cast<int>(std::clamp<long long>(x, usable.x, std::max<long long>(usable.x, area_right - w))),
            static_cast<int>(std::clamp<long long>(y, usable.y, std::max<long long>(usable.y, area_bottom - h))),
            w,
            h};
    };
    // The room on each side of the other window, in the order they are tried.
    struct Side {
        long long room_w, room_h;
    };
    const std::array<Side, 4> sides {{
        {area_right - std::max<long long>(right, usable.x), usable.height},
        {std::min<long long>(other.x, area_right) - usable.x, usable.height},
        {usable.width, area_bottom - std::max<long long>(bottom, usable.y)},
        {usable.width, std::min<long long>(other.y, area_bottom) - usable.y},
    }};
    auto side_place = [&](std::size_t side, int w, int h) {
        switch (side) {
        case 0:
            return onto(right, other.y, w, h);
        case 1:
            return onto(static_cast<long long>(other.x) - w, other.y, w, h);
        case 2:
            return onto(other.x, bottom, w, h);
        default:
            return onto(other.x, static_cast<long long>(other.y) - h, w, h);
        }
    };
    for (std::size_t i = 0; i < sides.size(); ++i)
        if (sides[i].room_w >= least_w && sides[i].room_h >= least_h)
            return side_place(i,
                static_cast<int>(std::min<long long>(preferred.width, sides[i].room_w)),
                static_cast<int>(std::min<long long>(preferred.height, sides[i].room_h)));

    // No side has the room: the window keeps its preferred size, or the
    // least along either axis or both where that covers less.
    const int pref_w = std::clamp(preferred.width, 1, std::max(1, usable.width));
    const int pref_h = std::clamp(preferred.height, 1, std::max(1, usable.height));
    const int small_w = std::min(least_w, pref_w), small_h = std::min(least_h, pref_h);
    const std::array<PixelSize, 4> sizes {{{pref_w, pref_h}, {pref_w, small_h}, {small_w, pref_h}, {small_w, small_h}}};
    PixelRect best = side_place(0, pref_w, pref_h);
    long long least_covered = shared_area(best, other);
    auto consider = [&](const PixelRect& r) {
        if (const long long covered = shared_area(r, other); covered < least_covered) {
            best = r;
            least_covered = covered;
        }
    };
    for (const auto [w, h] : sizes) {
        for (std::size_t i = 0; i < sides.size(); ++i)
            consider(side_place(i, w, h));
        // Along each axis the covered length is linear between the places
        // where an edge of the window meets an edge of the other window or
        // of the area, and the covered area is the product of the two
        // lengths; so its least value is at a pair of those places, and
        // trying them all finds it.
        const std::array<long long, 6> xs {
            static_cast<long long>(other.x) - w, other.x, right - w, right, usable.x, area_right - w};
        const std::array<long long, 6> ys {
            static_cast<long long>(other.y) - h, other.y, bottom - h, bottom, usable.y, area_bottom - h};
        for (long long x : xs)
            for (long long y : ys)
                consider(onto(x, y, w, h));
    }
    return best;
}

} // namespace toolkit
