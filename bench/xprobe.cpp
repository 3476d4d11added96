// The X probe: starts a program on the current display and watches it from
// outside, as a user's screen would see it.
//
//   xprobe launch [--settle MS] [--nowatch] -- PROGRAM ARGS...
//       One start: milliseconds from exec to the window manager taking the
//       program's window into its frame, to the map of the window
//       and to the first damage (pixels drawn) on it after the map, the last
//       damage before the window went quiet, the program's own phase stamps,
//       and its RSS, PSS and USS read MS milliseconds after the map (1000 by
//       default). With --nowatch no X connection is made at all; only the
//       stamps are read, which shows what watching costs the program.
//   xprobe grow [--sheets N] [--moves N] -- TABULA
//       Memory of the viewer before and after N element sheets opened by
//       real clicks and N pointer moves between two cells, each one waited
//       for until the viewer has drawn its answer.
//
// The window is recognised by its _NET_WM_PID. Each result is one line of
// key=value pairs on standard output; failures go to standard error with
// exit status 1.

#include "data/fill_units.h"
#include "table/cell_geometry.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

double now_ms()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "xprobe: %s\n", what.c_str());
    std::exit(1);
}

struct Memory {
    long rss_kb = -1, pss_kb = -1, uss_kb = -1;
};

// RSS, PSS and USS (private clean + private dirty) from smaps_rollup.
Memory read_memory(pid_t pid)
{
    Memory m;
    std::string path = "/proc/" + std::to_string(pid) + "/smaps_rollup";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return m;
    char line[256];
    long private_clean = 0, private_dirty = 0;
    while (std::fgets(line, sizeof line, f)) {
        long v = 0;
        if (std::sscanf(line, "Rss: %ld", &v) == 1)
            m.rss_kb = v;
        else if (std::sscanf(line, "Pss: %ld", &v) == 1)
            m.pss_kb = v;
        else if (std::sscanf(line, "Private_Clean: %ld", &v) == 1)
            private_clean = v;
        else if (std::sscanf(line, "Private_Dirty: %ld", &v) == 1)
            private_dirty = v;
    }
    std::fclose(f);
    m.uss_kb = private_clean + private_dirty;
    return m;
}

// The shared objects a process has mapped, by file name, sorted, comma-separated.
std::string shared_objects(pid_t pid)
{
    std::string path = "/proc/" + std::to_string(pid) + "/maps";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return "";
    std::set<std::string> names;
    char line[1024];
    while (std::fgets(line, sizeof line, f)) {
        const char* slash = std::strrchr(line, '/');
        if (!slash || !std::strstr(slash, ".so"))
            continue;
        std::string name(slash + 1);
        while (!name.empty() && (name.back() == '\n' || name.back() == ' '))
            name.pop_back();
        names.insert(name);
    }
    std::fclose(f);
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

// The program under test, its stamp pipe, and the time it was started.
struct Child {
    pid_t pid = -1;
    int stamp_fd = -1;
    double start_ms = 0;
    std::string pending;
    std::map<std::string, double> stamps; // ms after start

    void read_stamps()
    {
        char buffer[512];
        for (;;) {
            ssize_t n = read(stamp_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(n));
        }
        std::size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            char phase[64];
            long long ns = 0;
            if (std::sscanf(line.c_str(), "%63s %lld", phase, &ns) == 2 && !stamps.count(phase))
                stamps[phase] = static_cast<double>(ns) / 1e6 - start_ms;
        }
    }

    // True once the program has ended by itself; its status is kept.
    bool ended()
    {
        if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid)
            pid = -1;
        return pid <= 0;
    }
    int status = 0;

    void stop()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                break;
            }
            usleep(10000);
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (stamp_fd >= 0)
            close(stamp_fd);
        stamp_fd = -1;
    }
};

