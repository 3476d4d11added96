#!/usr/bin/env bash
# The real viewer under a real Wayland compositor: weston with its X11 backend
# in the test's own Xvfb. The viewer runs with WAYLAND_DEBUG=1, and its log of
# requests says what it asked of the compositor: the main window's title and
# app id, blank titles for the sheet and the question, the question's parent,
# each window made and destroyed. weston's scene graph says where the
# compositor put the windows, so that the pointer reaches the cells; the
# viewer's own log says when it has.
set -u
tabula=$1
cell_pixel=$2
source "$(dirname "$0")/x_session.sh"

for tool in weston weston-debug; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs weston)"
done

main_title="Periodic table [Q.V. / BRELMONT nov.2000])"
log=$E2E_TMP/err

# weston's output is smaller than the X screen, so that the pointer can
# leave it and come back.
start_x_session 1100x800 --no-window-manager
export WAYLAND_DISPLAY=tabula-test
weston --no-config --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --width=1024 --height=768 \
  --debug --log="$E2E_TMP/weston.log" >"$E2E_TMP/weston.out" 2>&1 &
E2E_PIDS+=($!)
# The desktop shell is up once its panel is in the scene.
wait_for 10 sh -c 'weston-debug scene-graph 2>/dev/null | grep -q "panel for output"' \
  || fail "weston did not start: $(tail -n 5 "$E2E_TMP/weston.log")"
# Where weston's one output, the compositor's (0, 0) onwards, stands on the X screen.
output=$(xwininfo -root -children | awk '/"Weston Compositor/ { print $1; exit }')
[ -n "$output" ] || fail "weston has no window on the X screen"
ox=$(geometry_of "$output" "Absolute upper-left X")
oy=$(geometry_of "$output" "Absolute upper-left Y")
output_width=$(geometry_of "$output" "Width")
output_height=$(geometry_of "$output" "Height")

