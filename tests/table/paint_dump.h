/*
 * Turns a recorded paint list into text. dump walks the list in order and hands each command to
 * line_of, which picks the wording by the command's type and puts it together from the small
 * helpers for reals, colours, rectangles and quoted text. Nothing is kept between calls, so the
 * text depends on the list alone.
 */
#pragma once

// A paint list as text, one command a line, every real in C's %a notation so
// that two lists with the same dump hold the same bits. Tests compare
// recorded lists against a committed dump with it.

#include "toolkit/paint_list.h"

#include <cstdio>
#include <string>
#include <type_traits>
#include <variant>

namespace paint_dump {

inline std::string real(float v)
{
    // Widening a float to double is exact, so %a shows the float's own bits: 0.5f reads 0x1p-1
    // with glibc.
    char text[48];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}

inline std::string hex_colour(int rgb)
{
    // Padded to six digits, so colour 0xff reads 0000ff.
    char text[16];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(rgb));
    return text;
}

inline std::string rect(float x, float y, float width, float height)
{
    return real(x) + " " + real(y) + " " + real(width) + " " + real(height);
}

// Texts are quoted with bytes outside printable ASCII written as \xNN.
inline std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, the byte E9 would be negative and print as ffffffe9; the cast
        // keeps it at \xe9.
        auto byte = static_cast<unsigned char>(c);
        // A quote becomes \x22 and a newline \x0a, so a text can neither end its quotes early nor
        // break its command over two lines.
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

inline std::string line_of(const toolkit::PaintCommand& command)
{
    using namespace toolkit;
    return std::visit(
        [](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            // decay_t strips the const and the reference, without which no is_same_v would match.
            if constexpr (std::is_same_v<T, SelectFont>)
                return "font " + quoted(c.face.bytes()) + " " + std::to_string(c.points) + " "
                    + std::to_string(c.weight);
            else if constexpr (std::is_same_v<T, TextAt>)
                return "text_at " + real(c.x) + " " + real(c.y) + " " + quoted(c.text.bytes());
            else if constexpr (std::is_same_v<T, TextFlow>)
                return "text_flow " + quoted(c.text.bytes());
            else if constexpr (std::is_same_v<T, TextColour>)
                return "text_colour " + hex_colour(c.rgb);
            else if constexpr (std::is_same_v<T, PenColour>)
                return "pen_colour " + hex_colour(c.rgb);
            else if constexpr (std::is_same_v<T, Line>)
                return "line " + real(c.x1) + " " + real(c.y1) + " " + real(c.x2) + " " + real(c.y2);
            else if constexpr (std::is_same_v<T, FillRect>)
                return "fill " + rect(c.x, c.y, c.width, c.height) + " " + hex_colour(c.rgb);
            else if constexpr (std::is_same_v<T, HatchRect>)
                return "hatch " + rect(c.x, c.y, c.width, c.height) + " " + hex_colour(c.rgb);
            else if constexpr (std::is_same_v<T, FrameRect>)
                return "frame " + rect(c.x, c.y, c.width, c.height) + " " + hex_colour(c.rgb) + " "
                    + std::to_string(c.pixels);
            else
                static_assert(!sizeof(T), "every kind of command has a line of its own");
        },
        command);
}

inline std::string dump(const toolkit::PaintList& list)
{
    std::string out;
    // The last command ends in a newline too; an empty list gives an empty text.
    for (const toolkit::PaintCommand& command : list)
        out += line_of(command) + '\n';
    return out;
}

} // namespace paint_dump
