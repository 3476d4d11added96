#!/usr/bin/env bash
# The material calculator under weston (its X11 backend in the test's own
# Xvfb) on an output of the given size: after a 300-character token in its
# formula every window of the viewer stands wholly on the output, as weston's
# scene graph places them, and Save picture, Copy curve and Copy as command
# are inside the calculator, where a screen reader finds them through AT-SPI;
# and with a formula, the curve's plot, its frame as the output shows it, is
# at least LEAST_PLOT of the output's pixels tall. With SCALE, weston scales
# the output by it: WIDTHxHEIGHT is then in the output's logical pixels.
#   test_calculator_fits_wayland.sh TABULA GRAB_SCREEN WIDTHxHEIGHT LEAST_PLOT [SCALE]
set -u
tabula=$1
grab_screen=$2
size=$3
least_plot=$4
scale=${5:-1}
width=${size%x*} height=${size#*x}
source "$(dirname "$0")/x_session.sh"

for tool in weston weston-debug; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs weston)"
done
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing (scripts/install-deps installs it)"

start_x_session $((width * scale + 60))x$((height * scale + 60)) --no-window-manager
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CACHE_HOME="$E2E_TMP/cache" XDG_DATA_HOME="$E2E_TMP/data"
mkdir -p "$HOME"
start_session_bus
unset NO_AT_BRIDGE QT_ACCESSIBILITY
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export WAYLAND_DISPLAY=tabula-fits
weston --no-config --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --width="$width" --height="$height" --scale="$scale" \
  --debug --log="$E2E_TMP/weston.log" >"$E2E_TMP/weston.out" 2>&1 &
E2E_PIDS+=($!)
wait_for 10 sh -c 'weston-debug scene-graph 2>/dev/null | grep -q "panel for output"' \
  || fail "weston did not start: $(tail -n 5 "$E2E_TMP/weston.log")"

log=$E2E_TMP/err
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$tabula" >"$E2E_TMP/out" 2>"$log" &
pid=$!
E2E_PIDS+=($pid)

# The viewer's windows as weston shows them, one a line: "LEFT TOP RIGHT
# BOTTOM" of the whole surface, Qt's decoration included, in the output's
# pixels.
views() {
  weston-debug scene-graph 2>/dev/null | awk -v pid="$pid" '
    /^\tView [0-9]+ \(role xdg_toplevel, PID / { ours = index($0, "PID " pid ",") > 0; next }
    ours && /^\t\tposition: \(/ { line = $0; gsub("->", " ", line); gsub("[^0-9-]+", " ", line); print line; ours = 0 }' \
    | tr -s ' ' | sed 's/^ //'
}
count_views() { [ "$(views | wc -l)" -ge "$1" ]; }
wait_for 10 count_views 1 || fail "weston never showed the main window: $(grep -v '^\[' "$log" | head -n 5)"

# Ctrl+M once the main window has the keyboard (weston gives it on mapping).
for _ in 1 2 3 4 5 6 7 8 9 10; do
  xdotool key ctrl+m
  wait_for 1 count_views 2 && break
done
count_views 2 || fail "Ctrl+M opened no calculator"
sleep_until_typed() {
  grep -c 'wl_keyboard@[0-9]*\.key(' "$log" | awk -v n="$1" '{ exit !($1 >= n) }'
}
xdotool type --delay 5 "$(printf 'k%.0s' $(seq 300))"
wait_for 10 sleep_until_typed 600 || fail "the calculator never took the 300 keys"

while read -r left top right bottom; do
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$width" ] && [ "$bottom" -le "$height" ] \
    || fail "a window stands at $left $top $right $bottom, beyond the ${size} output"
done < <(views)
probe=$("$python" "$(dirname "$0")/calculator_fits_probe.py" "$width" "$height" wayland) \
  || fail "the calculator does not fit $size"
echo "$probe"

# The calculator's view is the one as wide as its frame and a decoration's
# border; weston's own window in the Xvfb shows the output at its top-left,
# each logical pixel as SCALE by SCALE of the Xvfb's.
# The plot's frame is the tallest black line in the lower half of the view,
# where the curve is.
frame_width=$(sed -n 's/^calculator ([0-9]*, [0-9]*, \([0-9]*\),.*/\1/p' <<<"$probe")
read -r cl ct cr cb <<<"$(views | awk -v w="$frame_width" '{ d = $3 - $1 - w; if (d >= 0 && d <= 20) { print; exit } }')"
[ -n "$cb" ] || fail "no view as wide as the calculator's frame ($frame_width): $(views | tr '\n' ';')"
xdotool key ctrl+a
xdotool type --delay 5 'D2O'
"$python" "$(dirname "$0")/calculator_fits_probe.py" --formula D2O || fail "the formula never read D2O"
plot_height() {
  "$grab_screen" --tallest 000000 $((cl * scale)) $(((ct + cb) / 2 * scale)) $(((cr - cl) * scale)) $(((cb - ct) / 2 * scale))
}
tall_enough() { [ "$(plot_height)" -ge "$least_plot" ]; }
wait_for 5 tall_enough || fail "the plot is $(plot_height) pixels tall, not $least_plot, in the calculator at $cl $ct $cr $cb"
echo "plot $(plot_height) pixels tall"
kill -0 "$pid" 2>/dev/null || fail "the viewer died"
echo "PASS"
