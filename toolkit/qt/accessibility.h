#pragma once

// What screen readers see of the program's windows: the windows as frames,
// the status bar as one, a drawing area's items as named, located buttons
// that press like a click (a table of them where they form rows and
// columns), or, for a window that writes lines of text, that text, read
// line by line.

#include "toolkit/windows.h"

#include <QString>

#include <vector>

namespace toolkit {

class DrawingArea;

// Makes Qt's accessibility ask this layer for the program's widgets, and
// puts the keyboard focus of a drawing area with items on the item that has
// it. Once per application.
void install_accessibility();

// Asks Qt to join assistive technology whenever its bus is there, even if
// it is switched on only after the program started. Before the application
// object exists.
void join_assistive_technology_when_it_starts();

// Tells assistive technology that the focus moved to item `index`.
void announce_focused_item(DrawingArea* area, int index);

// What a drawing area's items were before they were described again.
struct DescribedItems {
    std::vector<AccessibleItem> items;
    QString name;
    QString description;
};

// Tells assistive technology what changed since the items were `before`.
void announce_items_changed(DrawingArea* area, const DescribedItems& before);

// Tells assistive technology that the reading position of a window's text
// moved.
void announce_text_cursor(DrawingArea* area);

} // namespace toolkit
