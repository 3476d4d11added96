#pragma once

// The formula's UTF-8 text decoded into the characters the parser reads, and
// a code point as an error message shows it. The bytes are checked and decoded
// here, once, so that the grammar's rules never see UTF-8.

#include "input/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material::detail {

// One character of the input: its code point, and the ASCII character it
// stands for in the grammar (subscript digits are digits, superscript digits
// '^', every multiplication dot and '+' is '*', a tab or no-break space is a
// blank), or 0 when it has no place there.
struct Char {
    char c;
    std::uint32_t code;
};

// The value of a superscript digit (⁰ to ⁹), or nothing for any other code.
std::optional<int> superscript_digit(std::uint32_t code);

// Whether a code point is a subscript digit (₀ to ₉).
bool subscript_digit(std::uint32_t code);

void append_utf8(std::string& text, std::uint32_t code);

// A code point as an error message shows it: quoted where it prints, with its
// number where it may not show or may be mistaken.
std::string shown(std::uint32_t code);

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// Fills chars, which the caller reuses from formula to formula.
std::optional<Error> decode(std::string_view text, std::vector<Char>& chars);

} // namespace material::detail
