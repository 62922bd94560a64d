#pragma once
// An icon from pictures compiled in as pixels (tools/png_to_pixels makes
// them from the PNG files at build time): nothing is read or decoded when
// the window starts, and no copy of the pixels is kept but the runs below. Each pixmap the
// icon is asked for is made then from the compiled-in pixels, as Qt's own
// icon of added pixmaps would give it (the nearest picture, scaled down
// smoothly when larger than asked for; a disabled or selected one from the
// style): the window's icon at seven sizes is read once, when the window
// publishes it, and would otherwise be held twice over.
//   PixelIcon({kClose16, kClose32})  -> the close glyph at 16 and 32 pixels

#include <QIcon>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// A picture: `width` x `height` premultiplied ARGB32 pixels, row by row, as
// `run_count` runs, each a count and then the pixel repeated that many
// times; compiled in, so they live as long as the program.
struct Pixels {
  int width;
  int height;
  const std::uint32_t* runs;
  std::size_t run_count;
};

QIcon PixelIcon(std::initializer_list<Pixels> pictures);

// The picture as an image of its own (QImage::Format_ARGB32_Premultiplied).
QImage ImageOf(const Pixels& picture);
