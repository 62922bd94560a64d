#pragma once
// The window's system colours, mapped onto the desktop palette.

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

// The palette role nearest to each colour where Qt has one, and the classic
// desktop default where it has none:
//   ActiveBorder -> (212, 208, 200)   Highlight -> QPalette::Highlight
//   Background -> (58, 110, 165)      InfoBk -> QPalette::ToolTipBase
//   WindowText -> QPalette::Text      Window -> QPalette::Base
//   BtnFace -> QPalette::Button
QColor ColourOf(SystemColour colour, const QPalette& palette);
