#pragma once

// What tabula-sheet's parts share in reading their arguments.

#include <cstddef>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 sequence at the start of text (no
// overlong forms, no surrogates, nothing past U+10FFFF), or 0 where the
// bytes there are not one.
inline std::size_t utf8_sequence_length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// An argument as an error message shows it back: inside quotes, on one line,
// control bytes as '?', and bytes that are not UTF-8 as \xHH, so that the
// message itself stays valid text on a UTF-8 terminal.
inline std::string quoted(std::string_view argument)
{
    constexpr char hex[] = "0123456789ABCDEF";
    std::string text = "'";
    while (!argument.empty()) {
        const auto byte = static_cast<unsigned char>(argument[0]);
        const std::size_t length = utf8_sequence_length(argument);
        if (length == 0) {
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 0xF];
            argument.remove_prefix(1);
            continue;
        }
        if (length == 1)
            text += (byte < 0x20 || byte == 0x7F) ? '?' : argument[0];
        else
            text += argument.substr(0, length);
        argument.remove_prefix(length);
    }
    return text + '\'';
}
