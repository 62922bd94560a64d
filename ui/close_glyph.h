#pragma once
// The close button's glyph, compiled in as pixels (asking the style for its
// standard one searches the icon themes, which costs more at start than the
// rest of the window's set-up), in the design's shape and hues, made to
// stand out on the scheme's button face: each pixel of its ink that has
// less than WCAG's 3:1 for graphics against the face is blended towards
// black or white, whichever stands out more, until it has. On a light face
// the design's black X and its red stroke stay as they are; on a black face
// they turn light, the stroke a light red.

#include <QColor>
#include <QIcon>
#include <QImage>

// The contrast a graphic keeps against what it stands on: WCAG 2's 3:1.
inline constexpr double kGraphicContrast = 3.0;

// `design` (ARGB) with each visible pixel's colour made readable on `face`,
// its opacity kept.
QImage ReadableGlyph(const QImage& design, const QColor& face);

// The glyph at 16 and 32 pixels for a button face.
QIcon CloseGlyph(const QColor& face);