# The viewer's top-level windows alive, from its log, the oldest first, one a
# line: "NUMBER TOPLEVEL SURFACE PARENT APP_ID TITLE". NUMBER counts the
# windows made (the protocol reuses the ids of destroyed ones); PARENT is nil
# or a toplevel's id.
toplevels() {
  awk '
    function args(line, request) {
      sub("^.*" request "\\(", "", line)
      sub("\\)$", "", line)
      return line
    }
    function id(text) {
      sub("^[^@]*@", "", text)
      sub("[^0-9].*$", "", text)
      return text
    }
    # The object a request goes to. Not a field by number: the time stamp in
    # front is padded to its width, so the number of fields varies with it.
    function object(   line) {
      line = $0
      sub("^.* -> ", "", line)
      sub("\\(.*$", "", line)
      return line
    }
    function text(line, request) {
      line = args(line, request)
      return substr(line, 2, length(line) - 2)
    }
    / -> xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
      split(args($0, "get_xdg_surface"), a, ", ")
      surface_of[id(a[1])] = id(a[2])
    }
    / -> xdg_surface@[0-9]+\.get_toplevel\(/ {
      n++
      number[id(args($0, "get_toplevel"))] = n
      toplevel[n] = id(args($0, "get_toplevel"))
      surface[n] = surface_of[id(object())]
      parent[n] = "nil"
      app[n] = "-"
      title[n] = ""
      alive[n] = 1
    }
    / -> xdg_toplevel@[0-9]+\.set_title\(/ { title[number[id(object())]] = text($0, "set_title") }
    / -> xdg_toplevel@[0-9]+\.set_app_id\(/ { app[number[id(object())]] = text($0, "set_app_id") }
    / -> xdg_toplevel@[0-9]+\.set_parent\(/ {
      p = args($0, "set_parent")
      parent[number[id(object())]] = p == "nil" ? "nil" : id(p)
    }
    / -> xdg_toplevel@[0-9]+\.destroy\(\)/ { alive[number[id(object())]] = 0 }
    END {
      for (i = 1; i <= n; i++)
        if (alive[i])
          print i, toplevel[i], surface[i], parent[i], app[i], title[i]
    }' "$log"
}

# Field $2 of the toplevel numbered $1 (2 toplevel, 3 surface, 4 parent, 5
# app id, 6 title).
toplevel_field() {
  toplevels | awk -v n="$1" '$1 == n' | cut -d' ' -f"$2"$([ "$2" -eq 6 ] && echo -)
}

# The most windows the viewer had at one time so far.
most_alive() {
  awk '/ -> xdg_surface@[0-9]+\.get_toplevel\(/ { if (++n > most) most = n }
    / -> xdg_toplevel@[0-9]+\.destroy\(\)/ { n-- }
    END { print most + 0 }' "$log"
}

newest_toplevel() {
  toplevels | tail -n1 | cut -d' ' -f1
}

count_toplevels() {
  [ "$(toplevels | wc -l)" -eq "$1" ]
}

# Where the viewer last saw the pointer, from its log: "SURFACE X Y", X and Y
# in the surface's own pixels; "none" after it has left. A surface the viewer
# has destroyed has lost the pointer, whenever the leave comes: its id may be
# a new surface's by then.
pointer_seen() {
  awk '
    /^\[[^]]*\] wl_pointer@[0-9]+\.enter\(/ {
      line = $0; sub("^.*enter\\(", "", line); split(line, a, ", ")
      s = a[2]; sub("^[^@]*@", "", s); surface = s; x = int(a[3]); y = int(a[4])
    }
    /^\[[^]]*\] wl_pointer@[0-9]+\.motion\(/ {
      line = $0; sub("^.*motion\\(", "", line); split(line, a, ", ")
      x = int(a[2]); y = int(a[3])
    }
    /^\[[^]]*\] wl_pointer@[0-9]+\.leave\(/ { surface = "" }
    / -> wl_surface@[0-9]+\.destroy\(\)/ { if (index($0, "wl_surface@" surface ".")) surface = "" }
    END { print surface == "" ? "none" : surface " " x " " y }' "$log"
}

# Whether surface $1 has the keyboard, from the viewer's log, as above.
keyboard_on() {
  [ "$(awk '
    /^\[[^]]*\] wl_keyboard@[0-9]+\.enter\(/ { s = $0; sub("^.*wl_surface@", "", s); sub("[^0-9].*$", "", s); surface = s }
    /^\[[^]]*\] wl_keyboard@[0-9]+\.leave\(/ { surface = "" }
    / -> wl_surface@[0-9]+\.destroy\(\)/ { if (index($0, "wl_surface@" surface ".")) surface = "" }
    END { print surface == "" ? "none" : surface }' "$log")" = "$1" ]
}

# The viewer's windows as weston shows them, the topmost first, one a line:
# "SURFACE LEFT TOP RIGHT BOTTOM CLIENT_LEFT CLIENT_TOP CLIENT_RIGHT CLIENT_BOTTOM"
# in the compositor's pixels: the whole surface, Qt's decoration included,
# then the client area, which Qt marks opaque and its decoration not.
views() {
  weston-debug scene-graph 2>/dev/null | awk -v pid="$pid" '
    function numbers(line) {
      gsub("->", " ", line)
      gsub("[^0-9-]+", " ", line)
      return line
    }
    /^\tView [0-9]+ \(role xdg_toplevel, PID / {
      ours = index($0, "PID " pid ",") > 0
      s = $0; sub("^.*surface ID ", "", s); sub("[^0-9].*$", "", s); surface = s
      next
    }
    ours && /^\t\tposition: \(/ { position = numbers($0); next }
    ours && /^\t\t\[opaque: \(/ { print surface position numbers($0); ours = 0 }
    ours && /^\t\t\[(not|fully) opaque\]/ { print surface position position; ours = 0 }' | tr -s ' '
}

# The line of views for surface $1, empty while weston does not show it.
view_of() {
  views | awk -v s="$1" '$1 == s'
}

view_shown() {
  [ -n "$(view_of "$1")" ]
}

# Points at (X, Y) of the compositor, inside surface $1 whose top-left stands
# at ($4, $5), and waits until the viewer has seen the pointer there. Now and
# then weston's X11 backend leaves its pointer where it started, whatever the
# X pointer does, until the X pointer comes into its window again.
point_at() {
  local surface=$1 x=$2 y=$3 left=$4 top=$5
  xdotool mousemove --sync $((ox + x)) $((oy + y))
  wait_for 5 pointer_arrived "$surface" $((x - left)) $((y - top)) $((ox + x)) $((oy + y)) \
    || fail "the viewer never saw the pointer at $((x - left)) $((y - top)) of surface $surface, but at $(pointer_seen)"
}
pointer_arrived() {
  [ "$(pointer_seen)" = "$1 $2 $3" ] && return 0
  xdotool mousemove --sync $((ox + output_width + 10)) $((oy + output_height + 10)) mousemove --sync "$4" "$5"
  return 1
}

# Where element $1's cell centre lies on the compositor, in the main window's
# client area; the status bar's height is the one Qt gives on this Wayland display.
cell_point() {
  local x y
  read -r x y < <("$cell_pixel" "$1" $((main_client_right - main_client_left)) $((main_client_bottom - main_client_top)))
  echo "$((main_client_left + x)) $((main_client_top + y))"
}

click_cell() {
  local x y
  read -r x y <<<"$(cell_point "$1")"
  point_at "$main_surface" "$x" "$y" "$main_left" "$main_top"
  xdotool click 1
}

# Presses keys $2... once window $1 (a surface) has the keyboard.
keys_to() {
  local surface=$1
  shift
  wait_for 5 keyboard_on "$surface" || fail "surface $surface never got the keyboard"
  xdotool key "$@"
}

alive() {
  kill -0 "$pid" 2>/dev/null
}

# Presses Ctrl+Q in the main window and waits for the quit question, the
# viewer's window made after the one numbered $1: a blank title, the app id,
# and the main window as its parent. Sets question and question_surface.
question_asked() {
  local newest
  newest=$(newest_toplevel)
  [ "$newest" -gt "$1" ] && [ "$(toplevel_field "$newest" 4)" = "$main_toplevel" ]
}
ask_to_quit() {
  keys_to "$main_surface" ctrl+q
  wait_for 5 question_asked "$1" || fail "Ctrl+Q asked no question with the main window as its parent: $(toplevels)"
  question=$(newest_toplevel)
  [ "$(toplevel_field "$question" 6)" = " " ] || fail "the question's title is '$(toplevel_field "$question" 6)', not a blank"
  [ "$(toplevel_field "$question" 5)" = org.tabula.Tabula ] || fail "the question's app id is '$(toplevel_field "$question" 5)'"
  question_surface=$(toplevel_field "$question" 3)
}

ended() {
  ! alive
}

# --- start: the main window's title and app id

WAYLAND_DEBUG=1 "$tabula" >"$E2E_TMP/out" 2>"$log" &
pid=$!
E2E_PIDS+=($pid)
# Without Qt's Wayland platform the viewer would open its window on the X
# screen that weston runs in.
on_x11() {
  xdotool search --name "Periodic table" >/dev/null 2>&1
}
came_up() {
  grep -q ' -> xdg_toplevel@[0-9]*\.set_title' "$log" || on_x11
}
wait_for 10 came_up || fail "the viewer made no window: $(grep -v '^\[' "$log" | head -n 5)"
on_x11 && fail "the viewer came up on X11, not Wayland: Qt's Wayland platform is missing (scripts/install-deps installs qt6-wayland)"
count_toplevels 1 || fail "at start the viewer has these windows: $(toplevels)"
main=$(newest_toplevel)
[ "$(toplevel_field "$main" 6)" = "$main_title" ] || fail "the main window's title is '$(toplevel_field "$main" 6)'"
[ "$(toplevel_field "$main" 5)" = org.tabula.Tabula ] || fail "the main window's app id is '$(toplevel_field "$main" 5)'"
[ "$(toplevel_field "$main" 4)" = nil ] || fail "the main window has a parent"
main_toplevel=$(toplevel_field "$main" 2)
main_surface=$(toplevel_field "$main" 3)
wait_for 5 view_shown "$main_surface" || fail "weston never showed the main window"
read -r _ main_left main_top main_right main_bottom main_client_left main_client_top main_client_right main_client_bottom \
  <<<"$(view_of "$main_surface")"
# weston chose the place; the size is the program's: on this 1024 x 768
# output the screen fractions give 614 x 345, Qt's title bar and borders
# included, as the window manager's frame is on X11.
[ "$((main_right - main_left)) $((main_bottom - main_top))" = "614 345" ] \
  || fail "the main window is $((main_right - main_left)) x $((main_bottom - main_top)), not 614 x 345"

# --- Space right after start opens nothing; Ctrl+Q asks, Escape answers no

keys_to "$main_surface" space
ask_to_quit "$main"
count_toplevels 2 || fail "Space right after start opened a window: $(toplevels)"
keys_to "$question_surface" Escape
wait_for 5 count_toplevels 1 || fail "the question stayed open: $(toplevels)"
alive || fail "the program ended on Escape"
[ "$(newest_toplevel)" = "$main" ] || fail "the main window went away on Escape: $(toplevels)"

# --- a click on hydrogen opens a sheet with a blank title

click_cell 1
wait_for 5 count_toplevels 2 || fail "a click on hydrogen opened no sheet: $(toplevels)"
first=$(newest_toplevel)
[ "$(toplevel_field "$first" 6)" = " " ] || fail "the sheet's title is '$(toplevel_field "$first" 6)', not a blank"
[ "$(toplevel_field "$first" 5)" = org.tabula.Tabula ] || fail "the sheet's app id is '$(toplevel_field "$first" 5)'"
first_surface=$(toplevel_field "$first" 3)
wait_for 5 view_shown "$first_surface" || fail "weston never showed the sheet"
read -r _ sheet_left sheet_top sheet_right sheet_bottom _ <<<"$(view_of "$first_surface")"
[ "$((sheet_right - sheet_left)) $((sheet_bottom - sheet_top))" = "614 384" ] \
  || fail "the sheet is $((sheet_right - sheet_left)) x $((sheet_bottom - sheet_top)), not 614 x 384"

# --- a second click replaces it: one sheet alive, and a new one

# weston puts the sheet where it likes, often over the main window. As a
# user would, the test drags it aside by its title bar, down to the bottom of
# the output, and clicks the first element whose cell it leaves in sight.
# The left part of the title bar Qt draws holds no button.
point_at "$first_surface" $((sheet_left + 40)) $((sheet_top + 15)) "$sheet_left" "$sheet_top"
xdotool mousedown 1
# Qt asks weston to move the window as the button goes down; weston follows
# the pointer from where it is when it takes that request, so the pointer
# waits for it: the request in the log, then a round trip to weston. Should
# weston still see a step of the pointer first, one pixel is all it misses.
move_asked() {
  grep -q " -> xdg_toplevel@$(toplevel_field "$first" 2)\.move(" "$log"
}
wait_for 5 move_asked || fail "pressing the sheet's title bar started no move"
views >/dev/null
xdotool mousemove_relative --sync 0 1
views >/dev/null
xdotool mousemove --sync $((ox + sheet_left + 40)) $((oy + output_height - 1))
moved_down() {
  local top
  read -r _ _ top _ <<<"$(view_of "$first_surface")"
  [ "$top" -gt $((output_height - 40)) ]
}
wait_for 5 moved_down || fail "the sheet was not dragged down: $(view_of "$first_surface")"
xdotool mouseup 1
read -r _ sheet_left sheet_top sheet_right sheet_bottom _ <<<"$(view_of "$first_surface")"
second=
for z in $(seq 2 103); do
  read -r x y <<<"$(cell_point "$z")"
  if [ "$x" -lt "$sheet_left" ] || [ "$x" -ge "$sheet_right" ] || [ "$y" -lt "$sheet_top" ] || [ "$y" -ge "$sheet_bottom" ]; then
    second=$z
    break
  fi
done
[ -n "$second" ] || fail "the sheet still hides every cell of the main window"
click_cell "$second"
sheet_replaced() {
  count_toplevels 2 && [ "$(newest_toplevel)" -gt "$first" ]
}
wait_for 5 sheet_replaced || fail "the second click left these windows: $(toplevels)"
[ "$(most_alive)" -eq 2 ] || fail "two sheets were open at once"
sheet=$(newest_toplevel)
[ "$(toplevel_field "$sheet" 6)" = " " ] || fail "the new sheet's title is '$(toplevel_field "$sheet" 6)', not a blank"
sheet_surface=$(toplevel_field "$sheet" 3)
wait_for 5 view_shown "$sheet_surface" || fail "weston never showed the new sheet"

# Escape in the sheet closes it, and the keyboard goes back to the main window.
keys_to "$sheet_surface" Escape
wait_for 5 count_toplevels 1 || fail "Escape left the sheet open: $(toplevels)"

# --- Ctrl+Q again, and Return answers yes

# Yes is the default button: the program ends with status 0.
ask_to_quit "$sheet"
keys_to "$question_surface" Return
wait_for 5 ended || fail "the program did not end on Return"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"

# Nothing but the protocol log: no warning from Qt or the program.
[ ! -s "$E2E_TMP/out" ] || fail "printed on standard output: $(cat "$E2E_TMP/out")"
if grep -v '^\[ *[0-9.]*\] ' "$log" >"$E2E_TMP/stderr"; then
  fail "printed on standard error: $(cat "$E2E_TMP/stderr")"
fi
echo "PASS"
