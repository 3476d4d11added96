#include "qt_text.h"

#include "base/ansi_text.h"
#include "base/trim.h"

namespace toolkit {

QString to_qstring(std::string_view ansi)
{
    std::u16string text = ansi_to_utf16(ansi);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString to_qstring_trimmed(std::string_view ansi)
{
    return to_qstring(trim_right(ansi));
}

QColor from_rgb(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace toolkit
