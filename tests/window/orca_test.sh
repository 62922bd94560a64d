#!/usr/bin/env bash
# Orca itself with formulas: a user's key presses, and what Orca's debug log
# says it spoke: for a press, the answer field, the calendar, a failed press
# and the learner's view of a calculation. No sound is needed: Orca logs each utterance before it
# hands it to a speech server, and here it has none (the server is not
# started on demand; see a11y_session.sh). Every step waits, with a
# deadline, for what Orca says; the spoken lines are kept in OUT_DIR/spoken.
# Orca writes its log to a file in blocks, so it writes it to its terminal
# instead, a pseudo-terminal of script(1)'s, line by line as it speaks.
#   orca_test.sh FORMULAS OUT_DIR
set -euo pipefail
formulas=$1 out=$2
test_name="Orca"
here=$(dirname "$0")
source "$here/../shell/deadlines.sh"
source "$here/a11y_session.sh"
in_a11y_session "$out" "$0" "$@"

# This test's own Orca (script, and Orca under it) is ended and waited for
# before the test ends. It is started by orca_alone.py, so that another
# suite's Orca running at the same time does not keep it from starting.
stop_orca() {
  [ -n "${orca_pid:-}" ] || return 0
  local pids
  pids="$orca_pid $(pgrep -f -- "--user-prefs $out/orca-prefs" | xargs || true)"
  kill $pids 2>/dev/null || true
  orca_gone() {
    local pid
    for pid in $pids; do kill -0 "$pid" 2>/dev/null && return 1; done
    return 0
  }
  wait_until 15 "Orca to end" orca_gone || kill -9 $pids 2>/dev/null || true
}
trap 'stop_orca; kill "${app:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true' EXIT
fail() {
  echo "Orca: $*" >&2
  echo "--- what Orca spoke:" >&2
  spoken >&2
  echo "--- the end of its log:" >&2
  tr -d '\r' <"$log" 2>/dev/null | cut -c1-200 | tail -n 25 >&2
  exit 1
}
start_a11y_desktop "$out"

log=$out/orca-debug.out
# The utterances, in order, without times and voices.
spoken() { tr -d '\r' <"$log" 2>/dev/null | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\? *{.*}$/\1/p"; }
said() { spoken | grep -qxF -- "$1"; }
# says TEXT [SECONDS]: waits for an utterance to be exactly TEXT.
says() { wait_until "${2:-30}" "Orca to say '$1'" said "$1" || fail "it never said '$1'"; }
# says_after MARK TEXT: the same, among the utterances after MARK; Orca ends
# a line with a full stop or not, by how it came to read it.
said_after() { spoken_since "$1" | grep -qxF -e "$2" -e "$2."; }
says_after() { wait_until 30 "Orca to say '$2'" said_after "$1" "$2" || fail "it never said '$2'"; }
# The number of utterances so far, and those after a mark.
mark() { spoken | wc -l; }
spoken_since() { spoken | tail -n "+$(($1 + 1))"; }
keys() { xdotool key --delay 250 "$@"; }

script --quiet --flush --return --command "/usr/bin/python3 '$here/orca_alone.py' --user-prefs '$out/orca-prefs' --debug-file /dev/tty" "$log" \
  </dev/null >/dev/null 2>&1 &
orca_pid=$!
# Its start, Python and GTK, is slow on a loaded machine.
says "Screen reader on." 120
"$formulas" >"$out/formulas.log" 2>&1 &
app=$!
says "Формулы сокращённого умножения frame." 60
says "Значение A text."

# A press: the sentence and the answer, once, and the focus stays.
xdotool type --delay 100 3
keys Tab
says "Значение B text."
xdotool type --delay 100 2
keys Tab Tab Tab Tab Tab Tab Tab Tab
says "Разность кубов push button."
before=$(mark)
keys space
says "notification Разность кубов равна 19."
sleep 1  # a second announcement, or a move of the focus, would come by now
press=$(spoken_since "$before")
[ "$(grep -c 'равна 19' <<<"$press")" = 1 ] || fail "after the press it said: $press"
grep -q 'push button' <<<"$press" && fail "the focus moved after the press: $press"

# The answer field: the sentence, then the answer, every character of it.
before=$(mark)
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
says "Разность кубов равна text."
answer=$(spoken_since "$before")
grep -qxF "19 selected." <<<"$answer" || fail "on the answer field it said: $answer"

# The calendar: its name with the month, a table, the week of today.
month=$(LC_ALL=C date +'%B %Y')
before=$(mark)
keys Tab Tab Tab Tab Tab Tab Tab Tab
says "Календарь, $month."
says "table with 6 rows 7 columns"
sleep 0.5
calendar=$(spoken_since "$before")
grep -qxF "$(date +%-d)." <<<"$calendar" || fail "on the calendar it said: $calendar"

# A failed press: the error box is read.
before=$(mark)
keys Tab
says "Значение A text."
xdotool type --delay 100 x
keys Tab Tab space
# The typed text stands between directional isolates (U+2068, U+2069).
says "$(printf "'\342\201\250x\342\201\251' is not a valid floating point value.")"
failure=$(spoken_since "$before")
keys Return
says "Квадрат суммы push button."

# F1: the learner's view of the last press, the failed one, read line by
# line; then the one before it, chosen in the list of calculations.
before=$(mark)
keys F1
says_after "$before" "Решение read only text."
says_after "$before" "Квадрат суммы:  (A + B)² = A² + 2AB + B²"
keys Down
says_after "$before" "'x' is not a valid floating point value."
chosen=$(mark)
keys shift+Tab Down
says_after "$chosen" "Разность кубов: A = 3, B = 2 → 19"
keys Tab Down
says_after "$chosen" "A = 3;  B = 2"
keys Down Down
says_after "$chosen" "A² + AB + B² = 3² + 3 · 2 + 2² = 9 + 6 + 4 = 19"
steps=$(spoken_since "$before")
keys Escape

{
  echo "== the press"; echo "$press"
  echo "== the answer field"; echo "$answer"
  echo "== the calendar"; echo "$calendar"
  echo "== the failed press"; echo "$failure"
  echo "== the learner's view, on F1"; echo "$steps"
} >"$out/spoken"
cat "$out/spoken"
