#!/usr/bin/env bash
# The real viewer under a real X server and window manager: the window maps
# with its title and place, closing asks first, and yes ends the program.
set -u
tabula=$1
source "$(dirname "$0")/x_session.sh"
start_x_session 1024x768

start_viewer "$tabula"
wid=$main

title=$(xprop -id "$wid" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
[ "$title" = "Periodic table [Q.V. / BRELMONT nov.2000])" ] || fail "title is '$title'"

# The screen fractions give the outer rectangle, frame and title bar
# included: (204, 7), 614 x 345 on this screen.
wait_for 5 placed_at "$wid" "204 7 614 345" || fail "outer rectangle $(outer_rect_of "$wid"), not 204 7 614 345"

# No menu bar: nothing but the window's own title and contents, checked on
# the widget tree by the GUI tests; here only that one window is mapped.
[ "$(visible_windows_of $pid | wc -l)" -eq 1 ] || fail "more than one window at start"

# Escape answers no: the program keeps running with its window.
ask_to_close "$wid" "$pid"
xdotool key Escape
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 1 ]" || fail "the question stayed open"
kill -0 "$pid" 2>/dev/null || fail "the program ended on Escape"
xwininfo -id "$wid" >/dev/null 2>&1 || fail "the main window went away on Escape"

# Yes (the default button) ends the program with status 0.
ask_to_close "$wid" "$pid"
xdotool key Return
wait_for 5 sh -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end on yes"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ ! -s "$E2E_TMP/out" ] || fail "printed on standard output: $(cat "$E2E_TMP/out")"
[ ! -s "$E2E_TMP/err" ] || fail "printed on standard error: $(cat "$E2E_TMP/err")"
echo "PASS"
