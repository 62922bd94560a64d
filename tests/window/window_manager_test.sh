#!/usr/bin/env bash
# The error box under a window manager that offers to minimise every dialog
# whatever its hints say (openbox, by design), and minimises the box's
# window along with it: the box cannot be maximised, and minimising it
# brings both back at once. Every wait has a deadline.
#   window_manager_test.sh FORMULAS OUT_DIR
set -euo pipefail
formulas=$1 out=$2
test_name="window manager"
source "$(dirname "$0")/../shell/deadlines.sh"
mkdir -p "$out"
export XDG_RUNTIME_DIR=$out/runtime LC_ALL=C.UTF-8
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

fail() { echo "window manager: $*" >&2; exit 1; }
trap 'kill "${app:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true' EXIT

start_xvfb "$out"
start_openbox "$out"

find_window() { main=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1) && [ -n "$main" ]; }
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
# frame_place WINDOW: where the window manager's frame around it stands,
# "X,Y" on the screen: the window's top-most ancestor below the root.
frame_place() {
  local window=$1 parent
  for _ in 1 2 3 4 5 6; do
    parent=$(within 5 "the window's parent" xwininfo -children -id "$window" | awk '/Parent window id:/ { print $4 }')
    [ -n "$parent" ] && [ "$parent" != "$root" ] || break
    window=$parent
  done
  within 5 "the frame's place" xwininfo -id "$window" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    END { print x "," y }'
}

# The frame opens at the designed 238,108 screen pixels at every scale, also
# at 1.5, where no device-independent pixel is 238 screen pixels.
for scale in 1.5 2 1; do
  QT_SCALE_FACTOR=$scale "$formulas" >"$out/formulas-$scale.log" 2>&1 &
  app=$!
  wait_until 30 "the window of formulas at scale $scale to map" find_window
  # The window manager has framed it once its frame extents are set.
  framed() { xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [0-9]'; }
  wait_until 10 "openbox to frame the window at scale $scale" framed
  place=$(frame_place "$main")
  [ "$scale" = 1 ] || { kill "$app"; wait "$app" 2>/dev/null || true; }
  [ "$place" = 238,108 ] || fail "at scale $scale the frame opens at $place, expected 238,108"
done
echo "the frame opens at 238,108 at scales 1.5, 2 and 1"
within 10 "the window to take the focus" xdotool windowfocus --sync "$main"

# An invalid A, and the box.
xdotool type --delay 50 x
xdotool key --delay 100 Tab Tab space
find_box() {
  box=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$main" | head -n1) && [ -n "$box" ]
}
wait_until 10 "the error box" find_box
actions=$(within 5 "the box's allowed actions" xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
grep -q MAXIMIZE <<<"$actions" && fail "the error box can be maximised: $actions"

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
both_viewable() { viewable "$main" && viewable "$box"; }
xdotool windowminimize "$box"
# openbox unmaps both; they come back.
wait_until 10 "the box and its window to be shown again after minimising" both_viewable ||
  fail "after minimising: main $(xprop -id "$main" _NET_WM_STATE), box $(xprop -id "$box" _NET_WM_STATE)"
sleep 0.5  # a second minimise, or a late one, would show by now
both_viewable || fail "the box or its window went away again"
within 10 "the box to take the focus" xdotool windowfocus --sync "$box"
xdotool key Return
box_gone() { ! viewable "$box"; }
wait_until 10 "the error box to close on Enter" box_gone
viewable "$main" || fail "the main window went with the box"
echo "window manager: the box is not maximisable, and comes back with its window when minimised"
