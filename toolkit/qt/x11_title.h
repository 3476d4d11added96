#pragma once

class QWidget;

namespace toolkit {

// Qt never leaves a window title empty on X11: it puts the application's name
// there instead. A window meant to have an empty title gets it back here.
// Elsewhere, and without xcb, nothing happens.
void keep_title_empty(QWidget* w);

} // namespace toolkit
