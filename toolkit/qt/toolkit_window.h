#pragma once

// A program window: a drawing area that replays the window's paint list,
// over a status bar for the main window. It turns Qt's mouse events into the
// program's (moves, and clicks reported where the button went down) and asks
// the close handler before it closes.

#include "toolkit/windows.h"

#include <QPoint>
#include <QWidget>

#include <span>
#include <vector>

namespace toolkit {

class DrawingArea;
class StatusBar;

class ToolkitWindow : public QWidget {
public:
    explicit ToolkitWindow(WindowHandle handle);

    // Puts a status bar of these fields under the drawing area.
    void add_status_bar(std::span<StatusField> fields);

    WindowHandle handle() const { return handle_; }
    DrawingArea* area() const { return area_; }
    StatusBar* status_bar() const { return status_bar_; }

    CloseHandler close_handler = nullptr;
    MouseHandler mouse_handler = nullptr;
    int mouse_events = 0;

    // The context menu: its entries, their handler and the shortcuts of
    // their keys.
    void set_menu(std::vector<MenuItem> items, MenuHandler handler);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void add_shortcuts(const std::vector<MenuItem>& items);
    void open_menu(QPoint global);
    QPoint keyboard_menu_point() const;

    WindowHandle handle_;
    std::vector<MenuItem> menu_;
    MenuHandler menu_handler_ = nullptr;
    std::vector<QObject*> shortcuts_;
    DrawingArea* area_ = nullptr;
    StatusBar* status_bar_ = nullptr;
    bool press_ = false;
    QPoint press_point_;
};

} // namespace toolkit
