/*
 * Clips vertical strokes to the drawing area and draws them either with the canvas pen or by
 * setting bits in a bottom-up bitmap.
 */
#include "zoomdisp/core/draw_column.h"

#include <algorithm>
#include <stdexcept>

namespace zoomdisp {

void CanvasColumns::DrawColumn(int32_t k, int32_t low, int32_t high) {
  if (k < 0) return;
  // With maxY_ 99, a low of 120 is cut to 98; a low above the top edge draws nothing.
  const int32_t lo = std::min(maxY_ - 1, low);
  if (lo < 0) return;
  const int32_t hi = std::max(0, high);
  if (hi >= maxY_) return;
  // Upwards from lo to just before hi - 1: rows hi to lo.
  canvas_.MoveTo(k, lo);
  canvas_.LineTo(k, hi - 1);
}

MonoBitmapView::MonoBitmapView(std::span<uint8_t> bits, int32_t width, int32_t height)
    : bits_(bits), width_(width), height_(height) {
  if (width < 0 || height < 0) throw std::invalid_argument("MonoBitmapView: negative size");
  const size_t stride = RowStride(width);
  // Dividing the buffer size avoids a product of stride and height that could overflow.
  if (height > 0 && stride > bits.size() / size_t(height))
    throw std::invalid_argument("MonoBitmapView: too few bits for the size");
}

size_t MonoBitmapView::ByteIndex(int32_t x, int32_t y) const {
  // Row y of the picture is stored height - 1 - y rows above the first stored row.
  return size_t(height_ - 1 - y) * RowStride(width_) + size_t(x) / 8;
}

bool MonoBitmapView::Bit(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("MonoBitmapView: pixel outside the bitmap");
  return (bits_[ByteIndex(x, y)] & (0x80u >> (x % 8))) != 0;
}

// The leftmost pixel is the highest bit: x 10 sets 0x20 in byte 1 of its row. There is no range
// check, so DrawColumn clips first.
void MonoBitmapView::SetBit(int32_t x, int32_t y) { bits_[ByteIndex(x, y)] |= uint8_t(0x80u >> (x % 8)); }

void MonoBitmapColumns::DrawColumn(int32_t k, int32_t low, int32_t high) {
  if (k < 0 || k >= bitmap_.Width()) return;
  const int32_t lo = std::min(bitmap_.Height() - 1, low);
  if (lo < 0) return;
  const int32_t hi = std::max(0, high);
  if (hi > lo) return;
  for (int32_t y = hi; y <= lo; ++y) bitmap_.SetBit(k, y);
}

}  // namespace zoomdisp
