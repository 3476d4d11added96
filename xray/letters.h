#pragma once

#include <cctype>
#include <string_view>

namespace xray::detail {

// Whether two texts are the same letters in any case (ASCII only, as units
// and line names are).
inline bool same_letters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace xray::detail
