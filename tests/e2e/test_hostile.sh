#!/usr/bin/env bash
# The real viewer where it cannot run or is told to stop: without a display it
# says so in one line and exits with status 1; sent SIGTERM while a sheet or
# the quit question is open, it ends at once without crashing.
set -u
tabula=$1
cell_pixel=$2
source "$(dirname "$0")/x_session.sh"

# No display at all, and a display that names no server: one clear line, status 1.
cd "$E2E_TMP"
ulimit -c unlimited 2>/dev/null || true
for display in "" ":97"; do
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tabula" >out 2>err
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$tabula" >out 2>err
  fi
  status=$?
  [ "$status" -eq 1 ] || fail "without a display (DISPLAY='$display') the status is $status: $(cat err)"
  [ "$(wc -l <err)" -eq 1 ] || fail "without a display (DISPLAY='$display') it printed: $(cat err)"
  grep -q "cannot open a display" err || fail "the message does not name the problem: $(cat err)"
  grep -q "DISPLAY" err || fail "the message does not say how to get a display: $(cat err)"
  [ ! -s out ] || fail "printed on standard output: $(cat out)"
done
ls core* >/dev/null 2>&1 && fail "a core was dumped"

# The command line is read before any display is needed: help and version
# print and succeed, anything else is one line and status 2.
for option in --help -h --version -V; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tabula" "$option" >out 2>err
  status=$?
  [ "$status" -eq 0 ] || fail "$option gave status $status: $(cat err)"
  [ -s out ] && [ ! -s err ] || fail "$option printed '$(cat out)' and '$(cat err)'"
done
grep -q "^Usage: tabula" out && fail "--version printed the usage"
for args in "foo" "--bogus" "-platform"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tabula" $args >out 2>err
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' gave status $status"
  [ "$(wc -l <err)" -eq 1 ] && [ ! -s out ] || fail "'$args' printed '$(cat out)' and '$(cat err)'"
done

start_x_session 1024x768

# Ends within two seconds of SIGTERM, by that signal and not by a crash.
terminate_viewer() {
  kill -TERM "$pid"
  wait_for 2 sh -c "! kill -0 $pid 2>/dev/null" || fail "still running two seconds after SIGTERM ($1)"
  wait "$pid"
  status=$?
  case $status in
    0 | 143) ;;
    *) fail "status $status after SIGTERM ($1): $(cat "$E2E_TMP/err")" ;;
  esac
}

# With a sheet open.
start_viewer "$tabula"
# shellcheck disable=SC2046
xdotool mousemove --sync $(cell_screen_pixel 1) click 1
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --pid $pid | wc -l) -eq 2 ]" || fail "no sheet opened"
terminate_viewer "sheet open"

# With the quit question open.
start_viewer "$tabula"
ask_to_close "$main" "$pid"
terminate_viewer "question open"
echo "PASS"
