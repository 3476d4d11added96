#include "calculator/calculator.h"

#include "material_window.h"

#include <QCoreApplication>
#include <QPointer>

void open_material_calculator()
{
    static QPointer<MaterialWindow> window;
    if (!window) {
        window = new MaterialWindow;
        window->resize(560, 640);
        // Quitting the program closes the calculator with it; closing the
        // calculator asks nothing.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QWidget::close);
    }
    window->show();
    window->raise();
    window->activateWindow();
}