Child start_child(char** argv)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        die("pipe failed");
    // Only the write end goes to the program.
    fcntl(fds[1], F_SETFD, 0);
    Child child;
    child.stamp_fd = fds[0];
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    child.start_ms = now_ms();
    child.pid = fork();
    if (child.pid < 0)
        die("fork failed");
    if (child.pid == 0) {
        setenv("TABULA_BENCH_STAMP_FD", std::to_string(fds[1]).c_str(), 1);
        execvp(argv[0], argv);
        std::fprintf(stderr, "xprobe: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    close(fds[1]);
    return child;
}

// A window the probe has seen created, with its damage object.
struct Tracked {
    xcb_damage_damage_t damage = 0;
    bool mapped = false;
    double reparent_ms = -1; // when the window manager took the window into its frame
    double map_ms = -1;
    double first_damage_ms = -1;
    double last_damage_ms = -1;
    double settled_ms = -1; // last damage before the first quiet spell
    long damage_events = 0;
};

// "Settled": the last damage before the window stays quiet this long.
constexpr double QUIET_MS = 250;

class Display {
public:
    Display()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            die("cannot open the display named by DISPLAY");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            die("the X server has no DAMAGE extension");
        damage_event_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        pid_atom_ = intern("_NET_WM_PID");
        sync();
    }

    ~Display() { xcb_disconnect(connection_); }

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    // Handles events and stamps until the predicate holds or the deadline
    // passes; false on the deadline.
    template <typename Done>
    bool pump(Child& child, double deadline_ms, Done done)
    {
        for (;;) {
            drain(child);
            if (done())
                return true;
            if (child.ended())
                return false;
            double left = deadline_ms - now_ms();
            if (left <= 0)
                return false;
            pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {child.stamp_fd, POLLIN, 0}};
            poll(fds, child.stamp_fd >= 0 ? 2 : 1, static_cast<int>(left) + 1);
            if (xcb_connection_has_error(connection_))
                die("the X connection broke");
        }
    }

    // The mapped top-level windows of the program, in the order they mapped.
    std::vector<xcb_window_t> windows_of(pid_t pid) const
    {
        std::vector<xcb_window_t> out;
        for (xcb_window_t w : map_order_)
            if (owners_.count(w) && owners_.at(w) == pid && tracked_.count(w))
                out.push_back(w);
        return out;
    }

    // How many windows have mapped so far, of any program.
    std::size_t maps_seen() const { return map_order_.size(); }

    // The first window of the program that mapped after the first `after` maps.
    std::optional<xcb_window_t> mapped_since(pid_t pid, std::size_t after) const
    {
        for (std::size_t i = after; i < map_order_.size(); ++i) {
            xcb_window_t w = map_order_[i];
            if (owners_.count(w) && owners_.at(w) == pid && tracked_.count(w))
                return w;
        }
        return std::nullopt;
    }

    const Tracked* tracked(xcb_window_t w) const
    {
        auto it = tracked_.find(w);
        return it == tracked_.end() ? nullptr : &it->second;
    }

    // Forgets the damage seen on a window so that the next drawing counts anew.
    void reset_damage(xcb_window_t w)
    {
        auto it = tracked_.find(w);
        if (it != tracked_.end()) {
            it->second.first_damage_ms = it->second.last_damage_ms = it->second.settled_ms = -1;
            it->second.damage_events = 0;
        }
    }

private:
    xcb_atom_t intern(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    std::optional<std::uint32_t> window_pid(xcb_window_t w)
    {
        auto* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, w, pid_atom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<std::uint32_t> pid;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            pid = *static_cast<std::uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    void drain(Child& child)
    {
        if (child.stamp_fd >= 0)
            child.read_stamps();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            handle(event, now_ms() - child.start_ms);
            std::free(event);
        }
        xcb_flush(connection_);
    }

    void handle(xcb_generic_event_t* event, double t)
    {
        int type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (e->parent != root_ || e->override_redirect || tracked_.count(e->window))
                return;
            // Watched from its creation, so that no drawing can come before the watch.
            std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection_, e->window, XCB_CW_EVENT_MASK, &mask);
            Tracked tracked;
            tracked.damage = xcb_generate_id(connection_);
            xcb_damage_create(connection_, tracked.damage, e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            tracked_[e->window] = tracked;
        } else if (type == XCB_MAP_NOTIFY) {
            auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            auto it = tracked_.find(e->window);
            if (it == tracked_.end() || e->event != e->window || it->second.mapped)
                return;
            it->second.mapped = true;
            it->second.map_ms = t;
            if (std::optional<std::uint32_t> pid = window_pid(e->window)) {
                owners_[e->window] = static_cast<pid_t>(*pid);
                map_order_.push_back(e->window);
            }
        } else if (type == XCB_REPARENT_NOTIFY) {
            auto* e = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
            auto it = tracked_.find(e->window);
            if (it != tracked_.end() && e->event == e->window && it->second.reparent_ms < 0)
                it->second.reparent_ms = t;
        } else if (type == XCB_DESTROY_NOTIFY) {
            auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
            tracked_.erase(e->window);
        } else if (type == damage_event_) {
            auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            auto it = tracked_.find(e->drawable);
            if (it == tracked_.end() || !it->second.mapped)
                return;
            Tracked& w = it->second;
            if (w.first_damage_ms < 0)
                w.first_damage_ms = t;
            if (w.settled_ms < 0 && w.last_damage_ms >= 0 && t - w.last_damage_ms >= QUIET_MS)
                w.settled_ms = w.last_damage_ms;
            w.last_damage_ms = t;
            ++w.damage_events;
        }
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    int damage_event_ = -1;
    xcb_atom_t pid_atom_ = XCB_ATOM_NONE;
    std::map<xcb_window_t, Tracked> tracked_;
    std::map<xcb_window_t, pid_t> owners_;
    std::vector<xcb_window_t> map_order_;
};

