#!/usr/bin/env bash
# window_maps.sh PROJECT [COMMAND...]: COMMAND (./run.sh unless given),
# run in PROJECT on an Xvfb display of its own; passes when the window maps
# and Alt+C then ends the program with status 0. Part of the fresh-machine
# run, inside its chroot.
set -euo pipefail
project=$1
shift
[ $# -gt 0 ] || set -- ./run.sh
test_name=$1
source "$project/tests/shell/deadlines.sh"
out=$(mktemp -d)
export XDG_RUNTIME_DIR=$out/runtime
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
trap 'kill "${app:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$out"' EXIT
start_xvfb "$out"

start=$SECONDS
(cd "$project" && exec "$@") >"$out/run.log" 2>&1 &
app=$!
find_window() { window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1) && [ -n "$window" ]; }
wait_until 300 "the window of $1 to map" find_window || { cat "$out/run.log"; exit 1; }
echo "$1: window $window mapped after $((SECONDS - start)) s: $(xdotool getwindowname "$window")"
within 10 "the window to take the focus" xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+c
status=0
wait_for_exit 20 "the program to end after Alt+C" "$app" || status=$?
app=
[ "$status" -eq 0 ] || { cat "$out/run.log"; echo "$1: exit status $status after Alt+C" >&2; exit 1; }
echo "$1: Alt+C closed the window, exit status 0"
