#!/usr/bin/env bash
# Orca itself with formulas: a user's key presses, and what Orca's debug log
# says it spoke after each: the whole window by Tab, a press, the answer
# field, the calendar and the keys that would move its selection, a failed
# press and its error box, and the steps of a calculation. Each step's
# utterances are compared whole, in order, so that a text said twice, or
# one said in between, fails. No sound is needed: Orca logs each utterance
# before it hands it to a speech server, and here it has none (the server
# is not started on demand; see a11y_session.sh). Every step waits, with a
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
# The utterances, in order, without times and voices; Orca's echo of a key
# (its name and a space) is left out.
# Orca's own "Screen reader on." is left out of them too: its log shows it
# only once its start is done, which may be after the window's first words.
all_spoken() {
  tr -d '\r' <"$log" 2>/dev/null | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\? *{.*}$/\1/p"
}
spoken() { all_spoken | grep -v -e ' $' -e '^Screen reader on\.$' || true; }
started() { all_spoken | grep -qxF "Screen reader on."; }
mark() { spoken | wc -l; }
spoken_since() { spoken | tail -n "+$(($1 + 1))"; }
keys() { xdotool key --delay 250 "$@"; }
typed() { xdotool type --delay 150 "$@"; }

# step WHAT EXPECTED COMMAND...: runs COMMAND (keys), then waits until what
# Orca said since is EXPECTED (lines, in order), and a while longer for
# anything more, which would fail the step too.
step() {
  local what=$1 expected=$2 before
  shift 2
  before=$(mark)
  "$@"
  heard_it() { [ "$(spoken_since "$before")" = "$expected" ]; }
  wait_until 30 "Orca to say, $what: $expected" heard_it ||
    fail "$what: it said '$(spoken_since "$before")', expected '$expected'"
  sleep 1  # a second reading, or a move of the focus, would come by now
  heard_it || fail "$what: it said '$(spoken_since "$before")', expected '$expected'"
  printf '== %s\n%s\n' "$what" "$expected" >>"$out/spoken"
}
lines() { printf '%s\n' "$@"; }
rm -f "$out/spoken"

script --quiet --flush --return --command "/usr/bin/python3 '$here/orca_alone.py' --user-prefs '$out/orca-prefs' --debug-file /dev/tty" "$log" \
  </dev/null >/dev/null 2>&1 &
orca_pid=$!
# Its start, Python and GTK, is slow on a loaded machine.
wait_until 120 "Orca to start" started || fail "it never said 'Screen reader on.'"

# Today's week in the calendar, Monday first, from date(1): the days of
# this month in it, as its cells are read.
today=$(date +%Y-%m-%d)
month=$(LC_ALL=C date -d "$today" +'%B %Y')
day=$(date -d "$today" +%-d)
week=()
monday=$(date -d "$today -$(($(date -d "$today" +%u) - 1)) days" +%Y-%m-%d)
for i in 0 1 2 3 4 5 6; do
  cell=$(date -d "$monday +$i days" +%Y-%m)
  [ "$cell" = "$(date -d "$today" +%Y-%m)" ] && week+=("$(date -d "$monday +$i days" +%-d).")
done
selected_day="notification $day, сегодня, выделен."

# Each formula button is described by its identity, as a school writes it.
declare -A identity=(
  ["Квадрат суммы"]="(A + B)² = A² + 2AB + B²"
  ["Квадрат разности"]="(A − B)² = A² − 2AB + B²"
  ["Куб суммы"]="(A + B)³ = A³ + 3A²B + 3AB² + B³"
  ["Куб разности"]="(A − B)³ = A³ − 3A²B + 3AB² − B³"
  ["Разность квадратов"]="A² − B² = (A − B)(A + B)"
  ["Сумма кубов"]="A³ + B³ = (A + B)(A² − AB + B²)"
  ["Разность кубов"]="A³ − B³ = (A − B)(A² + AB + B²)"
)
# button NAME: what Orca says as a button takes the focus (Orca ends a
# sentence with a full stop, but not one that ends in a bracket).
button() {
  local description=${identity[$1]:-}
  case "$description" in
    "") lines "$1 push button." ;;
    *")") lines "$1 push button." "$description" ;;
    *) lines "$1 push button." "$description." ;;
  esac
}

