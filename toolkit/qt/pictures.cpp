// A window's drawing saved as a picture, SVG or PNG, at its present size:
// the only file the toolkit writes, and only where the user says.

#include "toolkit/qt_access.h"

#include "drawing_area.h"
#include "qt_text.h"
#include "toolkit/paint_player.h"
#include "toolkit/svg.h"
#include "toolkit_window.h"
#include "window_registry.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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
    QByteArray bytes;
    if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        QImage image(area->size(), QImage::Format_RGB32);
        image.fill(area->palette().color(QPalette::Window));
        QPainter painter(&image);
        replay(area->list, painter, area->size(), area->palette().color(QPalette::WindowText));
        painter.end();
        // Encoded in memory first: a full disk is then the file's error with
        // the system's reason, not an encoder failure that libpng also
        // reports on standard error.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            if (why)
                *why = "the picture could not be encoded";
            file.cancelWriting();
            return false;
        }
    } else {
        const std::string svg = paint_list_to_svg(area->list, area->width(), area->height());
        bytes = QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
    }
    if (file.write(bytes) != bytes.size()) {
        if (why)
            *why = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (why)
            *why = file.errorString().toStdString();
        return false;
    }
    return true;
}

QString picture_path(const QString& path, PictureKind kind)
{
    // Only the file's own name counts: a dot in a folder's name
    // ("my.dir/picture") is no ending.
    if (QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + (kind == PictureKind::png ? QStringLiteral(".png") : QStringLiteral(".svg"));
}

void SAVE_PICTURE(WindowHandle window, AnsiView suggested)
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
    const QString chosen
        = picture_path(path, filter.startsWith(QStringLiteral("PNG")) ? PictureKind::png : PictureKind::svg);
    const QByteArray local = chosen.toLocal8Bit();
    std::string why;
    if (!save_picture_to(window, std::string_view(local.constData(), static_cast<std::size_t>(local.size())), &why))
        QMessageBox::warning(w,
            QStringLiteral("Save picture"),
            QStringLiteral("Cannot write %1: %2").arg(chosen, QString::fromStdString(why)));
}

} // namespace toolkit
