#pragma once
// The window's system colours, taken from the desktop's colour scheme.

#include <QColor>
#include <QPalette>

enum class SystemColour {
  ActiveBorder,  // the window's own colour
  Highlight,     // selection
  Background,    // the desktop
  InfoBk,        // tooltip background
  WindowText,    // text on a window
  Window,        // the background of fields and lists
  BtnFace,       // a button's face
};

// Each colour from the scheme's palette. Five have a role of their own:
//   Highlight -> QPalette::Highlight     InfoBk -> QPalette::ToolTipBase
//   WindowText -> QPalette::WindowText   Window -> QPalette::Base
//   BtnFace -> QPalette::Button
// The other two are derived, so that text on them keeps its contrast:
//   ActiveBorder: the scheme's window colour tinted a tenth of the way
//     towards its window text, as a border is set off from the window
//     (the window colour itself when the tint would cost contrast);
//   Background: the scheme's selection colour a quarter of the way towards
//     the window colour, made readable on ActiveBorder (see Readable).
QColor ColourOf(SystemColour colour, const QPalette& palette);

// The contrast text keeps against what it stands on: WCAG 2's 4.5:1.
inline constexpr double kReadableContrast = 4.5;

// The WCAG 2 contrast ratio of two opaque colours: 1 for the same colour,
// 21 for black on white.
//   ContrastRatio(Qt::black, Qt::white) -> 21
double ContrastRatio(const QColor& a, const QColor& b);

// `colour` when it has a contrast of `ratio` against `background`;
// otherwise the least blend of it towards black or white (whichever stands
// out more on the background) that has. Any background allows 4.5.
QColor Readable(const QColor& colour, const QColor& background, double ratio = kReadableContrast);
