#!/usr/bin/env bash
# The program in a real X window: Xvfb, xdotool for the keyboard and mouse,
# xclip to read the answer back, pixel_probe for a screenshot and pixels.
#   real_window_test.sh FORMULAS PIXEL_PROBE OUT_DIR
set -euo pipefail
formulas=$1 probe=$2 out=$3
mkdir -p "$out"
export XDG_RUNTIME_DIR=$out/runtime
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

fail() { echo "real window: $*" >&2; exit 1; }

# A display of our own; Xvfb writes its number once it is ready.
exec 3> >(cat >"$out/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; kill "${app:-}" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$out/display")

"$formulas" >"$out/formulas.log" 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name 'Формулы сокращённого умножения' | head -n1)
[ -n "$window" ] || fail "no window"
xdotool windowfocus --sync "$window"

# Client size and place: designed at (238, 108), 377 x 282.
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" = 377 ] && [ "$HEIGHT" = 282 ] || fail "client size ${WIDTH}x$HEIGHT, expected 377x282"

click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }
answer() {  # the answer field's text, through the clipboard
  click 300 269
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard
}

click 60 26 && xdotool type --delay 20 '3'    # A
click 300 26 && xdotool type --delay 20 '2'   # B
click 184 236                                  # Button7, "Разность кубов"
got=$(answer)
[ "$got" = 19 ] || fail "Button7 with A=3, B=2 shows '$got', expected 19"
click 184 44                                   # Button1, "Квадрат суммы"
got=$(answer)
[ "$got" = 25 ] || fail "Button1 shows '$got', expected 25"
echo "answers read back: 19, 25"

# Pixels: the window colour, yellow fields, the sentence in front of the answer.
mapfile -t pixels < <("$probe" "$out/screenshot.png" "$((X + 100)),$((Y + 100))" "$((X + 60)),$((Y + 26))" \
  "$((X + 300)),$((Y + 26))" | awk '{print $2 "," $3 "," $4}')
[ "${pixels[0]}" = 212,208,200 ] || fail "window colour ${pixels[0]}"
[ "${pixels[1]}" = 255,255,0 ] && [ "${pixels[2]}" = 255,255,0 ] || fail "fields ${pixels[1]} ${pixels[2]}"
points=()
for x in $(seq 20 4 150); do
  for y in 272 275 278; do
    points+=("$((X + x)),$((Y + y))")
  done
done
ink=$("$probe" "$out/screenshot.png" "${points[@]}" | awk '$2 + $3 + $4 < 300' | wc -l)
[ "$ink" -gt 5 ] || fail "no sentence painted at (20, 270)"
echo "pixels: window colour, yellow fields and the sentence as designed"

# Alt+C closes, and the program ends with exit code 0.
xdotool key --clearmodifiers alt+c
status=0
wait "$app" || status=$?
app=
[ "$status" = 0 ] || fail "exit code $status after Alt+C"
echo "Alt+C closed the window; exit code 0"
