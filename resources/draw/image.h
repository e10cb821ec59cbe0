// A small raster the picture programs draw into, and writers for the Windows file formats the
// resource compiler takes: palette bitmaps (.bmp) and cursors (.cur).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace draw {

// 0x00RRGGBB; kTransparent marks pixels a cursor leaves see-through.
using Rgb = uint32_t;
constexpr Rgb kTransparent = 0xFF000000;

constexpr Rgb MakeRgb(int r, int g, int b) {
  return (Rgb(r & 255) << 16) | (Rgb(g & 255) << 8) | Rgb(b & 255);
}

struct Image {
  Image(int width, int height, Rgb fill);

  int Width;
  int Height;
  std::vector<Rgb> Pixels;  // row 0 at the top

  void Set(int x, int y, Rgb c);  // ignores points outside
  Rgb Get(int x, int y) const;
  void FillRect(int left, int top, int right, int bottom, Rgb c);  // right, bottom excluded
  void Line(int x0, int y0, int x1, int y1, Rgb c);                // both ends included
  void FillEllipse(int cx, int cy, int rx, int ry, Rgb c);
  void Polygon(const std::vector<std::pair<int, int>>& points, Rgb c);  // filled
};

// A bottom-up palette bitmap of 4 or 8 bits per pixel; throws when the image has more colours.
void WriteBmp(const std::string& path, const Image& image, int bitsPerPixel);
// A 32 x 32 monochrome cursor: black and white pixels, kTransparent elsewhere.
void WriteCursor(const std::string& path, const Image& image, int hotX, int hotY);

}  // namespace draw
