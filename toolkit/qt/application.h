#pragma once

// The Qt application behind the operations: created with the first operation
// that needs a display, or taken over from a program or test that made its own.

class QApplication;
class QWidget;

namespace toolkit {

// The application, created on first use with one line on standard error and
// status 1 where no display can be opened.
QApplication* application();

// The application, readied once for the toolkit's windows: the main window
// alone decides when the program ends, failures ask in a box, and screen
// readers see the drawing areas.
QApplication* prepare_application();

// The program's own command line, for the application object to take Qt's
// options from.
void keep_command_line(int argc, char** argv);

// Once the window's first paint is done, start-up is over: the memory it
// freed goes back to the system.
void settle_after_first_paint(QWidget* window);

} // namespace toolkit
