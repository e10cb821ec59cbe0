// A canvas of 32-bit pixels in memory, with the platform's pixel rules: lines leave out their end
// point, rectangles their right column and bottom row, everything clipped to the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zoomdisp/core/canvas.h"

namespace zoomdisp {

class RasterCanvas final : public Canvas {
 public:
  // Throws std::invalid_argument for a negative or too large size.
  RasterCanvas(int32_t width, int32_t height, Color background);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Throws std::out_of_range outside the picture.
  Color Pixel(int32_t x, int32_t y) const;

  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void SetPenMode(PenMode mode) override { mode_ = mode; }
  void SetPenColor(Color color) override { pen_ = color; }
  void FillRect(const PixelRect& rect, Color color) override;
  void InvertRect(const PixelRect& rect) override;
  void PatInvert(const PixelRect& rect, Color brush) override;

 private:
  enum class RectOp { Fill, Xor };
  void ApplyRect(const PixelRect& rect, RectOp op, Color color);
  void PlotPen(int32_t x, int32_t y);
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  size_t IndexOf(int32_t x, int32_t y) const { return size_t(y) * size_t(width_) + size_t(x); }

  int32_t width_;
  int32_t height_;
  std::vector<Color> pixels_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  PenMode mode_ = PenMode::Copy;
  Color pen_ = 0;
};

}  // namespace zoomdisp
