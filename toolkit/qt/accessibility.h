#pragma once

// What screen readers see of a drawing area: its items as named, located
// buttons that press like a click, or, for a window that writes lines of
// text, that text.

namespace toolkit {

class DrawingArea;

// Makes Qt's accessibility ask this layer for drawing areas. Once per application.
void install_accessibility();

// Tells assistive technology that the focus moved to item `index`.
void announce_focused_item(DrawingArea* area, int index);

// Tells assistive technology that the area's items were replaced.
void announce_items_changed(DrawingArea* area);

} // namespace toolkit
