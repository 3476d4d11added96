#pragma once

// The program's texts and colours in Qt's terms.

#include "base/ansi_text.h"

#include <QColor>
#include <QString>

namespace toolkit {

// A code page 1252 text as a QString.
QString to_qstring(AnsiView ansi);

// The same, without its trailing blanks.
QString to_qstring_trimmed(AnsiView ansi);

// A colour in the program's 0x00BBGGRR form (255 is red).
QColor from_rgb(int rgb);

} // namespace toolkit
