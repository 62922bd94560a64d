#pragma once
// The window's controls as designed, at a text height of 13 pixels (the
// bitmap MS Sans Serif 8 pt): left, top, width and height in pixels. Written
// out from the design, not from ui/tform1.ui.

#include <array>

struct DesignedControl {
  const char* name;
  int left, top, width, height;
};

inline constexpr std::array<DesignedControl, 12> kDesignedLayout{{
    {"Edit1", 8, 16, 113, 21},      {"Edit2", 248, 16, 113, 21},    {"Button1", 128, 32, 113, 25},
    {"Button2", 128, 64, 113, 25},  {"Button3", 128, 96, 113, 25},  {"Button4", 128, 128, 113, 25},
    {"Button5", 128, 160, 113, 25}, {"Button6", 128, 192, 113, 25}, {"Button7", 128, 224, 113, 25},
    {"Edit3", 216, 256, 161, 26},   {"BitBtn1", 272, 176, 75, 25},  {"Calendar1", 248, 56, 120, 97},
}};
