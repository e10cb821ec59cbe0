/*
 * Draws on small white canvases and compares the pixels left behind with worked-out results. Lines
 * and filled rectangles are read back through a scan for pixels that differ from the background,
 * the inverting operations through single pixels. Operations that invert are run twice, since the
 * second run has to restore the picture.
 */
#include "zoomdisp/core/client_mapping.h"
#include "zoomdisp/core/raster_canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace zoomdisp {
namespace {

constexpr Color kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlack = 0;

// Scans row by row, so expected lists must be in that order whichever way the line was drawn:
// (4,2) to (1,2) is listed as x 2, 3, 4.
std::vector<ClientPoint> Inked(const RasterCanvas& c, Color background) {
  std::vector<ClientPoint> out;
  for (int32_t y = 0; y < c.Height(); ++y)
    for (int32_t x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) != background) out.push_back({x, y});
  return out;
}

TEST(RasterCanvas, LinesLeaveOutTheirEndPoint) {
  struct Case {
    ClientPoint From, To;
    std::vector<ClientPoint> Pixels;
  };
  const Case cases[] = {
      {{1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}}},
      {{4, 2}, {1, 2}, {{2, 2}, {3, 2}, {4, 2}}},
      {{3, 1}, {3, 3}, {{3, 1}, {3, 2}}},
      {{3, 3}, {3, 0}, {{3, 1}, {3, 2}, {3, 3}}},
      {{2, 2}, {2, 2}, {}},
      {{-3, 0}, {2, 0}, {{0, 0}, {1, 0}}},  // clipped to the picture
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    RasterCanvas canvas(5, 5, kWhite);
    canvas.SetPenColor(kBlack);
    canvas.MoveTo(c.From.X, c.From.Y);
    canvas.LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(Inked(canvas, kWhite), c.Pixels) << c.From.X << "," << c.From.Y << " to " << c.To.X << "," << c.To.Y;
  }
}

TEST(RasterCanvas, InvertingPensChangeEachPixelAndTwiceRestore) {
  for (PenMode mode : {PenMode::Not, PenMode::Xor}) {
    RasterCanvas canvas(4, 4, kWhite);
    canvas.FillRect({0, 0, 2, 4}, kRed);
    canvas.SetPenMode(mode);
    // Not gives the same expected values as Xor here, so one set of checks serves both modes.
    canvas.SetPenColor(kWhite);  // xor with white is inversion
    for (int pass = 0; pass < 2; ++pass) {
      // Each pass starts again from (0, 1), so both cover x 0 to 3, half red and half white.
      canvas.MoveTo(0, 1);
      canvas.LineTo(4, 1);
      const Color expected = pass == 0 ? ~kRed & kWhite : kRed;
      EXPECT_EQ(canvas.Pixel(1, 1), expected);
      EXPECT_EQ(canvas.Pixel(3, 1), pass == 0 ? kBlack : kWhite);
    }
  }
}

TEST(RasterCanvas, RectanglesLeaveOutRightAndBottomAndInvertBack) {
  RasterCanvas canvas(6, 6, kWhite);
  canvas.FillRect({1, 1, 3, 4}, kRed);
  // Columns 1 and 2 by rows 1 to 3: 2 x 3 = 6 pixels.
  EXPECT_EQ(Inked(canvas, kWhite).size(), 6u);
  EXPECT_EQ(canvas.Pixel(2, 3), kRed);
  EXPECT_EQ(canvas.Pixel(3, 3), kWhite);
  canvas.InvertRect({-5, 2, 20, 3});  // clipped
  EXPECT_EQ(canvas.Pixel(0, 2), kBlack);
  EXPECT_EQ(canvas.Pixel(1, 2), ~kRed & kWhite);
  canvas.InvertRect({-5, 2, 20, 3});
  // Xor with the pattern: red 0x0000FF becomes 0x00FFFF and white becomes 0xFF00FF.
  canvas.PatInvert({0, 0, 6, 6}, 0x00FF00);
  EXPECT_EQ(canvas.Pixel(1, 1), 0x00FFFFu);
  EXPECT_EQ(canvas.Pixel(5, 5), 0xFF00FFu);
  canvas.PatInvert({0, 0, 6, 6}, 0x00FF00);
  EXPECT_EQ(Inked(canvas, kWhite).size(), 6u);
}

TEST(RasterCanvas, RejectsBadSizesAndPixelsOutside) {
  EXPECT_THROW(RasterCanvas(-1, 4, kWhite), std::invalid_argument);
  // Each side is acceptable by its sign, but the pixel count is 2^32, too large for 32 bits.
  EXPECT_THROW(RasterCanvas(1 << 16, 1 << 16, kWhite), std::invalid_argument);
  EXPECT_THROW(RasterCanvas(3, 3, kWhite).Pixel(3, 0), std::out_of_range);
}

}  // namespace
}  // namespace zoomdisp
