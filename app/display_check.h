#pragma once
// What the program says when it has no window system to show itself on:
// one line on standard error and exit status 1, instead of Qt's abort.

// Whether the environment names a display at all (DISPLAY, WAYLAND_DISPLAY
// or QT_QPA_PLATFORM).
bool HasDisplay();

// From here until DisplayOpened(), Qt's fatal start-up error (the display
// named cannot be reached) prints one line and exits with status 1; Qt's
// warnings on the way there are not shown.
void ExitIfTheDisplayCannotBeOpened();
void DisplayOpened();
