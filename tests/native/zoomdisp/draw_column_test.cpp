/*
 * Checks that the canvas and the packed one-bit bitmap draw the same vertical run of pixels except
 * at the bottom row, where their clipping differs. One table drives both, and each pixel is read
 * back. The other tests fix the bitmap's byte layout and the buffer size its view demands.
 */
#include "zoomdisp/core/draw_column.h"

#include <gtest/gtest.h>

#include <vector>

#include "zoomdisp/core/raster_canvas.h"

namespace zoomdisp {
namespace {

constexpr Color kWhite = 0xFFFFFF;

TEST(DrawColumn, CanvasAndBitmapClipDifferently) {
  // A 10-row client: the canvas stroke never reaches row 9 (MaxY), the bitmap's does.
  struct Case {
    int32_t K, Low, High;
    int32_t CanvasFrom, CanvasTo, BitmapFrom, BitmapTo;  // rows drawn; From > To for none
  };
  const Case cases[] = {
      {-1, 5, 2, 1, 0, 1, 0}, {3, 5, 2, 2, 5, 2, 5},   {3, 4, 4, 4, 4, 4, 4},   {3, 20, 2, 2, 8, 2, 9},
      {3, -1, -5, 1, 0, 1, 0}, {3, 5, -5, 0, 5, 0, 5}, {3, 12, 9, 1, 0, 9, 9}, {3, 30, 10, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    RasterCanvas canvas(8, 10, kWhite);
    // Not inverts what it meets, so a pixel drawn once on white differs from white, and one drawn
    // twice would turn white again and fail.
    canvas.SetPenMode(PenMode::Not);
    CanvasColumns(canvas, 9).DrawColumn(c.K, c.Low, c.High);
    std::vector<uint8_t> bits(MonoBitmapView::RowStride(8) * 10);
    MonoBitmapView view(bits, 8, 10);
    MonoBitmapColumns(view).DrawColumn(c.K, c.Low, c.High);
    for (int32_t x = 0; x < 8; ++x)
      for (int32_t y = 0; y < 10; ++y) {
        const bool onColumn = x == c.K;
        EXPECT_EQ(canvas.Pixel(x, y) != kWhite, onColumn && y >= c.CanvasFrom && y <= c.CanvasTo)
            << c.K << " " << c.Low << " " << c.High << " at " << x << "," << y;
        EXPECT_EQ(view.Bit(x, y), onColumn && y >= c.BitmapFrom && y <= c.BitmapTo)
            << c.K << " " << c.Low << " " << c.High << " at " << x << "," << y;
      }
  }
}

TEST(DrawColumn, BitmapIsBottomUpMostSignificantBitFirst) {
  std::vector<uint8_t> bits(MonoBitmapView::RowStride(20) * 3);  // 4 bytes a row
  ASSERT_EQ(bits.size(), 12u);
  MonoBitmapColumns columns(MonoBitmapView(bits, 20, 3));
  columns.DrawColumn(9, 0, 0);   // top row: stored last
  columns.DrawColumn(16, 2, 2);  // bottom row: stored first
  columns.DrawColumn(20, 2, 0);  // beyond the width: nothing
  // Column 9 is the second bit of byte 1, 0x40, in the top row at bytes 8 to 11. Column 16 is the
  // first bit of byte 2, 0x80, in the bottom row at bytes 0 to 3.
  const std::vector<uint8_t> expected = {0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0x40, 0, 0};
  EXPECT_EQ(bits, expected);
}

// 20 columns take 4 bytes a row, so 3 rows need 12 and 11 are refused; 2 rows need 8, and spare
// bytes are allowed.
TEST(DrawColumn, BitmapViewNeedsItsRowsBytes) {
  std::vector<uint8_t> bits(11);
  EXPECT_THROW(MonoBitmapView(bits, 20, 3), std::invalid_argument);
  EXPECT_THROW(MonoBitmapView(bits, -1, 3), std::invalid_argument);
  EXPECT_NO_THROW(MonoBitmapView(bits, 20, 2));
}

}  // namespace
}  // namespace zoomdisp
