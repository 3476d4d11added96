#!/usr/bin/env bash
# What a screen reader finds in the real viewer under Xvfb with openbox,
# through AT-SPI on a private session bus. When the viewer starts, the
# accessibility bus runs but assistive technology is switched off, as on a
# desktop where the screen reader is started later; the probe, started next,
# is that screen reader and switches it on (see atspi_probe.py).
set -u
tabula=$1
cell_pixel=$2
tabula_sheet=$3
source "$(dirname "$0")/x_session.sh"

# Debian's own Python, where python3-pyatspi is installed.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing (scripts/install-deps installs it)"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is missing (scripts/install-deps installs it)"

start_x_session 1024x768
# The accessibility bus keeps its switches in the user's settings: this one's
# are the test's own, and nothing of the user's is read or changed.
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CACHE_HOME="$E2E_TMP/cache" XDG_DATA_HOME="$E2E_TMP/data"
mkdir -p "$HOME"
start_session_bus
unset NO_AT_BRIDGE QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY

a11y_bus() { dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus "$@"; }
a11y_bus org.a11y.Bus.GetAddress >/dev/null || fail "the accessibility bus did not start"
for switch in IsEnabled ScreenReaderEnabled; do
  a11y_bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:$switch variant:boolean:false
  [[ "$(a11y_bus org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:$switch)" == *false* ]] \
    || fail "assistive technology could not be switched off ($switch)"
done

# Switched on only once the viewer has looked: it asked whether assistive
# technology is on, or asked for the accessibility bus to join it.
dbus-monitor --session "type='method_call',destination='org.a11y.Bus'" >"$E2E_TMP/monitor" 2>&1 &
E2E_PIDS+=($!)
# It is watching once the bus has handed it its name.
wait_for 10 grep -q "member=NameLost" "$E2E_TMP/monitor" || fail "dbus-monitor did not start: $(cat "$E2E_TMP/monitor")"
start_viewer "$tabula"
wait_for 20 grep -qE 'string "IsEnabled"|member=GetAddress' "$E2E_TMP/monitor" \
  || fail "the viewer never looked for assistive technology"
a11y_bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true
a11y_bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true

"$tabula_sheet" Fe >"$E2E_TMP/fe.txt" || fail "tabula-sheet Fe failed"
read -r fe_x fe_y < <(cell_screen_pixel 26)
"$python" "$(dirname "$0")/atspi_probe.py" "$main" "$fe_x" "$fe_y" "$E2E_TMP/fe.txt" || fail "the screen reader's view is wrong"
kill -0 "$pid" 2>/dev/null || fail "the viewer died"
[ -s "$E2E_TMP/err" ] && fail "the viewer wrote to stderr: $(head -c 2000 "$E2E_TMP/err")"
exit 0
