// The soak: the real viewer under a long random stream of user actions.
// Pointer moves go to cells, into them off centre, to the gaps and margins,
// the window's edges, the status bar and outside the window; clicks go to
// the same places; now and then the user closes the sheet or resizes the
// window, from 1 x 1 up to 4000 x 3000 pixels, and it is painted at that
// size. After every action the status field must name the last cell the
// pointer was over and exactly the sheet of the last cell clicked must be
// open, or none once the user has closed it.
//
//   tabula_soak [--moves N] [--clicks N]      (100000 and 5000 by default)
//
// The stream is fixed by its seed, TABULA_SOAK_SEED (1 unless set), which a
// failure prints. The resident memory is measured after a warm-up and at the
// end, both times at the window's first size; it may grow by less than 1 MB.

#include "viewer_session.h"

#include "table/cell_geometry.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TABULA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABULA_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr std::int64_t allowed_growth = 1 << 20;
constexpr int max_width = 4000;
constexpr int max_height = 3000;

// What the stream still has to send.
struct Plan {
    std::int64_t moves = 100'000;
    std::int64_t clicks = 5'000;
    std::int64_t closes = 0;
    std::int64_t resizes = 0;
    std::int64_t left() const { return moves + clicks + closes + resizes; }
};

// The random stream of actions. Only the engine's raw output is used, not
// the standard distributions, whose results differ between libraries.
class ActionStream {
public:
    ActionStream(std::uint64_t seed, Plan plan)
        : random_(seed)
        , plan_(plan)
        , warm_up_(std::max<std::int64_t>(4, plan.left() / 10))
    {
    }

    std::optional<Action> operator()(const ViewerState& state)
    {
        ++sent_;
        // The warm-up starts at both extreme sizes, so that every buffer the
        // largest one needs has been made before the first measurement.
        if (sent_ == 1) {
            first_width_ = state.width;
            first_height_ = state.height;
            return take_resize(max_width, max_height);
        }
        if (sent_ == 2)
            return take_resize(1, 1);
        if (sent_ == 3)
            return take_resize(first_width_, first_height_);
        if (sent_ == warm_up_)
            return Action {ActionKind::checkpoint};
        if (plan_.left() == 0) {
            if (!ended_) {
                ended_ = true;
                return Action {ActionKind::checkpoint};
            }
            return std::nullopt;
        }
        std::int64_t pick = static_cast<std::int64_t>(below(static_cast<std::uint64_t>(plan_.left())));
        if ((pick -= plan_.moves) < 0) {
            --plan_.moves;
            return pointer_action(ActionKind::move, state);
        }
        if ((pick -= plan_.clicks) < 0) {
            --plan_.clicks;
            return pointer_action(ActionKind::click, state);
        }
        if ((pick -= plan_.closes) < 0) {
            --plan_.closes;
            return Action {ActionKind::close_sheet};
        }
        switch (below(20)) {
        case 0:
            return take_resize(1, 1);
        case 1:
            return take_resize(max_width, max_height);
        case 2:
            return take_resize(between(1, max_width), between(1, 8)); // a sliver, all status bar
        case 3:
            return take_resize(between(1, 8), between(1, max_height));
        case 4:
        case 5:
        case 6:
        case 7:
            return take_resize(between(1, max_width), between(1, max_height));
        default:
            return take_resize(between(300, 1600), between(200, 1200)); // where people keep it
        }
    }

private:
    std::uint64_t below(std::uint64_t n) { return random_() % n; }
    int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::uint64_t>(hi - lo + 1))); }
    float unit() { return static_cast<float>(random_() >> 40) / static_cast<float>(1 << 24); }

    Action take_resize(int w, int h)
    {
        if (plan_.resizes > 0)
            --plan_.resizes;
        return {ActionKind::resize, w, h};
    }

    // A pointer position, never where the last one went, so that every
    // pointer action is a real move.
    Action pointer_action(ActionKind kind, const ViewerState& s)
    {
        Action a {kind};
        do {
            auto [x, y] = place(s);
            a.x = x;
            a.y = y;
        } while (a.x == last_x_ && a.y == last_y_);
        last_x_ = a.x;
        last_y_ = a.y;
        return a;
    }

    std::pair<int, int> place(const ViewerState& s)
    {
        const int w = s.width, h = s.height, area = s.area_height;
        auto at = [&](float px, float py) {
            return std::pair {
                static_cast<int>(px * static_cast<float>(w)), static_cast<int>(py * static_cast<float>(area))};
        };
        switch (below(8)) {
        case 0:
        case 1: { // a cell's centre
            PortionPoint c = cell_centre(1 + static_cast<int>(below(103)));
            return at(c.x, c.y);
        }
        case 2: { // somewhere in a cell, up to its edges
            PortionPoint c = cell_centre(1 + static_cast<int>(below(103)));
            return at(c.x + (unit() - 0.5f) * 0.05f, c.y + (unit() - 0.5f) * 0.1f);
        }
        case 3: // anywhere over the drawing area: cells, gaps and margins
            return {between(0, w - 1), between(0, std::max(0, area - 1))};
        case 4: // the window's edges and corners
            switch (below(4)) {
            case 0:
                return {below(2) ? 0 : w - 1, between(0, h - 1)};
            case 1:
                return {between(0, w - 1), below(2) ? 0 : h - 1};
            case 2:
                return {below(2) ? 0 : w - 1, below(2) ? 0 : h - 1};
            default:
                return {below(2) ? 0 : w - 1, below(2) ? area : std::max(0, area - 1)};
            }
        case 5: // the status bar
            return {between(0, w - 1), between(std::min(area, h - 1), h - 1)};
        case 6: // outside the window, near it or far away
            if (below(2))
                return {between(-60, -1), between(-60, h + 60)};
            return {between(w, w + 5000), between(-5000, h + 5000)};
        default: // just outside an edge
            return below(2) ? std::pair {between(-3, w + 3), below(2) ? -1 : h}
                            : std::pair {below(2) ? -1 : w, between(-3, h + 3)};
        }
    }

    std::mt19937_64 random_;
    Plan plan_;
    std::int64_t warm_up_;
    std::int64_t sent_ = 0;
    bool ended_ = false;
    int first_width_ = 0;
    int first_height_ = 0;
    int last_x_ = -1'000'000;
    int last_y_ = -1'000'000;
};

