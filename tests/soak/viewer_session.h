#pragma once

// A user at the real viewer, in-process on Qt's offscreen platform: the
// program starts as it always does and runs its own event loop, and each turn
// of that loop brings one more action of the user (a pointer move, a click, a
// sheet closed, a resize), sent as real Qt mouse and window events. After
// every action a model of what the user should see is checked against the
// windows. At the end the user closes the main window and answers yes.
//
// Shared by the soak and by the scripted session that valgrind watches.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class ActionKind {
    move, // the pointer to (x, y), pixels of the main window, anywhere, even outside it
    click, // the pointer to (x, y), then a press and release of the left button there
    close_sheet, // the user closes the open sheet; nothing when none is open
    resize, // the main window's client area to x × y pixels, then painted at that size
    checkpoint, // the sheet closed and the initial size back, then the resident memory is measured
};

struct Action {
    ActionKind kind = ActionKind::move;
    int x = 0;
    int y = 0;
};

// What an action source may look at to choose the next action.
struct ViewerState {
    int width = 0; // the main window's client area
    int height = 0;
    int area_height = 0; // its drawing area, the client area less the status bar
    bool sheet_open = false;
};

struct SessionReport {
    std::int64_t actions = 0;
    std::int64_t moves = 0;
    std::int64_t clicks = 0;
    std::int64_t pointer_over_cells = 0; // moves, and clicks' moves, that named a cell
    std::int64_t sheets_opened = 0;
    std::int64_t sheets_closed = 0; // by the user
    std::int64_t resizes = 0;
    std::vector<std::int64_t> resident_bytes; // one per checkpoint
    // Empty when every check held; otherwise the first check that failed and
    // the action just before it.
    std::string failure;
};

// Gives the next action, or nothing once the session is over.
using ActionSource = std::function<std::optional<Action>(const ViewerState&)>;

// Runs one whole session of the viewer. Needs the QApplication to exist; the
// viewer can be started once per process. Stops at the first failed check.
SessionReport run_viewer_session(const ActionSource& next);

// Describes an action for a failure message: "click at 120,-3".
std::string describe(const Action& action);

// The resident set size of this process in bytes, from /proc/self/statm.
std::int64_t resident_bytes();
