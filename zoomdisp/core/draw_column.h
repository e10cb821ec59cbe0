// The column path's strokes: one vertical run of pixels per client column, drawn either with the
// canvas pen or as set bits straight in a 1-bit bottom-up bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "zoomdisp/core/canvas.h"

namespace zoomdisp {

// Where the plot family's column strokes go. Low is the lower end on the screen (larger y).
class ColumnSink {
 public:
  virtual ~ColumnSink() = default;
  virtual void DrawColumn(int32_t k, int32_t low, int32_t high) = 0;
};

// Strokes drawn with the canvas's current pen. The client's last row (MaxY) is never reached.
class CanvasColumns final : public ColumnSink {
 public:
  CanvasColumns(Canvas& canvas, int32_t maxY) : canvas_(canvas), maxY_(maxY) {}
  void DrawColumn(int32_t k, int32_t low, int32_t high) override;

 private:
  Canvas& canvas_;
  int32_t maxY_;
};

// A borrowed 1-bit device-independent bitmap, stored bottom-up, each row padded to 4 bytes.
class MonoBitmapView {
 public:
  static size_t RowStride(int32_t width) { return (size_t(width) + 31) / 32 * 4; }
  // Throws std::invalid_argument for a negative size or fewer bits than the size needs.
  MonoBitmapView(std::span<uint8_t> bits, int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Bit(int32_t x, int32_t y) const;
  void SetBit(int32_t x, int32_t y);  // both inside the bitmap

 private:
  size_t ByteIndex(int32_t x, int32_t y) const;

  std::span<uint8_t> bits_;
  int32_t width_;
  int32_t height_;
};

// Strokes written as set bits (entry 1 of the colour table, the pen colour), whatever the pen mode.
class MonoBitmapColumns final : public ColumnSink {
 public:
  explicit MonoBitmapColumns(MonoBitmapView bitmap) : bitmap_(bitmap) {}
  void DrawColumn(int32_t k, int32_t low, int32_t high) override;

 private:
  MonoBitmapView bitmap_;
};

}  // namespace zoomdisp
