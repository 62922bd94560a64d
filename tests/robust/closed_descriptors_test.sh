#!/usr/bin/env bash
# Both programs started with standard descriptors closed: they open
# /dev/null on them, so that nothing they open later (the X connection, a
# file) takes a standard number and receives their messages.
#   closed_descriptors_test.sh FORMULAS_CLI FORMULAS OUT_DIR
set -euo pipefail
cli=$1 formulas=$2 out=$3
test_name="closed descriptors"
source "$(dirname "$0")/../shell/deadlines.sh"
mkdir -p "$out"
export LC_ALL=C.UTF-8
fail() { echo "closed descriptors: $*" >&2; exit 1; }

# expect_status STATUS WHAT COMMAND...: COMMAND (with its redirections
# applied by the caller's eval) ends with STATUS.
expect_status() {
  local want=$1 what=$2 status=0
  shift 2
  within 30 "formulas-cli $what" bash -c "$*" || status=$?
  [ "$status" = "$want" ] || fail "$what: exit status $status, expected $want; it said: $(head -c 300 "$out/err")"
}

# Standard output closed: the answer goes nowhere, and nothing fails.
expect_status 0 "with standard output closed" "'$cli' 7 3 2 >&- 2>'$out/err'"
[ ! -s "$out/err" ] || fail "with standard output closed it said: $(head -c 300 "$out/err")"
# Standard input closed: the batch reads an empty input.
expect_status 0 "--batch with standard input closed" "'$cli' --batch <&- >'$out/out' 2>'$out/err'"
[ ! -s "$out/out" ] && [ ! -s "$out/err" ] || fail "--batch with standard input closed wrote something"
# 0 and 1 closed, 2 open: the failure still reaches standard error.
expect_status 1 "with 0 and 1 closed" "'$cli' 1 x 2 <&- >&- 2>'$out/err'"
[ "$(cat "$out/err")" = "formulas-cli: 'x' is not a valid floating point value." ] || fail "standard error held: $(head -c 300 "$out/err")"
# All three closed.
expect_status 0 "with 0, 1 and 2 closed" "'$cli' 7 3 2 <&- >&- 2>&-"
echo "formulas-cli: runs with its standard descriptors closed"

# The window, with all three closed and Qt's logging on: were the X
# connection to become descriptor 2 (whichever of its threads opens a file
# first takes it), Qt's messages would go into it and the window would
# never map. Once it maps, all three are /dev/null.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$out/runtime
rm -rf "$XDG_RUNTIME_DIR"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
trap 'kill "${app:-}" "${xvfb_pid:-}" 2>/dev/null || true' EXIT
start_xvfb "$out"
QT_LOGGING_RULES='*.debug=true' "$formulas" <&- >&- 2>&- &
app=$!
find_window() { window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1) && [ -n "$window" ]; }
wait_until 30 "the window of formulas started with 0, 1 and 2 closed to map" find_window
for descriptor in 0 1 2; do
  target=$(readlink "/proc/$app/fd/$descriptor" || true)
  [ "$target" = /dev/null ] || fail "the window's descriptor $descriptor is '$target', expected /dev/null"
done
within 10 "the window to take the focus" xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+c
status=0
wait_for_exit 20 "formulas to end after Alt+C" "$app" || status=$?
app=
[ "$status" = 0 ] || fail "the window ended with status $status after Alt+C"
echo "formulas: the window mapped with its standard descriptors closed and ended with status 0"
