#!/usr/bin/env bash
# Any client of the accessibility bus, with any arguments: every method of
# the window's objects called with out-of-range, negative and extreme
# numbers (atspi_limits_probe.py); the window answers each in time, and
# Alt+C still ends it with status 0.
#   atspi_limits_test.sh FORMULAS OUT_DIR
set -euo pipefail
formulas=$1 out=$2
test_name="AT-SPI limits"
here=$(dirname "$0")
source "$here/../shell/deadlines.sh"
source "$here/../window/a11y_session.sh"
in_a11y_session "$out" "$0" "$@"

trap 'kill "${app:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true' EXIT
start_a11y_desktop "$out"
"$formulas" >"$out/formulas.log" 2>&1 &
app=$!
status=0
within 240 "the calls with hostile arguments" /usr/bin/python3 "$here/atspi_limits_probe.py" "$(basename "$formulas")" ||
  status=$?
if [ "$status" = 0 ]; then
  find_window() { window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1) && [ -n "$window" ]; }
  wait_until 10 "the window of formulas" find_window || status=1
fi
if [ "$status" = 0 ]; then
  within 10 "the window to take the focus" xdotool windowfocus --sync "$window" || true
  xdotool key --clearmodifiers alt+c
  wait_for_exit 20 "formulas to end after Alt+C" "$app" || status=$?
  app=
  [ "$status" = 0 ] || echo "AT-SPI limits: formulas ended with status $status after Alt+C" >&2
fi
[ "$status" = 0 ] || { echo "formulas said:" >&2; tail -n 40 "$out/formulas.log" >&2; }
exit "$status"
