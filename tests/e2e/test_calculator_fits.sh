#!/usr/bin/env bash
# The material calculator on a screen of the given size under Xvfb with
# openbox: after a 300-character token in its formula (a lower-case
# sequence pasted while Input is Formula), the window is still wholly on the
# screen and Save picture, Copy curve and Copy as command are in it, where a
# screen reader finds them through AT-SPI; and with a formula, the curve's
# plot, its frame as drawn on the screen, is at least LEAST_PLOT pixels tall.
# With SCALE, the program runs at that scale factor.
#   test_calculator_fits.sh TABULA GRAB_SCREEN WIDTHxHEIGHT LEAST_PLOT [SCALE]
set -u
tabula=$1
grab_screen=$2
size=$3
least_plot=$4
scale=${5:-}
source "$(dirname "$0")/x_session.sh"

python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing (scripts/install-deps installs it)"

start_x_session "$size"
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CACHE_HOME="$E2E_TMP/cache" XDG_DATA_HOME="$E2E_TMP/data"
mkdir -p "$HOME"
start_session_bus
unset NO_AT_BRIDGE QT_ACCESSIBILITY
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The scale is the program's alone: grab_screen reads the screen's pixels.
if [ -n "$scale" ]; then
  QT_SCALE_FACTOR=$scale start_viewer "$tabula"
else
  start_viewer "$tabula"
fi
open_calculator
read -r _ _ width_before _ <<<"$(outer_rect_of "$calculator")"
xdotool type --delay 2 "$(printf 'k%.0s' $(seq 300))"
events_handled
read -r cx cy cw ch <<<"$(outer_rect_of "$calculator")"
[ "$cw" -le "$width_before" ] || fail "the calculator widened from $width_before to $cw"
probe=$("$python" "$(dirname "$0")/calculator_fits_probe.py" "${size%x*}" "${size#*x}" x11 "$scale") \
  || fail "the calculator does not fit $size"
echo "$probe"

# The plot's frame is the tallest black line in the curve.
read -r px py pw ph <<<"$(sed -n 's/.*curve (\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p' <<<"$probe")"
[ -n "$ph" ] || fail "the probe gave no curve: $probe"
xdotool windowactivate --sync "$calculator" >/dev/null 2>&1
wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $calculator ]" || fail "the calculator did not get the focus back"
xdotool key ctrl+a
xdotool type --delay 5 'D2O'
"$python" "$(dirname "$0")/calculator_fits_probe.py" --formula D2O || fail "the formula never read D2O"
plot_height() { "$grab_screen" --tallest 000000 "$px" "$py" "$pw" "$ph"; }
tall_enough() { [ "$(plot_height)" -ge "$least_plot" ]; }
wait_for 5 tall_enough || fail "the plot is $(plot_height) pixels tall, not $least_plot, in the curve at $px $py $pw $ph"
echo "plot $(plot_height) pixels tall"
kill -0 "$pid" 2>/dev/null || fail "the viewer died"
echo "PASS"
