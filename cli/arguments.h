#pragma once

// What tabula-sheet's parts share in reading their arguments.

#include <string>
#include <string_view>

// An argument as an error message shows it back: inside quotes, on one line,
// control bytes as '?'.
inline std::string quoted(std::string_view argument)
{
    std::string text = "'";
    for (char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        text += (byte < 0x20 || byte == 0x7F) ? '?' : c;
    }
    return text + '\'';
}
