#include "toolkit_window.h"

#include "drawing_area.h"
#include "qt_text.h"
#include "status_bar.h"
#include "window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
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

namespace {

// The keys of a menu and the entries they choose, in order.
void collect_keys(const std::vector<MenuItem>& items, std::vector<std::pair<std::string, int>>& out)
{
    for (const MenuItem& item : items) {
        collect_keys(item.submenu, out);
        if (!item.keys.empty())
            out.emplace_back(item.keys, item.id);
    }
}

} // namespace

void ToolkitWindow::set_menu(std::vector<MenuItem> items, MenuHandler handler)
{
    std::vector<std::pair<std::string, int>> old_keys, new_keys;
    collect_keys(menu_, old_keys);
    collect_keys(items, new_keys);
    menu_ = std::move(items);
    menu_handler_ = handler;
    // A menu that only marks another entry keeps its shortcuts: the one that
    // chose the entry may be the caller, still answering its key.
    if (new_keys == old_keys && !shortcuts_.empty())
        return;
    for (QObject* shortcut : shortcuts_)
        shortcut->deleteLater();
    shortcuts_.clear();
    add_shortcuts(menu_);
}

void ToolkitWindow::add_shortcuts(const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        add_shortcuts(item.submenu);
        if (item.keys.empty())
            continue;
        auto* shortcut
            = new QShortcut(QKeySequence(QString::fromStdString(item.keys), QKeySequence::PortableText), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = item.id;
        QObject::connect(shortcut, &QShortcut::activated, this, [this, id] {
            if (menu_handler_)
                menu_handler_(id, handle_);
        });
        shortcuts_.push_back(shortcut);
    }
}

namespace {

void fill_menu(QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (!item.submenu.empty()) {
            fill_menu(menu->addMenu(to_qstring(item.text)), item.submenu);
            continue;
        }
        QAction* action = menu->addAction(to_qstring(item.text));
        // The keys are shown; the window's own shortcuts answer them.
        if (!item.keys.empty())
            action->setShortcut(QKeySequence(QString::fromStdString(item.keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setData(item.id);
    }
}

} // namespace

// A menu opened from the keyboard, by the Menu key (which the platform
// turns into a context menu event at the pointer) or Shift+F10, goes to the
// framed item while the frame shows, and to the pointer otherwise.
void ToolkitWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (menu_.empty() || !menu_handler_) {
        QWidget::contextMenuEvent(event);
        return;
    }
    open_menu(event->reason() == QContextMenuEvent::Keyboard ? keyboard_menu_point() : event->globalPos());
}

QPoint ToolkitWindow::keyboard_menu_point() const
{
    if (area_->frame_shown() && area_->focused_item >= 0 && area_->focused_item < static_cast<int>(area_->items.size()))
        return area_->mapToGlobal(area_->item_rect(area_->focused_item).center());
    return QCursor::pos();
}

void ToolkitWindow::open_menu(QPoint global)
{
    QMenu menu(this);
    fill_menu(&menu, menu_);
    // Chosen in the menu or in one of its submenus; the handler runs once
    // the menu has closed.
    int chosen = -1;
    bool was_chosen = false;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&](QAction* action) {
        if (action->data().isValid()) {
            chosen = action->data().toInt();
            was_chosen = true;
        }
    });
    menu.exec(global);
    if (was_chosen && menu_handler_)
        menu_handler_(chosen, handle_);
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
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier && !menu_.empty() && menu_handler_) {
        open_menu(keyboard_menu_point());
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
