#!/usr/bin/env bash
# formulas-cli's bash completion in a real interactive bash, Tab typed under
# tmux, with bash-completion loaded as a Debian user's bash loads it: the
# line as readline leaves it after each Tab, or the candidates it lists.
#   completion_test.sh COMPLETION_FILE FORMULAS_CLI_DIR WORK_DIR
set -euo pipefail
test_name=completion
source "$(dirname "$0")/../shell/deadlines.sh"
completion=$1 cli_dir=$2 work=$3
fail() { echo "completion: $*" >&2; exit 1; }
command -v tmux >/dev/null || fail "tmux is missing (Debian: tmux)"
[ -r /usr/share/bash-completion/bash_completion ] || fail "bash-completion is missing (Debian: bash-completion)"

# A home, a socket and files of this run's own.
rm -rf "$work"
mkdir -p "$work/home" "$work/files"
home=$work/home socket=$work/tmux.socket
touch "$work/files/lines.txt" "$work/files/list.tsv"
cat >"$home/.bashrc" <<RC
source /usr/share/bash-completion/bash_completion
source '$completion'
PATH='$cli_dir':\$PATH
PS1='READY\$ '
bind 'set bell-style none'
bind 'set show-all-if-ambiguous on'
bind 'set completion-query-items 0'
cd '$work/files'
RC

tmux_() { tmux -S "$socket" "$@"; }
cleanup() {
  local status=$?
  [ "$status" -eq 0 ] || { echo "completion: the screen at the end:" >&2; screen | grep -v '^$' >&2 || true; }
  tmux_ kill-server 2>/dev/null || true
}
trap cleanup EXIT
env -i HOME="$home" TERM=xterm PATH=/usr/bin:/bin LANG=C.UTF-8 \
  tmux -S "$socket" -f /dev/null new-session -d -x 200 -y 50 "bash --noprofile --rcfile '$home/.bashrc' -i"
screen() { tmux_ capture-pane -p -J; }
last_prompt_line() { screen | grep 'READY\$' | tail -n 1; }
shows() { screen | grep -qF -- "$1"; }
wait_until 20 "bash's prompt" shows 'READY$'

# type TEXT: types TEXT and Tab at a fresh prompt.
type_tab() {
  tmux_ send-keys C-c
  tmux_ clear-history
  tmux_ send-keys C-l
  clear_checks=0
  wait_until 10 "a cleared prompt" prompt_cleared
  tmux_ send-keys -l "$1"
  tmux_ send-keys Tab
}
prompt_is_empty() { [ "$(last_prompt_line)" = 'READY$ ' ]; }
# Ctrl+C that comes while bash is still finishing the last Tab's completion
# (a loaded machine) interrupts only that completion, and the line stays:
# the keys go again, once a second, until the prompt is empty.
prompt_cleared() {
  prompt_is_empty && return 0
  clear_checks=$((clear_checks + 1))
  if [ $((clear_checks % 10)) -eq 0 ]; then
    tmux_ send-keys C-c
    tmux_ send-keys C-l
  fi
  return 1
}
line_is() { [ "$(last_prompt_line)" = "READY\$ $1" ]; }

# expect_line TYPED LINE: Tab makes the line LINE.
expect_line() {
  type_tab "$1"
  wait_until 10 "'$1' + Tab to read '$2'" line_is "$2"
}
# expect_listed TYPED WORD...: Tab lists every WORD as a candidate.
expect_listed() {
  local typed=$1 word
  shift
  type_tab "$typed"
  for word in "$@"; do
    wait_until 10 "'$typed' + Tab to list $word" shows "$word"
  done
}

expect_line 'formulas-cli --st' 'formulas-cli --steps'
expect_listed 'formulas-cli --st' '--steps=json'
expect_line 'formulas-cli --steps=j' 'formulas-cli --steps=json '
expect_line 'formulas-cli --steps=json cube-of-d' 'formulas-cli --steps=json cube-of-difference '
expect_line 'formulas-cli --separator=, sum' 'formulas-cli --separator=, sum-of-cubes '
expect_listed 'formulas-cli --separator=, ' 'square-of-difference' 'difference-of-squares'
expect_line 'formulas-cli --separator , difference-of-s' 'formulas-cli --separator , difference-of-squares '
expect_line 'formulas-cli 7 3 2 --sen' 'formulas-cli 7 3 2 --sentence '
expect_line 'formulas-cli --pre' 'formulas-cli --precise '
expect_line 'formulas-cli --batch li' 'formulas-cli --batch li'
expect_listed 'formulas-cli --batch l' 'lines.txt' 'list.tsv'
expect_line 'formulas-cli --batch lin' 'formulas-cli --batch lines.txt '
expect_line 'formulas-cli 1 cu' 'formulas-cli 1 cu'
echo "completion: every Tab as expected"
