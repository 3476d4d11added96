#pragma once

#include <string_view>

// The text without its trailing blanks. Fixed-width fields are padded with
// blanks that carry no meaning; everything that shows or exports such a
// field trims it here first. Inner and leading blanks stay.
constexpr std::string_view trim_right(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return text.substr(0, n);
}
