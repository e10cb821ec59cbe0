/*
 * Draws lines and rectangles straight into a row-by-row array of pixels, so the picture can be
 * read back with Pixel. MoveTo and LineTo share the current position, and LineTo feeds each step
 * to PlotPen, which clips and applies the pen mode. The three rectangle calls go through
 * ApplyRect, which clips once before its loops. Writes are masked to 24 colour bits.
 */
#include "zoomdisp/core/raster_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace zoomdisp {

namespace {

constexpr Color kColorBits = 0x00FFFFFF;
constexpr int64_t kMaxPixels = int64_t{1} << 28;

}  // namespace

RasterCanvas::RasterCanvas(int32_t width, int32_t height, Color background)
    : width_(width), height_(height) {
  // The product is taken in 64 bits so that it cannot wrap before the comparison. A zero width or
  // height passes and gives an empty picture.
  if (width < 0 || height < 0 || int64_t{width} * height > kMaxPixels)
    throw std::invalid_argument("RasterCanvas: invalid size");
  pixels_.assign(size_t(width) * size_t(height), background & kColorBits);
}

Color RasterCanvas::Pixel(int32_t x, int32_t y) const {
  if (!Inside(x, y)) throw std::out_of_range("RasterCanvas: pixel outside the picture");
  return pixels_[IndexOf(x, y)];
}

void RasterCanvas::MoveTo(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
}

void RasterCanvas::PlotPen(int32_t x, int32_t y) {
  if (!Inside(x, y)) return;
  Color& p = pixels_[IndexOf(x, y)];
  switch (mode_) {
    case PenMode::Copy: p = pen_ & kColorBits; break;
    case PenMode::Not: p = ~p & kColorBits; break;
    case PenMode::Xor: p = (p ^ pen_) & kColorBits; break;
  }
}

// Bresenham from the current position, the end point left out; exact for horizontal and vertical
// lines, which are all the zoom display draws with integer ends.
void RasterCanvas::LineTo(int32_t x, int32_t y) {
  // 64-bit, because the distance between two 32-bit coordinates can exceed 32 bits. dy is kept
  // negative, so err balances the two axes.
  const int64_t dx = std::llabs(int64_t{x} - x_), dy = -std::llabs(int64_t{y} - y_);
  const int32_t sx = x_ < x ? 1 : -1, sy = y_ < y ? 1 : -1;
  int64_t err = dx + dy;
  int32_t cx = x_, cy = y_;
  while (cx != x || cy != y) {
    PlotPen(cx, cy);
    // From (0,0) to (3,1), err starts at 2 and the pixels drawn are (0,0), (1,0) and (2,1).
    const int64_t e2 = 2 * err;
    if (e2 >= dy) { err += dy; cx += sx; }
    if (e2 <= dx) { err += dx; cy += sy; }
  }
  x_ = x;
  y_ = y;
}

void RasterCanvas::ApplyRect(const PixelRect& rect, RectOp op, Color color) {
  // An empty, reversed or fully outside rectangle leaves a range with no pixels, so the loops do
  // nothing.
  const int32_t left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
  const int32_t top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) {
      Color& p = pixels_[IndexOf(x, y)];
      p = (op == RectOp::Fill ? color : p ^ color) & kColorBits;
    }
}

void RasterCanvas::FillRect(const PixelRect& rect, Color color) { ApplyRect(rect, RectOp::Fill, color); }
void RasterCanvas::InvertRect(const PixelRect& rect) { ApplyRect(rect, RectOp::Xor, kColorBits); }
void RasterCanvas::PatInvert(const PixelRect& rect, Color brush) { ApplyRect(rect, RectOp::Xor, brush); }

}  // namespace zoomdisp
