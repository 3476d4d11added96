#pragma once

// The chart's texts arrive in UTF-8 and leave in the paint list's code page
// 1252; and how wide they will be, which the paint list cannot say.

#include <string>
#include <string_view>

namespace plot::detail {

// The text in code page 1252; a character it has no code for becomes '?',
// as does a malformed byte.
std::string to_ansi(std::string_view utf8);

// About how many pixels the text takes at this size in pixels, from the
// advance widths of Times New Roman (which the serif face the chart selects
// shares): exact for digits, signs and points, an average for letters.
double text_width(std::string_view utf8, double size_pixels);

} // namespace plot::detail
