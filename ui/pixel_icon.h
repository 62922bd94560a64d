#pragma once
// An icon from pictures compiled in as pixels (tools/png_to_pixels makes
// them from the PNG files at build time): nothing is read or decoded when
// the window starts.
//   PixelIcon({kClose16, kClose32})  -> the close glyph at 16 and 32 pixels

#include <QIcon>
#include <cstdint>
#include <initializer_list>

// A picture: `width` x `height` premultiplied ARGB32 pixels, row by row.
struct Pixels {
  int width;
  int height;
  const std::uint32_t* argb;
};

QIcon PixelIcon(std::initializer_list<Pixels> pictures);
