#!/usr/bin/env bash
# The real viewer from the keyboard under Xvfb with openbox: a stray Space
# right after start opens nothing; arrow, arrow shows a focus frame on
# helium, seen in the screen's pixels, the Menu key and Shift+F10 open the
# context menu there, and Space opens its sheet; Ctrl+W
# closes the sheet, and Ctrl+Q asks the quit question.
set -u
tabula=$1
cell_pixel=$2
grab_screen=$3
source "$(dirname "$0")/x_session.sh"
start_x_session 1024x768

start_viewer "$tabula"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key space
events_handled
[ "$(visible_windows_of "$pid" | wc -l)" -eq 1 ] || fail "Space right after start opened a sheet"

# Pixels of the focus frame's blue (RGB 0, 100, 210) around helium's cell.
frame_pixels() {
  local x y
  read -r x y <<<"$(cell_screen_pixel 2)"
  "$grab_screen" --count 0064D2 $((x - 30)) $((y - 30)) 60 60
}
[ "$(frame_pixels)" -eq 0 ] || fail "a focus frame shows before any key"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key Right Right
deadline=$((SECONDS + 5))
until [ "$(frame_pixels)" -gt 20 ]; do
  [ $SECONDS -ge $deadline ] && fail "no focus frame on helium after two arrows"
done
if [ -n "${TABULA_SCREENSHOT:-}" ]; then
  "$grab_screen" "$TABULA_SCREENSHOT" 190 0 644 400 || fail "no screenshot"
fi

# The Menu key and Shift+F10 open the context menu at the framed cell: its
# corner at the middle of helium's cell, away from the pointer.
menu_corner() {
  local w
  for w in $(visible_windows_of "$pid"); do
    [ "$w" != "$main" ] && xwininfo -id "$w" | grep -q "Override Redirect State: yes" \
      && echo "$(geometry_of "$w" "Absolute upper-left X") $(geometry_of "$w" "Absolute upper-left Y")" && return 0
  done
  return 1
}
menu_closed() { ! menu_corner >/dev/null; }
read -r hx hy <<<"$(cell_screen_pixel 2)"
for keys in Menu shift+F10; do
  xdotool key "$keys"
  wait_for 5 menu_corner || fail "$keys opened no menu"
  read -r mx my <<<"$(menu_corner)"
  [ $((mx - hx)) -ge -3 ] && [ $((mx - hx)) -le 3 ] && [ $((my - hy)) -ge -3 ] && [ $((my - hy)) -le 3 ] \
    || fail "$keys opened the menu at $mx,$my, not at helium's cell ($hx,$hy)"
  xdotool key Escape
  wait_for 5 menu_closed || fail "Escape left the menu open"
done

xdotool key space
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "Space opened no sheet"
sheet=$(visible_windows_of "$pid" | grep -v -x "$main")

xdotool windowactivate --sync "$sheet" >/dev/null 2>&1
xdotool key ctrl+w
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 1 ]" || fail "Ctrl+W left the sheet open"

xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key ctrl+q
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "Ctrl+Q did not ask"
xdotool key Return
wait_for 5 sh -c "! kill -0 $pid 2>/dev/null" || fail "yes did not end the viewer"
wait "$pid"
[ $? -eq 0 ] || fail "exit status after yes"
echo "PASS"