start_formulas() { "$formulas" >"$out/formulas.log" 2>&1 & app=$!; }
step "the window opens, the focus in field A" \
  "$(lines "Формулы сокращённого умножения frame." "Значение A text." "Первое число, A.")" start_formulas

# The whole window by Tab, from field A round to it again.
step "3 typed into A" "" typed 3
step "Tab to B" "$(lines "Значение B text." "Второе число, B.")" keys Tab
step "2 typed into B" "" typed 2
step "Tab to Button1" "$(button "Квадрат суммы")" keys Tab
step "Tab to the answer field" "$(lines "Ответ text." "              ОТВЕТ" "selected.")" keys Tab
for name in "Квадрат разности" "Куб суммы" "Куб разности" "Разность квадратов" "Сумма кубов" "Разность кубов" \
            Close; do
  step "Tab to $name" "$(button "$name")" keys Tab
done
step "Tab to the calendar" \
  "$(lines "Календарь, $month." "table with 6 rows 7 columns" "${week[@]}" "$selected_day")" keys Tab
step "Tab round to field A" "$(lines "Значение A text." "3 selected." "Первое число, A.")" keys Tab

# In the calendar, the keys that would move the selection: today again.
step "Shift+Tab back to the calendar" \
  "$(lines "Календарь, $month." "table with 6 rows 7 columns" "${week[@]}" "$selected_day")" keys shift+Tab
for key in Right Up Home Page_Down; do
  step "$key in the calendar" "$selected_day" keys "$key"
done

# A press: the sentence and the answer, once, and the focus stays.
step "Shift+Tab to Close" "$(button Close)" keys shift+Tab
step "Shift+Tab to Разность кубов" "$(button "Разность кубов")" keys shift+Tab
step "Space on Разность кубов" "notification Разность кубов равна 19." keys space

# The answer field: named by the sentence, then the answer, every character.
for name in "Сумма кубов" "Разность квадратов" "Куб разности" "Куб суммы" "Квадрат разности"; do
  step "Shift+Tab to $name" "$(button "$name")" keys shift+Tab
done
step "Shift+Tab to the answer field" "$(lines "Разность кубов равна text." "19 selected.")" keys shift+Tab

# A failed press: the error box opens with OK focused, its message read once.
step "Shift+Tab to Button1" "$(button "Квадрат суммы")" keys shift+Tab
step "Shift+Tab to B" "$(lines "Значение B text." "2 selected." "Второе число, B.")" keys shift+Tab
step "Shift+Tab to A" "$(lines "Значение A text." "3 selected." "Первое число, A.")" keys shift+Tab
step "x typed over A's 3" "Selection deleted." typed x
step "Tab to B" "$(lines "Значение B text." "2 selected." "Второе число, B.")" keys Tab
step "Tab to Button1" "$(button "Квадрат суммы")" keys Tab
# The typed text stands between directional isolates (U+2068, U+2069).
step "Space on Button1: the error box" \
  "$(lines "formulas dialog $(printf "'\342\201\250x\342\201\251'") is not a valid floating point value." \
    "OK push button.")" keys space
step "Space on OK: back on Button1" \
  "$(lines "Формулы сокращённого умножения frame." "$(button "Квадрат суммы")")" keys space

# F1: the learner's view of the last press, the failed one, read line by
# line; then the one before it, chosen in the list of calculations.
# says_after MARK TEXT: Orca ends a line with a full stop or not, by how it
# came to read it.
said_after() { spoken_since "$1" | grep -qxF -e "$2" -e "$2."; }
says_after() { wait_until 30 "Orca to say '$2'" said_after "$1" "$2" || fail "it never said '$2'"; }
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
printf '== the learner'"'"'s view, on F1\n%s\n' "$(spoken_since "$before")" >>"$out/spoken"
keys Escape
cat "$out/spoken"
