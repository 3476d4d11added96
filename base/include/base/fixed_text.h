#pragma once

#include "base/ansi_text.h"

#include <array>
#include <cstddef>

// A code page 1252 text field of exactly N characters, blank-padded on the
// right. The trailing blanks carry no meaning; readers that show a text trim
// them first.
template <std::size_t N>
class FixedText {
public:
    constexpr FixedText() { chars_.fill(' '); }
    constexpr FixedText(AnsiView text) { assign(text); }

    // Stores text at the start of the field and pads the rest with blanks; a text
    // longer than the field keeps its first N characters, as a fixed field would.
    constexpr FixedText& operator=(AnsiView text)
    {
        assign(text);
        return *this;
    }

    constexpr void assign(AnsiView text)
    {
        chars_.fill(' ');
        const std::string_view bytes = text.bytes();
        for (std::size_t i = 0; i < bytes.size() && i < N; ++i)
            chars_[i] = bytes[i];
    }

    static constexpr std::size_t size() { return N; }

    // The whole field, trailing blanks included.
    constexpr AnsiView view() const { return AnsiView::from_bytes({chars_.data(), N}); }

    // The field without its trailing blanks.
    constexpr AnsiView trimmed() const { return view().trimmed(); }

    constexpr bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> chars_ {};
};
