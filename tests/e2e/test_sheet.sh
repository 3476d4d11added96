#!/usr/bin/env bash
# The real viewer under Xvfb with openbox: the pointer moved over a cell with
# xdotool, a click opens exactly one sheet with an empty title, a second
# click replaces it. With a third argument, saves a screenshot there.
set -u
tabula=$1
grab_screen=$2
screenshot=${3:-}
source "$(dirname "$0")/x_session.sh"
start_x_session 1024x768

start_viewer "$tabula"
left=$(geometry_of "$main" "Absolute upper-left X")
top=$(geometry_of "$main" "Absolute upper-left Y")
width=$(geometry_of "$main" "Width")
height=$(geometry_of "$main" "Height")
# The drawing area is the client area less a status bar of some 20 to 30
# pixels; cells in the top rows are hit whatever its exact height.
area_height=$((height - 25))

# Screen pixel of the centre of the cell in grid column $1, row $2.
cell_pixel() {
  echo "$((left + width * ($1 * 5 + 1) / 100)) $((top + area_height * ($2 * 10 + 1) / 100))"
}

sheets() {
  visible_windows_of "$pid" | grep -v -x "$main" || true
}

click_cell() {
  # shellcheck disable=SC2046
  xdotool mousemove --sync $(cell_pixel "$1" "$2")
  xdotool mousemove_relative --sync 1 0 mousemove_relative --sync -- -1 0
  xdotool click 1
}

click_cell 1 1 # hydrogen
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "a click on hydrogen opened no sheet"
first=$(sheets)
[ "$(echo "$first" | wc -l)" -eq 1 ] || fail "more than one sheet: $first"

# The sheet's title bar is empty: no name filled in by the toolkit.
for prop in WM_NAME _NET_WM_NAME; do
  value=$(xprop -id "$first" "$prop")
  case "$value" in
    *'= ""'|*'= '|*"not found"*) ;;
    *) fail "sheet title $prop is not empty: $value" ;;
  esac
done

click_cell 18 1 # helium
wait_for 5 sh -c "! xwininfo -id $first >/dev/null 2>&1 || [ \"\$(xwininfo -id $first | sed -n 's/^ *Map State: *//p')\" != IsViewable ]" \
  || fail "the first sheet stayed open"
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "the second click left $(sheets | wc -l) sheets"
second=$(sheets)
[ "$second" != "$first" ] || fail "the sheet was not replaced"

# A click in the gap of row 1 opens nothing and leaves the sheet.
click_cell 9 1
sleep 0.3
[ "$(sheets)" = "$second" ] || fail "a click on the gap changed the sheets"

if [ -n "$screenshot" ]; then
  click_cell 8 4 # iron, for the picture
  wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]"
  xdotool mousemove --sync "$(cell_pixel 8 4 | cut -d' ' -f1)" "$(cell_pixel 8 4 | cut -d' ' -f2)"
  sleep 0.5
  "$grab_screen" "$screenshot" 190 0 644 768 || fail "no screenshot"
fi

kill -0 "$pid" || fail "the viewer ended"
kill "$pid"
echo "PASS"
