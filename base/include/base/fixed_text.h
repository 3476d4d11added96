#pragma once

#include "base/trim.h"

#include <array>
#include <cstddef>
#include <string_view>

// A text field of exactly N characters, blank-padded on the right. The trailing
// blanks carry no meaning; readers that show a text trim them first.
template <std::size_t N>
class FixedText {
public:
    constexpr FixedText() { chars_.fill(' '); }
    constexpr FixedText(std::string_view text) { assign(text); }

    // Stores text at the start of the field and pads the rest with blanks; a text
    // longer than the field keeps its first N characters, as a fixed field would.
    constexpr FixedText& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }

    constexpr void assign(std::string_view text)
    {
        chars_.fill(' ');
        for (std::size_t i = 0; i < text.size() && i < N; ++i)
            chars_[i] = text[i];
    }

    static constexpr std::size_t size() { return N; }

    // The whole field, trailing blanks included.
    constexpr std::string_view view() const { return {chars_.data(), N}; }

    // The field without its trailing blanks.
    constexpr std::string_view trimmed() const { return trim_right(view()); }

    constexpr bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> chars_ {};
};
