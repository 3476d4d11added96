# Shared by the end-to-end tests: a private X server with a window manager,
# started by the test itself and stopped when it exits.
#   start_x_session WIDTHxHEIGHT [--no-window-manager]
#                                   sets DISPLAY; openbox manages the windows,
#                                   unless the test wants the bare server
#   start_window_manager            openbox, for a session started without one
#   wait_for [--process PID LOG] <seconds> <command...>
#                                   retries a command until it succeeds; with
#                                   --process, gives up at once when PID has
#                                   ended, printing its LOG
#   cell_screen_pixel Z             where to point to reach element Z's cell
#   start_session_bus               a private D-Bus session bus, which
#                                   starts the services it knows on demand
#   open_calculator                 Ctrl+M from the main window; sets
#                                   calculator once it shows, focused

set -u

E2E_TMP=$(mktemp -d)
E2E_PIDS=()

stop_x_session() {
  # What a process started (the services a bus started on demand) goes first.
  for pid in "${E2E_PIDS[@]}"; do pkill -P "$pid" 2>/dev/null; done
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$E2E_TMP"
}
trap stop_x_session EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Its locals have names of their own: bash's scoping lets the command see
# them, and the tests' functions use pid and log for theirs.
wait_for() {
  local waited_pid="" waited_log=""
  if [ "$1" = --process ]; then
    waited_pid=$2 waited_log=$3
    shift 3
  fi
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ -n "$waited_pid" ] && ! kill -0 "$waited_pid" 2>/dev/null; then
      echo "process $waited_pid ended while waited for; its log:" >&2
      cat "$waited_log" >&2
      return 1
    fi
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

start_x_session() {
  local size=$1 manager=${2:-openbox}
  for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
  done
  # Xvfb picks a free display itself and writes its number to fd 3. Without
  # -noreset it resets whenever its last client leaves: a poll that
  # disconnects while the window manager is still connecting drops it.
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  local xvfb=$!
  E2E_PIDS+=($xvfb)
  wait_for --process $xvfb "$E2E_TMP/xvfb.log" 10 test -s "$E2E_TMP/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  [ "$manager" = --no-window-manager ] && return 0
  start_window_manager
}

# openbox on the session's display, returning once it manages the screen.
start_window_manager() {
  # The window manager's settings and its log are the test's own, never the
  # user's, and never shared by tests that run at the same time.
  mkdir -p "$E2E_TMP/openbox-home"
  HOME="$E2E_TMP/openbox-home" XDG_CONFIG_HOME="$E2E_TMP/openbox-home/.config" \
    XDG_CACHE_HOME="$E2E_TMP/openbox-home/.cache" openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
  local manager_pid=$!
  E2E_PIDS+=($manager_pid)
  wait_for --process $manager_pid "$E2E_TMP/openbox.log" 10 \
    sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"
}

start_session_bus() {
  command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing (scripts/install-deps installs it)"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" 2>"$E2E_TMP/bus.log" &
  local bus=$!
  E2E_PIDS+=($bus)
  wait_for --process $bus "$E2E_TMP/bus.log" 10 test -s "$E2E_TMP/bus" || fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# Starts the viewer $1, its output going to $E2E_TMP/out and err; sets pid,
# and main to the main window's id once the window manager has framed it.
start_viewer() {
  "$1" >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
  pid=$!
  wait_for --process $pid "$E2E_TMP/err" 10 sh -c "xdotool search --onlyvisible --name 'Periodic table' >/dev/null" \
    || fail "the main window did not map"
  main=$(xdotool search --onlyvisible --name 'Periodic table' | head -n1)
  wait_for 5 sh -c "[ \$(xwininfo -id $main | sed -n 's/^ *Relative upper-left Y: *//p') -gt 0 ]" || fail "never reparented"
  # Framed, and moved where its frame is on the screen: a window mapped
  # before its frame was known gets there a moment after being reparented.
  wait_for 5 frame_on_screen "$main" || fail "the main window's frame stands at $(outer_rect_of "$main")"
}

# Ctrl+M from the main window $main; sets calculator to the calculator's
# window once it shows and has the focus.
open_calculator() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1
  xdotool key ctrl+m
  wait_for 5 sh -c "xdotool search --onlyvisible --name '^Material calculator\$' >/dev/null" || fail "Ctrl+M opened no calculator"
  calculator=$(xdotool search --onlyvisible --name '^Material calculator$' | head -n1)
  wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $calculator ]" || fail "the calculator did not get the focus"
}

# Whether window $1 has its frame and the frame's top-left is on the screen.
frame_on_screen() {
  local x y rest
  xprop -id "$1" _NET_FRAME_EXTENTS | grep -q = || return 1
  read -r x y rest <<<"$(outer_rect_of "$1")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ]
}

# Top-level windows of a process that are mapped, one id per line.
visible_windows_of() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
}

# Field of xwininfo's report, e.g. geometry_of "$wid" "Absolute upper-left X".
geometry_of() {
  xwininfo -id "$1" | sed -n "s/^ *$2: *//p"
}

# The outer rectangle of window $1, frame included, as "X Y WIDTH HEIGHT":
# the client's place and size and the frame the window manager reports.
outer_rect_of() {
  local x y w h extents left right top bottom
  x=$(geometry_of "$1" "Absolute upper-left X")
  y=$(geometry_of "$1" "Absolute upper-left Y")
  w=$(geometry_of "$1" "Width")
  h=$(geometry_of "$1" "Height")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Whether window $1's outer rectangle is "$2" ("X Y WIDTH HEIGHT"). A window
# mapped before its frame was known moves there once the frame is told, so
# tests wait for it: wait_for 5 placed_at "$wid" "204 7 614 345".
placed_at() {
  [ "$(outer_rect_of "$1")" = "$2" ]
}

# Closes window $1 of process $2 through the window manager (Alt+F4) and
# waits for the program's question to appear: one window more than before.
# On a loaded machine the key can reach openbox before the window has the
# focus, so it is tried again.
ask_to_close() {
  local wid=$1 pid=$2 attempt before
  before=$(visible_windows_of "$pid" | wc -l)
  for attempt in 1 2 3 4; do
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    wait_for 3 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -gt $before ]" && return 0
  done
  fail "closing did not ask"
}

# Returns once the viewer $pid has handled every event sent to it so far:
# the quit question, asked after them, is on screen; Escape then answers no.
events_handled() {
  local before
  before=$(visible_windows_of "$pid" | wc -l)
  ask_to_close "$main" "$pid"
  xdotool key Escape
  wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq $before ]" || fail "the question stayed open"
}

# Screen pixel of a point of the main window $main, as the program cell_pixel
# ($cell_pixel) works it out from the table's own geometry and the client
# area's size: its arguments but the size, which come from the window.
main_window_pixel() {
  local left top width height x y
  left=$(geometry_of "$main" "Absolute upper-left X")
  top=$(geometry_of "$main" "Absolute upper-left Y")
  width=$(geometry_of "$main" "Width")
  height=$(geometry_of "$main" "Height")
  read -r x y < <("$cell_pixel" "$@" "$width" "$height")
  echo "$((left + x)) $((top + y))"
}

# Where the centre of element $1's cell lies.
cell_screen_pixel() { main_window_pixel "$1"; }

# A pixel clear of the symbol and the lines inside element $1's cell.
cell_inside_pixel() { main_window_pixel --inside "$1"; }

# A point of the drawing area in portion units, $1 across, $2 down.
area_screen_pixel() { main_window_pixel --area "$1" "$2"; }
