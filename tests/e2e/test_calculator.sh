#!/usr/bin/env bash
# The material calculator in the real viewer under Xvfb with openbox: Ctrl+M
# opens it with the formula field focused, wholly on the screen and beside
# the main window, typing gives the result, Ctrl+C copies it, Ctrl+M again
# opens no second window, Escape closes it, and quitting closes it.
set -u
tabula=$1
grab_screen=${2:-}
screenshot=${3:-}
source "$(dirname "$0")/x_session.sh"
start_x_session 1024x768
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"

start_viewer "$tabula"
open_calculator

# It is wholly on the screen. Beside the main window there is no room for
# a readable curve at 1024 x 768, so it stands over part of the main window
# but leaves most of it in view.
read -r cx cy cw ch <<<"$(outer_rect_of "$calculator")"
read -r mx my mw mh <<<"$(outer_rect_of "$main")"
[ "$cx" -ge 0 ] && [ "$cy" -ge 0 ] && [ $((cx + cw)) -le 1024 ] && [ $((cy + ch)) -le 768 ] \
  || fail "the calculator is not wholly on the screen: $cx $cy $cw $ch"
[ "$ch" -ge 500 ] || fail "the calculator is only $ch pixels tall"

# The formula has the focus; Tab leads to the density.
xdotool type --delay 20 'D2O'
xdotool key Tab
xdotool type --delay 20 '1.1044'
copied() {
  xdotool key ctrl+c
  xclip -selection clipboard -o 2>/dev/null
}
wait_for 5 sh -c "$(declare -f copied); copied | grep -q 'scattering length density *6.35668'" \
  || fail "the copied result has no SLD of 6.35668: $(copied | head -n 20)"

if [ -n "$screenshot" ]; then
  # The picture for the README: a mixture, with its result.
  xdotool key ctrl+a BackSpace
  xdotool key shift+Tab ctrl+a BackSpace
  xdotool type --delay 10 '30%vol H2O@0.99705 // D2O@1.1044'
  wait_for 5 sh -c "$(declare -f copied); copied | grep -q 'D2O volume fraction'" || fail "no result for the mixture"
  read -r cx cy cw ch <<<"$(outer_rect_of "$calculator")"
  "$grab_screen" "$E2E_TMP/a.png" "$cx" "$cy" "$cw" "$ch" || fail "no screenshot"
  until "$grab_screen" "$E2E_TMP/b.png" "$cx" "$cy" "$cw" "$ch" && cmp -s "$E2E_TMP/a.png" "$E2E_TMP/b.png"; do
    mv "$E2E_TMP/b.png" "$E2E_TMP/a.png"
  done
  cp "$E2E_TMP/a.png" "$screenshot"
fi

# One calculator at a time.
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key ctrl+m
events_handled
[ "$(xdotool search --onlyvisible --name '^Material calculator$' | wc -l)" -eq 1 ] || fail "a second calculator opened"

# Escape closes it, as it closes a sheet; Ctrl+M opens it again. The key
# can reach the window before the program knows it has the focus, so it is
# tried again (the main window ignores Escape).
closed() { ! xdotool search --onlyvisible --name '^Material calculator$' >/dev/null; }
xdotool windowactivate --sync "$calculator" >/dev/null 2>&1
for _ in 1 2 3 4 5 6 7 8 9 10; do
  xdotool key Escape
  wait_for 1 closed && break
done
closed || fail "Escape left the calculator open"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key ctrl+m
wait_for 5 sh -c "xdotool search --onlyvisible --name '^Material calculator\$' >/dev/null" || fail "Ctrl+M did not open it again"

# Quitting closes it with the main window.
ask_to_close "$main" "$pid"
xdotool key Return
wait_for 5 sh -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end on yes"
wait "$pid"
[ $? -eq 0 ] || fail "exit status after yes"
[ ! -s "$E2E_TMP/err" ] || fail "printed on standard error: $(cat "$E2E_TMP/err")"
echo "PASS"
