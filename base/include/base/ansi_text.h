#pragma once

// Texts inside the program are Windows Latin-1 (code page 1252) bytes; these
// convert them where they leave the program.

#include <string>
#include <string_view>

std::u16string ansi_to_utf16(std::string_view text);
std::string ansi_to_utf8(std::string_view text);

// The inverse, where UTF-8 text comes into the program's code page: a
// character code page 1252 has no code for becomes '?', as does a malformed
// sequence (one '?' for each byte that starts none).
std::string utf8_to_ansi(std::string_view utf8);

// Appends one line of text as it leaves the program for a terminal, the
// clipboard or a screen reader: trailing blanks removed, UTF-8, ended by a
// newline.
void append_utf8_line(std::string& out, std::string_view ansi_line);