std::int64_t count_argument(int argc, char** argv, const char* name, std::int64_t fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max<std::int64_t>(0, std::atoll(argv[i + 1]));
    return fallback;
}

double megabytes(std::int64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::uint64_t seed = 1;
    if (const char* s = std::getenv("TABULA_SOAK_SEED"))
        seed = std::strtoull(s, nullptr, 10);
    Plan plan;
    plan.moves = count_argument(argc, argv, "--moves", plan.moves);
    plan.clicks = count_argument(argc, argv, "--clicks", plan.clicks);
    plan.closes = std::max<std::int64_t>(1, plan.clicks / 10);
    plan.resizes = std::max<std::int64_t>(2, plan.moves / 100);

    ActionStream stream(seed, plan);
    SessionReport report = run_viewer_session(std::ref(stream));

    auto fail = [&](const std::string& what) {
        std::fprintf(stderr,
            "soak: FAILED: %s\nsoak: seed %llu; rerun with TABULA_SOAK_SEED=%llu %s --moves %lld --clicks %lld\n",
            what.c_str(),
            static_cast<unsigned long long>(seed),
            static_cast<unsigned long long>(seed),
            argv[0],
            static_cast<long long>(plan.moves),
            static_cast<long long>(plan.clicks));
        return 1;
    };
    if (!report.failure.empty())
        return fail(report.failure);
    if (report.moves != plan.moves || report.clicks != plan.clicks)
        return fail("the session ended after " + std::to_string(report.actions) + " actions");
    if (report.resident_bytes.size() != 2)
        return fail("the resident memory was measured " + std::to_string(report.resident_bytes.size()) + " times");

    std::int64_t growth = report.resident_bytes[1] - report.resident_bytes[0];
    std::printf("soak: %lld actions survived: %lld moves (%lld over a cell), %lld clicks (%lld opened a sheet), %lld "
                "sheets closed by the user, %lld resizes from 1x1 to %dx%d; seed %llu\n",
        static_cast<long long>(report.actions),
        static_cast<long long>(report.moves),
        static_cast<long long>(report.pointer_over_cells),
        static_cast<long long>(report.clicks),
        static_cast<long long>(report.sheets_opened),
        static_cast<long long>(report.sheets_closed),
        static_cast<long long>(report.resizes),
        max_width,
        max_height,
        static_cast<unsigned long long>(seed));
    std::printf("soak: resident memory %.2f MB after the warm-up, %+.3f MB at the end\n",
        megabytes(report.resident_bytes[0]),
        megabytes(growth));
#ifdef TABULA_UNDER_ASAN
    // AddressSanitizer holds freed memory in quarantine, so the resident size
    // says nothing here; LeakSanitizer checks for leaks at exit instead.
    std::printf("soak: memory growth not judged under AddressSanitizer\n");
#else
    if (growth >= allowed_growth)
        return fail("the resident memory grew by " + std::to_string(growth) + " bytes");
#endif
    return 0;
}