void print_stamps(const Child& child)
{
    for (const auto& [phase, ms] : child.stamps)
        std::printf(" st_%s=%.2f", phase.c_str(), ms);
}

void print_memory(const char* prefix, const Memory& m)
{
    std::printf(" %srss=%ld %spss=%ld %suss=%ld", prefix, m.rss_kb, prefix, m.pss_kb, prefix, m.uss_kb);
}

constexpr double START_TIMEOUT_MS = 20000;

// Waits for the program's first window to map and get drawn; returns it.
xcb_window_t wait_for_main_window(Display& display, Child& child)
{
    xcb_window_t main = 0;
    bool ok = display.pump(child, child.start_ms + START_TIMEOUT_MS, [&] {
        std::vector<xcb_window_t> windows = display.windows_of(child.pid);
        if (windows.empty())
            return false;
        main = windows.front();
        return display.tracked(main)->first_damage_ms >= 0;
    });
    if (!ok) {
        if (child.ended())
            die("the program ended (wait status " + std::to_string(child.status) + ") before its window painted");
        child.stop();
        die("the program's window did not map and paint within 20 s");
    }
    return main;
}

int launch(double settle_ms, bool watch, char** argv)
{
    if (!watch) {
        Child child = start_child(argv);
        double deadline = child.start_ms + START_TIMEOUT_MS;
        while (!child.stamps.count("flushed") && now_ms() < deadline && !child.ended()) {
            pollfd fd {child.stamp_fd, POLLIN, 0};
            poll(&fd, 1, 100);
            child.read_stamps();
        }
        child.stop();
        if (!child.stamps.count("flushed"))
            die("no paint stamp from the program within 20 s");
        std::printf("ok=1");
        print_stamps(child);
        std::printf("\n");
        return 0;
    }
    Display display;
    Child child = start_child(argv);
    xcb_window_t main = wait_for_main_window(display, child);
    double map_ms = display.tracked(main)->map_ms;
    display.pump(child, child.start_ms + map_ms + settle_ms, [] { return false; });
    Memory memory = read_memory(child.pid);
    const std::string libraries = shared_objects(child.pid);
    const Tracked* t = display.tracked(main);
    double settled = t->settled_ms >= 0 ? t->settled_ms : t->last_damage_ms;
    std::printf("ok=1 reparent=%.2f map=%.2f paint=%.2f settled=%.2f damages=%ld",
        t->reparent_ms,
        map_ms,
        t->first_damage_ms,
        settled,
        t->damage_events);
    print_memory("", memory);
    print_stamps(child);
    std::printf(" libs=%s\n", libraries.c_str());
    child.stop();
    return 0;
}

struct Point {
    int x = 0, y = 0;
};

void fake(xcb_connection_t* c, std::uint8_t type, std::uint8_t detail, xcb_window_t root, Point p = {})
{
    xcb_test_fake_input(
        c, type, detail, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y), 0);
}

