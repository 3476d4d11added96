#!/usr/bin/env bash
# The coloured views in the real viewer under Xvfb with openbox: a right
# click opens the menu; Ctrl+4 colours gadolinium's cell otherwise than
# carbon's; Ctrl+0 brings back the window as it was at start, pixel for
# pixel; typing "gd" then Return opens gadolinium's sheet.
set -u
tabula=$1
cell_pixel=$2
grab_screen=$3
source "$(dirname "$0")/x_session.sh"
start_x_session 1024x768
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"

start_viewer "$tabula"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
# The pointer off the window, so that no hover name comes into the pictures.
xdotool mousemove --sync 5 760

# The drawing area, above the status bar.
read -r ax ay aw ah <<<"$(geometry_of "$main" "Absolute upper-left X") $(geometry_of "$main" "Absolute upper-left Y") $(geometry_of "$main" "Width") $(geometry_of "$main" "Height")"
area_picture() { "$grab_screen" "$1" "$ax" "$ay" "$aw" $((ah - 40)); }
area_picture "$E2E_TMP/start.png" || fail "no picture"

# A right click opens the menu; Escape closes it.
before=$(visible_windows_of "$pid" | wc -l)
read -r x y <<<"$(area_screen_pixel 0.5 0.13)"
xdotool mousemove --sync "$x" "$y" click 3
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -gt $before ]" || fail "a right click opened no menu"
xdotool key Escape
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq $before ]" || fail "the menu stayed open"
xdotool mousemove --sync 5 760

pixel_of_cell() {
  local px py
  read -r px py <<<"$(cell_inside_pixel "$1")"
  "$grab_screen" --pixel "$px" "$py"
}
[ "$(pixel_of_cell 64)" = "$(pixel_of_cell 6)" ] || fail "the plain table's cells differ in colour"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key ctrl+4
deadline=$((SECONDS + 5))
until [ "$(pixel_of_cell 64)" != "$(pixel_of_cell 6)" ]; do
  [ $SECONDS -ge $deadline ] && fail "Ctrl+4 did not colour gadolinium's cell otherwise than carbon's"
done

xdotool key ctrl+0
same_as_start() { area_picture "$E2E_TMP/now.png" && cmp -s "$E2E_TMP/start.png" "$E2E_TMP/now.png"; }
deadline=$((SECONDS + 5))
until same_as_start; do
  [ $SECONDS -ge $deadline ] && fail "after Ctrl+0 the window differs from the one at start"
done

# Typing finds gadolinium; Return opens its sheet, whose text Ctrl+C copies.
xdotool type --delay 30 gd
xdotool key Return
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "typing gd and Return opened no sheet"
sheet=$(visible_windows_of "$pid" | grep -v -x "$main")
xdotool windowactivate --sync "$sheet" >/dev/null 2>&1
copied() { xdotool key ctrl+c; xclip -selection clipboard -o 2>/dev/null; }
wait_for 5 sh -c "$(declare -f copied); copied | grep -q '=> Gd Gadolinium'" || fail "the sheet is not gadolinium's: $(copied | head -n 3)"

kill "$pid"
echo "PASS"
