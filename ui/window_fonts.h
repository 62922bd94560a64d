#pragma once
// The fonts the window is designed for, and their stand-ins on Linux.

#include <QFont>

// Makes Debian's free bitmap "MS Sans Serif" (fonts-wine, outside
// fontconfig's path) known to Qt. Returns false when the file is missing;
// the window then falls back to its outline stand-in.
bool LoadWindowFonts();

// The characters' height of the window's designed font, in pixels; the two
// labels keep it whatever the window font is scaled to.
inline constexpr int kDesignedFontPixels = 11;

// The window font, "MS Sans Serif" with characters 11 pixels high, whose
// 8-point bitmap strike has the designed text height 13. That strike exists
// only for a device pixel ratio of 1, so on denser screens (and when the
// bitmap is missing) the outline "DejaVu Sans Condensed" at 11 pixels
// stands in: the same text height, and narrow enough for every sentence.
QFont WindowFont(qreal device_pixel_ratio);

// The answer field's font, "Comic Sans MS" with characters 13 pixels high;
// fontconfig maps it to Comic Neue (fonts-comic-neue).
QFont AnswerFont();
