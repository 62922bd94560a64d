#!/usr/bin/env bash
# What a screen reader sees of formulas over AT-SPI: the tree, the calendar's
# table, a field's whole text, the announcement after a press and the focus
# on today's cell, checked by atspi_probe.py through libatspi.
#   atspi_test.sh FORMULAS OUT_DIR
set -euo pipefail
formulas=$1 out=$2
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
[ "$status" = 0 ] || { echo "formulas said:" >&2; cat "$out/formulas.log" >&2; }
exit "$status"
