#pragma once
// Screen pixels, the device's own, for what must land on or be reported in
// them whatever the device pixel ratio. Qt places and measures a window in
// device-independent pixels: at a ratio of 1.5 no whole one is 238 screen
// pixels (158 is 237, 159 is 238.5, drawn at 239).
//
// On X11 the window's own place is asked of the X server, so a rectangle
// is where the window really draws it; elsewhere Qt's place is scaled.
//   at ratio 1.5, a window placed at screen 238,108 and a control at
//   20,20 (device-independent, in the window), 100 x 21:
//     ScreenRect(control, control->rect()) -> 268,138 150 x 32 (rounded edges)

#include <QPoint>
#include <QRect>

class QWidget;

// Puts the top-level window's native window at `at` in screen pixels: on
// X11 the X window itself is moved (in its frame, where a window manager
// draws one, by its gravity); elsewhere the nearest device-independent
// place.
void PlaceInScreenPixels(QWidget* window, QPoint at);

// A rectangle of `widget`, in its own device-independent coordinates, in
// screen pixels. Each edge is rounded on its own, as painting rounds them.
QRect ScreenRect(const QWidget* widget, const QRect& local);

// A point on the screen, in screen pixels, in `widget`'s own
// device-independent coordinates.
QPoint FromScreenPixels(const QWidget* widget, QPoint on_screen);
