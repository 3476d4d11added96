/*
 * Turns the program's byte texts into UTF-16 for Qt and unpacks its colour numbers.
 */
#include "qt_text.h"

#include "base/ansi_text.h"

namespace toolkit {

QString to_qstring(AnsiView ansi)
{
    std::u16string text = to_utf16(ansi);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString to_qstring_trimmed(AnsiView ansi)
{
    return to_qstring(ansi.trimmed());
}

QColor from_rgb(int rgb)
{
    // Red sits in the lowest byte: 0x0000FF gives (255, 0, 0).
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace toolkit
