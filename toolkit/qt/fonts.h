#pragma once

// The fonts texts are drawn in.

#include "toolkit/paint_list.h"

#include <QFont>

namespace toolkit {

// The font a context draws in until it selects one: the system's fixed-pitch
// font, so that the columns of a text laid out in characters line up.
// Looked up once, on first use.
QFont fixed_pitch_font();

// The font a recorded selection asks for; where the face is missing, a serif
// face stands in for it rather than whatever the system's default is.
QFont font_for(const SelectFont& select);

} // namespace toolkit
