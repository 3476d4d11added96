// A window's drawing saved as a picture, SVG or PNG, at its present size:
// the only file the toolkit writes, and only where the user says.

#include "toolkit/qt_access.h"

#include "drawing_area.h"
#include "paint_player.h"
#include "qt_text.h"
#include "toolkit/svg.h"
#include "toolkit_window.h"
#include "window_registry.h"

#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>

namespace toolkit {

bool save_picture_to(WindowHandle window, std::string_view path, std::string* why)
{
    ToolkitWindow* w = find_window(window);
    if (!w) {
        if (why)
            *why = "the window is gone";
        return false;
    }
    DrawingArea* area = w->area();
    const QString name = QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
    // Written whole or not at all: a half-written picture never replaces a good one.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        if (why)
            *why = file.errorString().toStdString();
        return false;
    }
    if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        QImage image(area->size(), QImage::Format_RGB32);
        image.fill(area->palette().color(QPalette::Window));
        QPainter painter(&image);
        replay(area->list, painter, area->size(), area->palette().color(QPalette::WindowText));
        painter.end();
        if (!image.save(&file, "PNG")) {
            if (why)
                *why = "the picture could not be encoded";
            file.cancelWriting();
            return false;
        }
    } else {
        const std::string svg = paint_list_to_svg(area->list, area->width(), area->height());
        file.write(svg.data(), static_cast<qint64>(svg.size()));
    }
    if (!file.commit()) {
        if (why)
            *why = file.errorString().toStdString();
        return false;
    }
    return true;
}

void SAVE_PICTURE(WindowHandle window, std::string_view suggested)
{
    ToolkitWindow* w = require_window(window, "SAVE_PICTURE");
    if (!w)
        return;
    QString filter = QStringLiteral("SVG picture (*.svg)");
    const QString path = QFileDialog::getSaveFileName(w,
        QStringLiteral("Save picture"),
        to_qstring(suggested),
        QStringLiteral("SVG picture (*.svg);;PNG picture (*.png)"),
        &filter);
    if (path.isEmpty())
        return;
    QString chosen = path;
    // A name without an ending takes the chosen kind's.
    if (!chosen.contains(u'.'))
        chosen += filter.startsWith(QStringLiteral("PNG")) ? QStringLiteral(".png") : QStringLiteral(".svg");
    const QByteArray local = chosen.toLocal8Bit();
    std::string why;
    if (!save_picture_to(window, std::string_view(local.constData(), static_cast<std::size_t>(local.size())), &why))
        QMessageBox::warning(w,
            QStringLiteral("Save picture"),
            QStringLiteral("Cannot write %1: %2").arg(chosen, QString::fromStdString(why)));
}

} // namespace toolkit
