#!/usr/bin/env bash
# The program in a real X window: Xvfb, xdotool for the keyboard and mouse,
# xclip to read the answer back, xprop for the window's properties,
# pixel_probe for a screenshot and pixels. Every wait has a deadline, and
# nothing depends on the caller's locale: the window is found by its process,
# and texts are compared as bytes.
#   real_window_test.sh FORMULAS PIXEL_PROBE OUT_DIR
set -euo pipefail
formulas=$1 probe=$2 out=$3
test_name="real window"
source "$(dirname "$0")/../shell/deadlines.sh"
mkdir -p "$out"
export XDG_RUNTIME_DIR=$out/runtime
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

fail() { echo "real window: $*" >&2; exit 1; }

trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; kill "${app:-}" 2>/dev/null || true' EXIT

# A display that cannot be reached: one line, exit status 1, no abort.
status=0
DISPLAY=:65432 within 30 "formulas to give up on a missing display" "$formulas" >"$out/nodisplay.out" 2>"$out/nodisplay.err" ||
  status=$?
[ "$status" = 1 ] || fail "with an unreachable display: exit status $status, expected 1"
[ "$(wc -l <"$out/nodisplay.err")" = 1 ] && grep -q '^formulas: ' "$out/nodisplay.err" ||
  fail "with an unreachable display it said: $(head -c 400 "$out/nodisplay.err")"
echo "unreachable display: $(cat "$out/nodisplay.err")"

start_xvfb "$out"

"$formulas" >"$out/formulas.log" 2>&1 &
app=$!
find_window() { window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1) && [ -n "$window" ]; }
wait_until 30 "the window of formulas to map" find_window || { cat "$out/formulas.log" >&2; exit 1; }
within 10 "the window to take the focus" xdotool windowfocus --sync "$window"

# The caption exactly as designed, nothing appended.
caption=$(within 5 "the window's name" xdotool getwindowname "$window")
[ "$caption" = 'Формулы сокращённого умножения' ] || fail "caption '$caption'"
# _NET_WM_NAME itself, as a window manager reads it (xprop prints UTF-8 only
# in a UTF-8 locale, whatever the caller's).
net_name=$(LC_ALL=C.UTF-8 within 5 "the window's _NET_WM_NAME" xprop -id "$window" -notype _NET_WM_NAME)
[ "$net_name" = '_NET_WM_NAME = "Формулы сокращённого умножения"' ] || fail "$net_name"

# Client size and place: designed at (238, 108), 377 x 282 (no window
# manager here, so the frame adds nothing).
eval "$(within 5 "the window's geometry" xdotool getwindowgeometry --shell "$window")"
echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" = 377 ] && [ "$HEIGHT" = 282 ] || fail "client size ${WIDTH}x$HEIGHT, expected 377x282"
[ "$X" = 238 ] && [ "$Y" = 108 ] || fail "window at $X,$Y, expected 238,108"

