#include "toolkit_window.h"

#include "drawing_area.h"
#include "status_bar.h"
#include "window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace toolkit {

ToolkitWindow::ToolkitWindow(WindowHandle handle)
    : handle_(handle)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A window may be made as small as the user likes; the status bar keeps
    // its height and the drawing area gets what is left, if anything.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    area_ = new DrawingArea(this, handle);
    layout->addWidget(area_, 1);
    setFocusProxy(area_);
}

void ToolkitWindow::add_status_bar(std::span<StatusField> fields)
{
    status_bar_ = new StatusBar(this, fields);
    layout()->addWidget(status_bar_);
    // A child added to a window already shown would show only later, after
    // a first paint without it; it is shown now.
    if (isVisible()) {
        layout()->activate();
        status_bar_->show();
    }
}

void ToolkitWindow::closeEvent(QCloseEvent* event)
{
    if (close_handler && close_handler(handle_) == 0) {
        event->ignore();
        return;
    }
    // Gone for the program from here on, though Qt deletes it a moment later.
    forget_window(handle_);
    event->accept();
}

// The usual keys that close a window: Ctrl+Q and Ctrl+W ask the main
// window's question, as its close button would; Escape and Ctrl+W close any
// other window.
void ToolkitWindow::keyPressEvent(QKeyEvent* event)
{
    const bool main = handle_ == main_window_handle();
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    const bool quit = event->matches(QKeySequence::Quit) || (ctrl && event->key() == Qt::Key_Q);
    const bool close_key = event->matches(QKeySequence::Close) || (ctrl && event->key() == Qt::Key_W);
    if ((main && (quit || close_key)) || (!main && (event->key() == Qt::Key_Escape || close_key))) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ToolkitWindow::mouseMoveEvent(QMouseEvent* event)
{
    area_->pointer_used();
    QPoint p = area_->mapFrom(this, event->position().toPoint());
    if (press_ && (p - press_point_).manhattanLength() >= QApplication::startDragDistance())
        press_ = false;
    if (mouse_handler && (mouse_events & POINTER_MOVED_EVENT))
        mouse_handler(POINTER_MOVED_EVENT, p.x(), p.y(), handle_);
}

void ToolkitWindow::mousePressEvent(QMouseEvent* event)
{
    area_->pointer_used();
    if (event->button() == Qt::LeftButton) {
        press_ = true;
        press_point_ = area_->mapFrom(this, event->position().toPoint());
    }
}

// A click is a press and a release of the left button within the drag
// distance; it is reported where the button went down.
void ToolkitWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !press_)
        return;
    press_ = false;
    QPoint p = area_->mapFrom(this, event->position().toPoint());
    if ((p - press_point_).manhattanLength() >= QApplication::startDragDistance())
        return;
    if (mouse_handler && (mouse_events & LEFT_CLICK_EVENT))
        mouse_handler(LEFT_CLICK_EVENT, press_point_.x(), press_point_.y(), handle_);
}

} // namespace toolkit
