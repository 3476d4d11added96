#pragma once

// Texts inside the program are Windows Latin-1 (code page 1252) bytes; these
// convert them where they leave the program.

#include <string>
#include <string_view>

namespace toolkit {

std::u16string ansi_to_utf16(std::string_view text);
std::string ansi_to_utf8(std::string_view text);

} // namespace toolkit