# The window publishes its icon at 16, 24, 32, 48, 64, 128 and 256 pixels
# (the 32 is the window's own, the rest the launcher's; the launcher's come
# once the window has been painted): each entry is its width, its height,
# then that many opaque-or-not pixels; the 32's pixel 48 is opaque.
icon_sizes() {
  within 5 "the window's icon" xprop -len 1000000 -id "$window" -notype -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON \
    >"$out/icon.txt" || return 1
  sed 's/^_NET_WM_ICON = //' "$out/icon.txt" | tr -d ' ' | tr ',' '\n' | awk '
    BEGIN { need = 0 }
    NF == 0 { next }
    need == 0 && w == "" { w = $1; next }
    need == 0 && h == "" { h = $1; need = w * h; first = NR; if (w == 32 && h == 32) mid = first + 49; next }
    { if (NR == mid) opaque = ($1 >= 4278190080); if (--need == 0) { sizes = sizes w "x" h " "; w = ""; h = "" } }
    END { if (need != 0) print "truncated"; else print sizes (opaque ? "opaque" : "translucent") }'
}
all_icon_sizes() { [ "$(icon_sizes)" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 opaque" ]; }
wait_until 5 "the window's icon at all seven sizes" all_icon_sizes || fail "window icon sizes: $(icon_sizes)"
# What a taskbar shows for it minimised: the title from the program's file name.
title=$(basename "$formulas")
title=${title%%.*}
icon_name=$(within 5 "the window's icon name" xprop -id "$window" -notype _NET_WM_ICON_NAME)
[ "$icon_name" = "_NET_WM_ICON_NAME = \"$title\"" ] || fail "icon name: $icon_name, expected \"$title\""
# The same program under another file name: the icon name follows it, its
# first letter kept and the rest lowered up to the first full stop.
renamed="$out/ALGEBRA.EXE"
rm -f "$renamed"
ln "$formulas" "$renamed" 2>/dev/null || cp "$formulas" "$renamed"
"$renamed" >"$out/renamed.log" 2>&1 &
renamed_app=$!
find_renamed() { renamed_window=$(xdotool search --onlyvisible --pid "$renamed_app" 2>/dev/null | head -n1) && [ -n "$renamed_window" ]; }
wait_until 30 "the window of the renamed program to map" find_renamed || { cat "$out/renamed.log" >&2; exit 1; }
renamed_icon_name=$(within 5 "the renamed window's icon name" xprop -id "$renamed_window" -notype _NET_WM_ICON_NAME)
kill "$renamed_app" 2>/dev/null || true
wait_for_exit 10 "the renamed program to end" "$renamed_app" || true
[ "$renamed_icon_name" = '_NET_WM_ICON_NAME = "Algebra"' ] || fail "run as ALGEBRA.EXE, icon name: $renamed_icon_name"
echo "caption, place, icon and icon name as designed"

# The close button as drawn, glyph and caption, to compare with later.
close_button() {
  local points=() x y
  for x in $(seq 272 2 346); do
    for y in $(seq 177 3 200); do points+=("$((X + x)),$((Y + y))"); done
  done
  within 20 "a screenshot" "$probe" "$out/button.png" "${points[@]}" | awk '{print $2, $3, $4}'
}
close_button >"$out/close-button.txt"

click() {
  within 5 "the pointer to move" xdotool mousemove --sync $((X + $1)) $((Y + $2))
  xdotool click 1
  sleep 0.2
}
answer() {  # the answer field's text, through the clipboard
  click 300 269
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  within 5 "the clipboard" xclip -o -selection clipboard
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

# F1 in the answer field: the learner's view of the last press, written by
# the steps module the window loads on first use (from beside the program,
# or where it is installed), read back whole through the clipboard as plain
# UTF-8. Every value worked out by hand for A = 3, B = 2.
xdotool key --clearmodifiers F1
find_steps() {
  steps_window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$window" | head -n1) &&
    [ -n "$steps_window" ]
}
wait_until 10 "the steps dialog" find_steps
within 10 "the steps dialog to take the focus" xdotool windowfocus --sync "$steps_window"
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.2
view=$(within 5 "the clipboard" xclip -o -selection clipboard)
expected='Квадрат суммы:  (A + B)² = A² + 2AB + B²
A = 3;  B = 2
A² = 3² = 9
2AB = 2 · 3 · 2 = 12
B² = 2² = 4
A² + 2AB + B² = 9 + 12 + 4 = 25
Проверка: (A + B)² = (3 + 2)² = 5² = 25, обе части равны.'
[ "$view" = "$expected" ] || fail "the learner's view on F1 reads:
$view"
# Beside the window, not over it.
eval "$(within 5 "the steps dialog's geometry" xdotool getwindowgeometry --shell "$steps_window" | sed 's/^/STEPS_/')"
(( STEPS_X >= X + WIDTH || STEPS_X + STEPS_WIDTH <= X || STEPS_Y >= Y + HEIGHT || STEPS_Y + STEPS_HEIGHT <= Y )) ||
  fail "the steps dialog, ${STEPS_WIDTH}x$STEPS_HEIGHT at $STEPS_X,$STEPS_Y, covers the window at $X,$Y"
# While it is open, presses follow in it and the focus stays in the window:
# Button2 by the mouse, Right to Button3 and Space on it, as keys on the
# window's button (with the focus pulled into the dialog, they would go there).
within 10 "the window to take the focus" xdotool windowfocus --sync "$window"
click 184 76                                   # Button2, "Квадрат разности": 1
xdotool key --clearmodifiers Right space       # Button3, "Куб суммы": 125
got=$(answer)
[ "$got" = 125 ] || fail "with the steps open, Right and Space after Button2 show '$got', expected 125"
within 10 "the steps dialog to take the focus" xdotool windowfocus --sync "$steps_window"
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.2
first_line=$(within 5 "the clipboard" xclip -o -selection clipboard | head -n1)
[ "$first_line" = 'Куб суммы:  (A + B)³ = A³ + 3A²B + 3AB² + B³' ] ||
  fail "after the presses the steps dialog shows '$first_line'"
xdotool key --clearmodifiers Escape
steps_gone() { ! xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qvx "$window"; }
wait_until 10 "the steps dialog to close on Escape" steps_gone
echo "learner's view on F1: $(printf '%s\n' "$view" | head -n1) ... $(printf '%s\n' "$view" | tail -n1)"
echo "beside the window at $STEPS_X,$STEPS_Y, following presses without the focus"

# An invalid A: the error box, captioned with the title, a title bar with a
# close button only; Enter closes it and the window goes on.
click 60 26 && xdotool key --clearmodifiers ctrl+a && xdotool type --delay 20 'x'
click 184 44
find_box() {
  box=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$window" | head -n1) && [ -n "$box" ]
}
wait_until 10 "the error box" find_box
[ "$(within 5 "the box's name" xdotool getwindowname "$box")" = "$title" ] || fail "error box caption"
# The box belongs to the window: transient for it, and standing over it.
transient=$(within 5 "the box's owner" xprop -id "$box" -notype WM_TRANSIENT_FOR)
[ "$transient" = "WM_TRANSIENT_FOR: window id # $(printf '0x%x' "$window")" ] ||
  fail "the error box is not transient for the window $(printf '0x%x' "$window"): $transient"
# A dialog, and modal, as a window manager reads it.
box_type=$(within 5 "the box's window type" xprop -id "$box" -notype _NET_WM_WINDOW_TYPE)
[[ "$box_type" = "_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_DIALOG"* ]] || fail "the error box's type: $box_type"
box_state=$(within 5 "the box's state" xprop -id "$box" -notype _NET_WM_STATE)
[[ "$box_state" = *_NET_WM_STATE_MODAL* ]] || fail "the error box is not modal: $box_state"
eval "$(within 5 "the window's geometry" xdotool getwindowgeometry --shell "$window")"
eval "$(within 5 "the box's geometry" xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
box_x=$((BOX_X + BOX_WIDTH / 2)) box_y=$((BOX_Y + BOX_HEIGHT / 2))
[ "$box_x" -ge "$X" ] && [ "$box_x" -lt $((X + WIDTH)) ] && [ "$box_y" -ge "$Y" ] && [ "$box_y" -lt $((Y + HEIGHT)) ] ||
  fail "the error box, centred at $box_x,$box_y, does not stand over the window at $X,$Y ${WIDTH}x$HEIGHT"
hints=$(within 5 "the box's frame hints" xprop -id "$box" -notype _MOTIF_WM_HINTS)
[[ "$hints" =~ ^_MOTIF_WM_HINTS\ =\ (0x[0-9a-f]+),\ (0x[0-9a-f]+),\ (0x[0-9a-f]+) ]] || fail "box hints: $hints"
# Motif hints: flags say which fields count (functions 0x1, decorations
# 0x2; a field that does not count allows everything). In a field, bit 0x1
# means "all but the bits set"; functions minimise 0x8, maximise 0x10,
# decorations minimise 0x20, maximise 0x40.
allows() {  # allows FLAG FIELD BITS
  local field=$2
  (( ($1 & (BASH_REMATCH[1])) == 0 )) && return 0
  (( ((field & 1) != 0) != ((field & $3) != 0) ))
}
motif=("${BASH_REMATCH[@]}")
for what in "1 ${motif[2]} 0x8 minimise" "1 ${motif[2]} 0x10 maximise" "2 ${motif[3]} 0x20 minimise" \
            "2 ${motif[3]} 0x40 maximise"; do
  set -- $what
  BASH_REMATCH=("${motif[@]}")
  ! allows "$1" "$2" "$3" || fail "the error box offers to $4: $hints"
done
within 10 "the box to take the focus" xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
box_gone() { ! xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qvx "$window"; }
wait_until 10 "the error box to close on Enter" box_gone
got=$(answer)
[ "$got" = 125 ] || fail "after the error box the answer field shows '$got', expected 125"
echo "error box: captioned '$title', close button only, closed by Enter"

# A paste with line ends, as copied from a terminal: the pasted text up to
# its first line end goes in at the caret, the rest of the field stays.
click 60 26 && xdotool key --clearmodifiers ctrl+a && xdotool type --delay 20 '12'
xdotool key --clearmodifiers Home Right
printf '3\n4\n' | within 5 "the clipboard to take the text" xclip -i -selection clipboard
xdotool key --clearmodifiers ctrl+v
click 184 44                                   # Button1: (132 + 2)^2
got=$(answer)
[ "$got" = 17956 ] || fail "A = 12 with '3\\n4\\n' pasted after its 1, B = 2: Button1 shows '$got', expected 17956"
echo "a paste of '3\\n4\\n' into 1|2 reads 132"

# Pixels: yellow fields, and the sentence in front of the answer, readable
# on the window colour (WCAG contrast of its most distinct pixel >= 4.5).
mapfile -t pixels < <(within 20 "a screenshot" "$probe" "$out/screenshot.png" "$((X + 100)),$((Y + 100))" \
  "$((X + 60)),$((Y + 26))" "$((X + 300)),$((Y + 26))" | awk '{print $2 "," $3 "," $4}')
[ "${pixels[1]}" = 255,255,0 ] && [ "${pixels[2]}" = 255,255,0 ] || fail "fields ${pixels[1]} ${pixels[2]}"
points=()
for x in $(seq 20 1 150); do
  for y in 272 275 278; do
    points+=("$((X + x)),$((Y + y))")
  done
done
contrast=$(within 20 "a screenshot" "$probe" "$out/screenshot.png" "${points[@]}" | awk -v ground="${pixels[0]}" '
  function lin(v) { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
  function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
  BEGIN { split(ground, c, ","); lg = lum(c[1], c[2], c[3]); best = 1 }
  { l = lum($2, $3, $4); r = l > lg ? (l + 0.05) / (lg + 0.05) : (lg + 0.05) / (l + 0.05); if (r > best) best = r }
  END { printf "%.2f", best }')
awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' || fail "the sentence at (20, 270) is missing or unreadable: contrast $contrast"
echo "pixels: window colour ${pixels[0]}, yellow fields, the sentence at contrast $contrast"

# The answer's red on the answer field's tooltip colour: the design's own
# colours, below 4.5:1, as the README says (3.9:1 on a pale yellow tooltip):
# the text is drawn in pure red (its most saturated pixel), which has that
# contrast with the field's colour.
xdotool key --clearmodifiers End  # the answer field's text unselected
sleep 0.3
points=()
for x in $(seq 222 1 300); do
  for y in $(seq 262 1 276); do points+=("$((X + x)),$((Y + y))"); done
done
answer_contrast=$(within 20 "a screenshot" "$probe" "$out/screenshot.png" "$((X + 372)),$((Y + 262))" "${points[@]}" |
  awk '
  function lin(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
  function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
  NR == 1 { lg = lum($2, $3, $4); next }
  $2 - $3 - $4 > red { red = $2 - $3 - $4; reddest = $2 " " $3 " " $4 }
  END {
    split(reddest, c, " ")
    if (c[1] < 250 || c[2] > 10 || c[3] > 10) { printf "no pure red pixel (the reddest is %s)", reddest; exit }
    l = lum(255, 0, 0); printf "%.2f", (lg + 0.05) / (l + 0.05)
  }')
[[ "$answer_contrast" =~ ^[0-9.]+$ ]] && awk -v c="$answer_contrast" 'BEGIN { exit !(c >= 3.85 && c < 4.0) }' ||
  fail "the answer's red on its field: contrast $answer_contrast, the README says 3.9:1"
echo "pixels: the answer's red at contrast $answer_contrast"

# Alt+C closes, and the program ends with exit code 0.
xdotool key --clearmodifiers alt+c
status=0
wait_for_exit 20 "formulas to end after Alt+C" "$app" || status=$?
app=
[ "$status" = 0 ] || fail "exit code $status after Alt+C"
echo "Alt+C closed the window; exit code 0"

# Qt's own options are not read: -reverse would put the close button's
# glyph on the right of its caption.
"$formulas" -reverse >"$out/formulas-reverse.log" 2>&1 &
app=$!
wait_until 30 "the window with -reverse to map" find_window || { cat "$out/formulas-reverse.log" >&2; exit 1; }
eval "$(within 5 "the window's geometry" xdotool getwindowgeometry --shell "$window")"
sleep 0.3
close_button >"$out/close-button-reverse.txt"
cmp -s "$out/close-button.txt" "$out/close-button-reverse.txt" || fail "-reverse changed how the close button is drawn"
kill "$app"
wait "$app" 2>/dev/null || true
app=
echo "Qt's options not read: -reverse draws the window as without it"

# At device pixel ratio 1.5 no device-independent pixel is 238 screen
# pixels (158 is 237, 159 is 238.5): the window stands at the designed screen
# pixels all the same, and is the designed size at that scale (566 x 423).
QT_SCALE_FACTOR=1.5 "$formulas" >"$out/formulas-1.5x.log" 2>&1 &
app=$!
wait_until 30 "the window at scale 1.5 to map" find_window || { cat "$out/formulas-1.5x.log" >&2; exit 1; }
eval "$(within 5 "the window's geometry" xdotool getwindowgeometry --shell "$window")"
kill "$app"
wait "$app" 2>/dev/null || true
app=
[ "$X,$Y" = 238,108 ] || fail "at scale 1.5 the window is at $X,$Y, expected 238,108"
[ "${WIDTH}x$HEIGHT" = 566x423 ] || fail "at scale 1.5 the window is ${WIDTH}x$HEIGHT, expected 566x423"
echo "scale 1.5: at 238,108, 566x423"

# At device pixel ratio 2: the same screen position, twice the size, the
# heading (and so the window) still 377 pixels wide at that scale.
QT_SCALE_FACTOR=2 "$formulas" >"$out/formulas-2x.log" 2>&1 &
app=$!
wait_until 30 "the window at scale 2 to map" find_window || { cat "$out/formulas-2x.log" >&2; exit 1; }
eval "$(within 5 "the window's geometry" xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y" = 238,108 ] || fail "at scale 2 the window is at $X,$Y, expected 238,108"
[ "${WIDTH}x$HEIGHT" = 754x564 ] || fail "at scale 2 the window is ${WIDTH}x$HEIGHT, expected 754x564"
within 10 "the window to take the focus" xdotool windowfocus --sync "$window"
# With Caps Lock on, Alt+C is the capital letter's, and still closes.
xdotool key Caps_Lock
xdotool key alt+c
status=0
wait_for_exit 20 "formulas at scale 2 to end after Alt+C" "$app" || status=$?
app=
xdotool key Caps_Lock
[ "$status" = 0 ] || fail "exit code $status after Alt+C with Caps Lock at scale 2"
echo "scale 2: at 238,108, 754x564; Alt+C with Caps Lock closed it"
