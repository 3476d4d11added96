#!/usr/bin/env bash
# The material calculator on a screen of the given size under Xvfb with
# openbox: after a 300-character token in its formula (a lower-case
# sequence pasted while Input is Formula), the window is still wholly on the
# screen and Save picture, Copy curve and Copy as command are in it, where a
# screen reader finds them through AT-SPI, and the curve's plot is some 250
# pixels tall.
#   test_calculator_fits.sh TABULA WIDTHxHEIGHT
set -u
tabula=$1
size=$2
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

start_viewer "$tabula"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key ctrl+m
wait_for 5 sh -c "xdotool search --onlyvisible --name '^Material calculator\$' >/dev/null" || fail "Ctrl+M opened no calculator"
calculator=$(xdotool search --onlyvisible --name '^Material calculator$' | head -n1)
wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $calculator ]" || fail "the calculator did not get the focus"
read -r _ _ width_before _ <<<"$(outer_rect_of "$calculator")"
xdotool type --delay 2 "$(printf 'k%.0s' $(seq 300))"
events_handled
read -r cx cy cw ch <<<"$(outer_rect_of "$calculator")"
[ "$cw" -le "$width_before" ] || fail "the calculator widened from $width_before to $cw"
"$python" "$(dirname "$0")/calculator_fits_probe.py" "${size%x*}" "${size#*x}" x11 240 || fail "the calculator does not fit $size"
kill -0 "$pid" 2>/dev/null || fail "the viewer died"
echo "PASS"
