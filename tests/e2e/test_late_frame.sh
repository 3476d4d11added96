#!/usr/bin/env bash
# The real viewer mapped before it knows its frame: here the window manager
# starts only after the window is up (as when one answers too late). Once
# the manager frames it, the window stands so that its frame, title bar
# included, fills the rectangle the screen fractions give, as when the frame
# was known from the start.
set -u
tabula=$1
source "$(dirname "$0")/x_session.sh"
start_x_session 1024x768 --no-window-manager
framed_in_place() {
  local extents
  extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$extents" ] && [ "$extents" != 0,0,0,0 ] && [ "$(outer_rect_of "$main")" = "204 7 614 345" ]
}

# A window manager that starts after the window has been mapped.
"$tabula" >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
pid=$!
E2E_PIDS+=($pid)
wait_for --process $pid "$E2E_TMP/err" 10 sh -c "xdotool search --onlyvisible --name 'Periodic table' >/dev/null" \
  || fail "the main window did not map"
main=$(xdotool search --onlyvisible --name 'Periodic table' | head -n1)
# Without a frame the window itself fills the rectangle.
[ "$(outer_rect_of "$main")" = "204 7 614 345" ] || fail "unframed, the window stands at $(outer_rect_of "$main")"
start_window_manager
wait_for 5 framed_in_place || fail "framed later, the window stands at $(outer_rect_of "$main"), not 204 7 614 345"
kill "$pid"
wait "$pid" 2>/dev/null
[ ! -s "$E2E_TMP/err" ] || fail "printed on standard error: $(cat "$E2E_TMP/err")"
echo "PASS"
