#pragma once

// Text repeated from the input, as a message shows it. A message reaches a
// terminal, a log or a window's status line, so what it repeats from a user's
// file or argument must not bring along an escape sequence, a line break or
// bytes that are not text; nor may a 100 KB argument become a 100 KB line.
// Every message that repeats input (a token, a fix, a file name, a FASTA
// header) goes through here.

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// How many characters of input a message repeats before it cuts with "…".
inline constexpr std::size_t ECHO_LIMIT = 64;

// The length of the well-formed UTF-8 sequence at the start of text (no
// overlong forms, no surrogates, nothing past U+10FFFF), or 0 where the
// bytes there are not one, or text is empty.
std::size_t utf8_sequence_length(std::string_view text);

// The text on one line and safe for a terminal: each byte of a control
// character (C0, DEL, C1, U+2028 and U+2029, the line and paragraph
// separators) and each byte that is not part of well-formed UTF-8 as \xHH,
// everything else as it is. Longer than `limit` characters (an escape
// counting as its four), it keeps the first limit - 1 and ends with "…";
// std::string::npos keeps it whole.
std::string escaped(std::string_view text, std::size_t limit = ECHO_LIMIT);

// escaped() inside single quotes: how a message names what it repeats.
std::string quoted(std::string_view text, std::size_t limit = ECHO_LIMIT);

} // namespace base
