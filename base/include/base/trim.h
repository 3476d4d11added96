#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace base {

// The blanks a trim takes away, each a byte or a UTF-8 sequence. Which set
// a text has depends on where it comes from, so the caller names it.
using Blanks = std::span<const std::string_view>;

// The padding of a fixed-width field.
inline constexpr std::array<std::string_view, 1> SPACE {" "};
// What a user types between words on one line.
inline constexpr std::array<std::string_view, 2> SPACE_AND_TAB {" ", "\t"};
// A line of a file as read, which may still end in a carriage return.
inline constexpr std::array<std::string_view, 3> LINE_BLANKS {" ", "\t", "\r"};
// The C locale's white space, as a file format that allows any of it says.
inline constexpr std::array<std::string_view, 6> WHITE_SPACE {" ", "\t", "\r", "\n", "\v", "\f"};
// Around a typed quantity: ASCII blanks and line ends, and the no-break and
// thin spaces that text copied from a document puts between a number and
// its unit.
inline constexpr std::array<std::string_view, 7> QUANTITY_BLANKS {" ", "\t", "\n", "\r", "\u00A0", "\u2009", "\u202F"};

// Whether one byte is a blank of the set; a byte that only starts a
// sequence is not.
constexpr bool is_blank(char c, Blanks blanks)
{
    for (std::string_view blank : blanks)
        if (blank.size() == 1 && blank[0] == c)
            return true;
    return false;
}

// The size of the blank at the start of text, 0 where none is.
constexpr std::size_t blank_prefix(std::string_view text, Blanks blanks)
{
    if (text.empty())
        return 0;
    for (std::string_view blank : blanks)
        if (blank.size() == 1 ? text[0] == blank[0] : text.starts_with(blank))
            return blank.size();
    return 0;
}

// The size of the blank at the end of text, 0 where none is. A sequence of
// several bytes is matched whole, so that a blank is never taken from the
// inside of another character.
constexpr std::size_t blank_suffix(std::string_view text, Blanks blanks)
{
    if (text.empty())
        return 0;
    for (std::string_view blank : blanks)
        if (blank.size() == 1 ? text.back() == blank[0] : text.ends_with(blank))
            return blank.size();
    return 0;
}

// The text without the blanks of the set at its start.
constexpr std::string_view trim_start(std::string_view text, Blanks blanks)
{
    while (std::size_t n = blank_prefix(text, blanks))
        text.remove_prefix(n);
    return text;
}

// The text without the blanks of the set at its end.
constexpr std::string_view trim_end(std::string_view text, Blanks blanks)
{
    while (std::size_t n = blank_suffix(text, blanks))
        text.remove_suffix(n);
    return text;
}

// The text without the blanks of the set around it; inner blanks stay.
constexpr std::string_view trim(std::string_view text, Blanks blanks)
{
    return trim_end(trim_start(text, blanks), blanks);
}

} // namespace base

// The text without its trailing blanks. Fixed-width fields are padded with
// blanks that carry no meaning; everything that shows or exports such a
// field trims it here first. Inner and leading blanks stay.
constexpr std::string_view trim_right(std::string_view text)
{
    return base::trim_end(text, base::SPACE);
}
