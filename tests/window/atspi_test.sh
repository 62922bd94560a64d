#!/usr/bin/env bash
# What a screen reader sees of formulas over AT-SPI: the tree, the calendar's
# table, a field's whole text, the announcement after a press and the focus
# on today's cell, checked by atspi_probe.py through libatspi; then, at a
# device pixel ratio of 1.5, where the parts are said to be against where
# they are drawn (atspi_extents.py, with pixel_probe's screenshot).
#   atspi_test.sh FORMULAS PIXEL_PROBE OUT_DIR
set -euo pipefail
formulas=$1 probe=$2 out=$3
test_name="AT-SPI"
here=$(dirname "$0")
source "$here/../shell/deadlines.sh"
source "$here/a11y_session.sh"
in_a11y_session "$out" "$0" "$@"

trap 'kill "${app:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true' EXIT
start_a11y_desktop "$out"
"$formulas" >"$out/formulas.log" 2>&1 &
app=$!
status=0
within 90 "the AT-SPI checks" /usr/bin/python3 "$here/atspi_probe.py" "$(basename "$formulas")" || status=$?
[ "$status" = 0 ] || {
  echo "formulas said:" >&2; cat "$out/formulas.log" >&2
  echo "openbox said:" >&2; tail -n 40 "$out/openbox.log" >&2
  exit "$status"
}
kill "$app"
wait "$app" 2>/dev/null || true

QT_SCALE_FACTOR=1.5 "$formulas" >"$out/formulas-1.5x.log" 2>&1 &
app=$!
within 60 "the AT-SPI extents at scale 1.5" /usr/bin/python3 "$here/atspi_extents.py" "$(basename "$formulas")" "$app" \
  "$probe" "$out/screenshot-1.5x.png" || status=$?
[ "$status" = 0 ] || { echo "formulas said:" >&2; cat "$out/formulas-1.5x.log" >&2; }
exit "$status"
