/*
 * Picks the fonts for drawing: one fixed-pitch font, found once and cached, and a font built anew
 * for each recorded selection.
 */
#include "fonts.h"

#include "qt_text.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <cstdio>

namespace toolkit {

QFont fixed_pitch_font()
{
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // QFontInfo describes the font actually matched, so a missing family replaced by a
        // proportional one does not pass.
        if (QFontInfo(f).fixedPitch())
            return f;
        for (const char* family : {"monospace", "DejaVu Sans Mono", "Liberation Mono", "Courier New"}) {
            // A font sized in pixels has a pointSize() of -1; the candidate then gets 10 points.
            QFont candidate(QString::fromLatin1(family), f.pointSize() > 0 ? f.pointSize() : 10);
            candidate.setStyleHint(QFont::Monospace);
            candidate.setFixedPitch(true);
            if (QFontInfo(candidate).fixedPitch())
                return candidate;
        }
        std::fprintf(stderr, "tabula: warning: no fixed-pitch font found; columns may not line up\n");
        return f;
    }();
    return font;
}

QFont font_for(const SelectFont& select)
{
    QFont font(to_qstring(select.face));
    font.setPointSize(select.points > 0 ? select.points : 10);
    // Only two weights come out: 600 gives Normal, 700 gives Bold.
    font.setWeight(select.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace toolkit
