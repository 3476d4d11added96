#!/usr/bin/env bash
# The real viewer under Xvfb with openbox: the pointer moved over a cell with
# xdotool, a click opens exactly one sheet with an empty title, a second
# click replaces it. With a third argument, saves a screenshot there.
set -u
tabula=$1
cell_pixel=$2
grab_screen=$3
screenshot=${4:-}
source "$(dirname "$0")/x_session.sh"
start_x_session 1024x768

start_viewer "$tabula"
sheets() {
  visible_windows_of "$pid" | grep -v -x "$main" || true
}

click_at() {
  # shellcheck disable=SC2046
  xdotool mousemove --sync $1 $2
  xdotool mousemove_relative --sync 1 0 mousemove_relative --sync -- -1 0
  xdotool click 1
}

click_cell() {
  # shellcheck disable=SC2046
  click_at $(cell_screen_pixel "$1")
}

click_cell 1 # hydrogen
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "a click on hydrogen opened no sheet"
first=$(sheets)
[ "$(echo "$first" | wc -l)" -eq 1 ] || fail "more than one sheet: $first"

# The sheet's title bar is empty: no name filled in by the toolkit.
title_is_empty() {
  local prop value
  for prop in WM_NAME _NET_WM_NAME; do
    value=$(xprop -id "$1" "$prop")
    case "$value" in
      *'= ""'|*'= '|*"not found"*) ;;
      *) fail "$2 title $prop is not empty: $value" ;;
    esac
  done
}
title_is_empty "$first" sheet
# Both windows carry the program's icon.
for w in "$main" "$first"; do
  xprop -id "$w" _NET_WM_ICON | grep -q "not found" && fail "window $w has no icon"
done

# The two windows stand one under the other: the sheet's frame starts at
# 0.46 of the screen, where the main window's frame has ended, so the status
# bar stays in sight.
sheet_at_its_place() {
  read -r sx sy sw sh <<<"$(outer_rect_of "$first")"
  [ "$sx $sy" = "204 353" ]
}
wait_for 5 placed_at "$main" "204 7 614 345" || fail "the main window stands at $(outer_rect_of "$main")"
wait_for 5 sheet_at_its_place || fail "the sheet's frame stands at $(outer_rect_of "$first"), not at 204 353"
read -r mx my mw mh <<<"$(outer_rect_of "$main")"
[ $((my + mh)) -le "$sy" ] || fail "the main window ends at y $((my + mh)), below the sheet's top $sy"

# The quit question: an empty caption, transient for the main window, and
# not kept above every other program.
ask_to_close "$main" "$pid"
question=$(visible_windows_of "$pid" | grep -v -x -e "$main" -e "$first" | head -n1)
[ -n "$question" ] || fail "no question window"
title_is_empty "$question" question
transient=$(xprop -id "$question" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ "$((transient))" -eq "$((main))" ] || fail "the question is transient for $transient, not the main window $main"
xprop -id "$question" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && fail "the question is kept above other programs"
xdotool key Escape
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "the question stayed open"

click_cell 2 # helium
wait_for 5 sh -c "! xwininfo -id $first >/dev/null 2>&1 || [ \"\$(xwininfo -id $first | sed -n 's/^ *Map State: *//p')\" != IsViewable ]" \
  || fail "the first sheet stayed open"
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "the second click left $(sheets | wc -l) sheets"
second=$(sheets)
[ "$second" != "$first" ] || fail "the sheet was not replaced"

# A click in the gap of row 1 opens nothing and leaves the sheet.
# shellcheck disable=SC2046
click_at $(area_screen_pixel 0.5 0.13)
events_handled
[ "$(sheets)" = "$second" ] || fail "a click on the gap changed the sheets"

if [ -n "$screenshot" ]; then
  click_cell 26 # iron, for the picture
  wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]"
  # shellcheck disable=SC2046
  xdotool mousemove --sync $(cell_screen_pixel 26)
  events_handled
  # The picture is taken once two grabs in a row agree: nothing is still being drawn.
  "$grab_screen" "$E2E_TMP/a.png" 190 0 644 768 || fail "no screenshot"
  until "$grab_screen" "$E2E_TMP/b.png" 190 0 644 768 && cmp -s "$E2E_TMP/a.png" "$E2E_TMP/b.png"; do
    mv "$E2E_TMP/b.png" "$E2E_TMP/a.png"
  done
  cp "$E2E_TMP/a.png" "$screenshot"
fi

kill -0 "$pid" || fail "the viewer ended"
kill "$pid"
echo "PASS"
