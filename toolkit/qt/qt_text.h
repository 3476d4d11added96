#pragma once

// The program's texts and colours in Qt's terms.

#include <QColor>
#include <QString>

#include <string_view>

namespace toolkit {

// A Windows Latin-1 text as a QString.
QString to_qstring(std::string_view ansi);

// The same, without its trailing blanks.
QString to_qstring_trimmed(std::string_view ansi);

// A colour in the program's 0x00BBGGRR form (255 is red).
QColor from_rgb(int rgb);

} // namespace toolkit
