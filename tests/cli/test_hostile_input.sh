#!/usr/bin/env bash
# The built programs where their surroundings are hostile: a library of the
# same name in the working directory, standard input closed or a directory,
# standard output a full disk, a line that never ends, an interrupted batch.
#   test_hostile_input.sh TABULA_SHEET TABULA
set -u
sheet=$1
viewer=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# Exactly one line on standard error, and the status wanted.
expect_one_line() {
  local what=$1 want=$2 status=$3
  [ "$status" -eq "$want" ] || fail "$what: status $status, not $want: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: standard error is not one line: $(cat "$work/err")"
}

# The loader must not look in the working directory: a junk libm there would
# stand in for the system's (and a crafted one would run).
mkdir "$work/junk"
printf 'not a library\n' >"$work/junk/libm.so.6"
cp "$work/junk/libm.so.6" "$work/junk/libc.so.6"
(cd "$work/junk" && "$sheet" Fe >"$work/out" 2>"$work/err")
status=$?
[ "$status" -eq 0 ] && grep -q "=> Fe Fer" "$work/out" || fail "tabula-sheet in a folder with a junk libm: status $status: $(cat "$work/err")"
(cd "$work/junk" && env -u DISPLAY -u WAYLAND_DISPLAY "$viewer" --version >"$work/out" 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "tabula in a folder with a junk libm: status $status: $(cat "$work/err")"

# A read error is not the end of the input.
"$sheet" --material - <&- >"$work/out" 2>"$work/err"
expect_one_line "standard input closed" 2 $?
grep -q "standard input" "$work/err" || fail "closed input: the message does not name standard input: $(cat "$work/err")"
"$sheet" --material - <"$work" >"$work/out" 2>"$work/err"
expect_one_line "standard input a directory" 2 $?
grep -q "standard input" "$work/err" || fail "a directory as input: the message does not name it: $(cat "$work/err")"

# A full disk: every way of printing says so once and exits 1.
for args in "--help" "--version" "Fe" "--material --help" "--material SiO2@2.2" "--table"; do
  # shellcheck disable=SC2086
  "$sheet" $args >/dev/full 2>"$work/err" </dev/null
  expect_one_line "$args to a full disk" 1 $?
done
# The viewer's --help and --version too, and with standard output closed.
for args in "--help" "--version"; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$viewer" $args >/dev/full 2>"$work/err" </dev/null
  expect_one_line "tabula $args to a full disk" 1 $?
  grep -q "^tabula: cannot write to standard output: No space left on device$" "$work/err" \
    || fail "tabula $args to a full disk: $(cat "$work/err")"
  env -u DISPLAY -u WAYLAND_DISPLAY "$viewer" $args >&- 2>"$work/err" </dev/null
  expect_one_line "tabula $args with standard output closed" 1 $?
done
# An endless batch stops at the first failed write instead of reading on.
# (The time limit only turns a batch that would read for ever into a failure.)
yes 'SiO2@2.2' | timeout 60 "$sheet" --material - >/dev/full 2>"$work/err"
expect_one_line "an endless batch to a full disk" 1 "${PIPESTATUS[1]}"

# A line without an end takes no more memory than one line may have.
limit=""
# AddressSanitizer reserves far more address space than any limit allows.
[ -z "${ASAN_OPTIONS:-}" ] && limit="ulimit -v 100000;"
bash -c "$limit"' head -c 300M /dev/zero | "$0" --material - >"$1/out" 2>"$1/err"; exit "${PIPESTATUS[1]}"' "$sheet" "$work"
expect_one_line "an endless line" 2 $?
grep -q "^line 1: the line is longer than" "$work/err" || fail "an endless line: $(cat "$work/err")"
[ "$(wc -l <"$work/out")" -eq 2 ] || fail "an endless line: the header and the line's error row are not all that is printed"
# ... and the lines after a long one are still read, counted as they come.
{
  head -c 100000 /dev/zero | tr '\0' 'H'
  printf '\nSiO2@2.2\n'
} | "$sheet" --material - >"$work/out" 2>"$work/err"
expect_one_line "a long line and a good one" 2 $?
grep -q "^line 1:" "$work/err" || fail "a long line is not line 1: $(cat "$work/err")"
[ "$(grep -c "^2$(printf '\t')SiO2@2.2" "$work/out")" -eq 1 ] || fail "the line after a long one gave no row"

# Interrupted, a batch written to a file ends on a whole row.
# (A background job of a script ignores SIGINT unless told otherwise.)
yes 'CuSO4·5H2O 2.286' | env --default-signal=INT "$sheet" --material - >"$work/rows" 2>"$work/err" &
batch=$!
# Waits for the first rows to reach the file.
for _ in $(seq 400); do
  [ -s "$work/rows" ] && break
  sleep 0.05
done
kill -INT "$batch"
wait "$batch"
status=$?
[ "$status" -eq 130 ] || fail "an interrupted batch: status $status"
[ -s "$work/rows" ] || fail "the interrupted batch wrote nothing"
[ "$(tail -c 1 "$work/rows" | od -An -c | tr -d ' ')" = '\n' ] || fail "the interrupted batch's last row is cut"
awk -F'\t' 'NR > 1 && NF != 13 { bad = 1 } END { exit bad }' "$work/rows" || fail "a row of the interrupted batch is not whole"

# Interrupted while it waits for input that has not come, a batch ends at
# once: the signal must break the read off rather than restart it. The
# writer stays silent and alive, so a batch that ends only when it does was
# not interrupted but reached the end of its input.
mkfifo "$work/quiet"
sleep 30 >"$work/quiet" &
writer=$!
env --default-signal=INT "$sheet" --material - <"$work/quiet" >"$work/rows" 2>"$work/err" &
batch=$!
# Waits until the batch is blocked in its read of the pipe.
for _ in $(seq 400); do
  wchan=$(cat "/proc/$batch/wchan" 2>/dev/null)
  read -r call _ <"/proc/$batch/syscall" 2>/dev/null
  [[ "$wchan" == *pipe* || "${call:-}" == 0 ]] && break
  sleep 0.05
done
kill -INT "$batch"
wait "$batch"
status=$?
kill -0 "$writer" 2>/dev/null || fail "a batch blocked on its input did not end when interrupted, only at the end of its input"
kill "$writer" 2>/dev/null
wait "$writer" 2>/dev/null
[ "$status" -eq 130 ] || fail "a batch interrupted in its read: status $status"

# A SIGINT the caller ignores stays ignored: `(trap '' INT; exec tabula-sheet ...)`
# in the background must outlive a Ctrl+C.
mkfifo "$work/lines"
env --ignore-signal=INT "$sheet" --material - <"$work/lines" >"$work/rows" 2>"$work/err" &
batch=$!
exec 3>"$work/lines"
echo 'SiO2 2.2' >&3
# Waits until the batch has set its handlers (it catches SIGTERM then), so
# that the SIGINT comes after they are set.
caught() { printf '%d' "0x$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$batch/status" 2>/dev/null || echo 0)"; }
for _ in $(seq 400); do
  [ $(($(caught) & (1 << 14))) -ne 0 ] && break
  sleep 0.05
done
kill -INT "$batch"
echo 'H2O 1' >&3
exec 3>&-
wait "$batch"
status=$?
[ "$status" -eq 0 ] || fail "a batch that ignores SIGINT: status $status after a SIGINT"
[ "$(wc -l <"$work/rows")" -eq 3 ] || fail "a batch that ignores SIGINT: $(cat "$work/rows")"

[ "$failures" -eq 0 ] || exit 1
echo "hostile input: all passed"
