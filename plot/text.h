#pragma once

// How wide the chart's texts, which arrive in UTF-8, will be: the paint list
// cannot say.

#include <string_view>

namespace plot::detail {

// About how many pixels the text takes at this size in pixels, from the
// advance widths of Times New Roman (which the serif face the chart selects
// shares): exact for digits, signs and points, an average for letters.
double text_width(std::string_view utf8, double size_pixels);

} // namespace plot::detail