int grow(int sheets, int moves, char** argv)
{
    Display display;
    xcb_connection_t* c = display.connection();
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (!xtest || !xtest->present)
        die("the X server has no XTEST extension");
    fill_element_store();
    set_table_origin();

    Child child = start_child(argv);
    xcb_window_t main = wait_for_main_window(display, child);
    display.pump(child, now_ms() + 1000, [] { return false; });
    Memory at_start = read_memory(child.pid);

    // Where cells lie on the screen: the client area's corner, and its height
    // less a status bar of some 25 pixels; the cells of rows 1 and 2 are hit
    // whatever the bar's exact height.
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, main), nullptr);
    auto* origin
        = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, main, display.root(), 0, 0), nullptr);
    if (!geometry || !origin)
        die("cannot read the main window's geometry");
    int width = geometry->width, area_height = geometry->height - 25;
    Point corner {origin->dst_x, origin->dst_y};
    std::free(geometry);
    std::free(origin);
    auto cell = [&](int z) {
        PortionPoint centre = cell_centre(z);
        return Point {corner.x + static_cast<int>(centre.x * static_cast<float>(width)),
            corner.y + static_cast<int>(centre.y * static_cast<float>(area_height))};
    };
    // Hydrogen and helium, then lithium and beryllium: pairs of cells in the
    // top rows, which no sheet covers.
    const Point cells[4] = {cell(1), cell(2), cell(3), cell(4)};

    int missed_moves = 0, missed_sheets = 0;
    auto move = [&](int i) {
        display.reset_damage(main);
        fake(c, XCB_MOTION_NOTIFY, 0, display.root(), cells[i % 2]);
        xcb_flush(c);
        // The new name in the status bar is the viewer's answer.
        if (!display.pump(child, now_ms() + 2000, [&] { return display.tracked(main)->damage_events > 0; }))
            ++missed_moves;
    };
    auto open_sheet = [&](int i) {
        std::size_t before = display.maps_seen();
        fake(c, XCB_MOTION_NOTIFY, 0, display.root(), cells[2 + i % 2]);
        fake(c, XCB_BUTTON_PRESS, 1, XCB_NONE);
        fake(c, XCB_BUTTON_RELEASE, 1, XCB_NONE);
        xcb_flush(c);
        // Done when a new window of the viewer has mapped and been drawn.
        bool ok = display.pump(child, now_ms() + 3000, [&] {
            std::optional<xcb_window_t> sheet = display.mapped_since(child.pid, before);
            return sheet && display.tracked(*sheet)->first_damage_ms >= 0;
        });
        if (!ok)
            ++missed_sheets;
    };
    auto settle = [&] { display.pump(child, now_ms() + 1000, [] { return false; }); };
    // A sheet opens over the bottom of the main window, status bar included,
    // and the window manager keeps it in front; a click on the gap in row 1
    // brings the main window back up without opening anything.
    PortionPoint gap_centre = cell_centre(1);
    const Point gap {corner.x + static_cast<int>((gap_centre.x + 0.4f) * static_cast<float>(width)), cells[0].y};
    auto raise_main = [&] {
        fake(c, XCB_MOTION_NOTIFY, 0, display.root(), gap);
        fake(c, XCB_BUTTON_PRESS, 1, XCB_NONE);
        fake(c, XCB_BUTTON_RELEASE, 1, XCB_NONE);
        xcb_flush(c);
        display.pump(child, now_ms() + 200, [] { return false; });
    };

    // A warm-up that is not counted: the first sheet loads its font and the
    // first names fill the glyph caches.
    const int warm_sheets = 10, warm_moves = 1000;
    for (int i = 0; i < warm_sheets; ++i)
        open_sheet(i);
    raise_main();
    for (int i = 0; i < warm_moves; ++i)
        move(i);
    settle();
    Memory warmed = read_memory(child.pid);

    double t0 = now_ms();
    for (int i = 0; i < sheets; ++i)
        open_sheet(i);
    double sheets_ms = now_ms() - t0;
    raise_main();
    settle();
    Memory after_sheets = read_memory(child.pid);

    t0 = now_ms();
    for (int i = 0; i < moves; ++i)
        move(i);
    double moves_ms = now_ms() - t0;
    settle();
    Memory after_moves = read_memory(child.pid);

    std::printf("ok=1 sheets=%d moves=%d missed_sheets=%d missed_moves=%d sheets_ms=%.0f moves_ms=%.0f",
        sheets,
        moves,
        missed_sheets,
        missed_moves,
        sheets_ms,
        moves_ms);
    print_memory("start_", at_start);
    print_memory("warm_", warmed);
    print_memory("sheets_", after_sheets);
    print_memory("end_", after_moves);
    std::printf("\n");
    child.stop();
    return missed_sheets + missed_moves > 0 ? 1 : 0;
}

void usage()
{
    std::fprintf(stderr,
        "usage: xprobe launch [--settle MS] [--nowatch] -- PROGRAM ARGS...\n"
        "       xprobe grow [--sheets N] [--moves N] -- TABULA\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        usage();
    std::string mode = argv[1];
    double settle_ms = 1000;
    bool watch = true;
    int sheets = 1000, moves = 100000;
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        std::string option = argv[i];
        if (option == "--nowatch")
            watch = false;
        else if (option == "--settle" && i + 1 < argc)
            settle_ms = std::atof(argv[++i]);
        else if (option == "--sheets" && i + 1 < argc)
            sheets = std::atoi(argv[++i]);
        else if (option == "--moves" && i + 1 < argc)
            moves = std::atoi(argv[++i]);
        else
            usage();
    }
    if (i + 1 >= argc)
        usage();
    char** program = argv + i + 1;
    std::signal(SIGPIPE, SIG_IGN);
    if (mode == "launch")
        return launch(settle_ms, watch, program);
    if (mode == "grow")
        return grow(sheets, moves, program);
    usage();
}
