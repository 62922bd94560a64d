#pragma once
// An icon from compiled-in PNG files, read as PNG by name: an image read
// without its format named makes Qt load every image format plugin (gif,
// ico, jpeg, ...) to ask each whether it can read it, which is a
// noticeable part of the program's start.
//   PngIcon({":/icons/close-16.png", ":/icons/close-32.png"})

#include <QIcon>
#include <initializer_list>

QIcon PngIcon(std::initializer_list<const char*> paths);
