// A scripted session of the real viewer on the offscreen platform, for
// valgrind's leak checker: start, 500 pointer moves over cells, gaps, the
// status bar and outside the window, 100 clicks on 100 different cells, the
// user closing a sheet half way, then closing the main window and answering
// yes. Exits 1 if the viewer did not behave as the user expects.

#include "viewer_session.h"

#include "table/cell_geometry.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int moves = 500;
constexpr int clicks = 100;

class Script {
public:
    std::optional<Action> operator()(const ViewerState& s)
    {
        const int step = step_++;
        if (step < moves)
            return Action {ActionKind::move, move_x(step, s), move_y(step, s)};
        if (step < moves + clicks / 2)
            return click(step - moves, s);
        if (step == moves + clicks / 2)
            return Action {ActionKind::close_sheet};
        if (step <= moves + clicks)
            return click(step - moves - 1, s);
        return std::nullopt;
    }

private:
    // Five kinds of place in turn: a cell's centre, a point between cells,
    // the status bar, left of the window, below it.
    static int move_x(int step, const ViewerState& s)
    {
        switch (step % 5) {
        case 0:
            return centre(1 + step % 103, s).first;
        case 1:
            return s.width * (step % 97) / 97;
        case 2:
            return s.width * (step % 89) / 89;
        case 3:
            return -1 - step % 40;
        default:
            return s.width / 2 + step % 50;
        }
    }

    static int move_y(int step, const ViewerState& s)
    {
        switch (step % 5) {
        case 0:
            return centre(1 + step % 103, s).second;
        case 1:
            return s.area_height * (step % 83) / 83;
        case 2:
            return s.area_height + (s.height - s.area_height) * (step % 7) / 7;
        case 3:
            return s.height * (step % 61) / 61;
        default:
            return s.height + 1 + step % 30;
        }
    }

    // Cells 1 + 37k mod 103: all different for k below 103.
    static Action click(int k, const ViewerState& s)
    {
        auto [x, y] = centre(1 + (37 * k) % 103, s);
        return {ActionKind::click, x, y};
    }

    static std::pair<int, int> centre(int z, const ViewerState& s)
    {
        PortionPoint c = cell_centre(z);
        return {static_cast<int>(c.x * static_cast<float>(s.width)),
            static_cast<int>(c.y * static_cast<float>(s.area_height))};
    }

    int step_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SessionReport report = run_viewer_session(Script {});
    if (report.failure.empty()
        && (report.moves != moves || report.sheets_opened != clicks || report.sheets_closed != 1))
        report.failure = "the session ran " + std::to_string(report.moves) + " moves, opened "
            + std::to_string(report.sheets_opened) + " sheets and closed " + std::to_string(report.sheets_closed);
    if (!report.failure.empty()) {
        std::fprintf(stderr, "session: FAILED: %s\n", report.failure.c_str());
        return 1;
    }
    std::printf("session: %lld moves, %lld clicks opening %lld sheets, %lld closed by the user, then quit with yes\n",
        static_cast<long long>(report.moves),
        static_cast<long long>(report.clicks),
        static_cast<long long>(report.sheets_opened),
        static_cast<long long>(report.sheets_closed));
    return 0;
}
