/*
 * Checks the plot functions on small layouts whose rows and strokes can be worked out by hand.
 * Each test builds a window and a client, plots a short array into a PlotTarget and inspects what
 * arrived there. Direct plots are read back as recorded pen segments. Column plots are read back
 * as recorded strokes or, where the final ink matters, as pixels of a raster. The client width set
 * against the window's Right minus Left decides which of the two paths runs, so the sizes in each
 * test are part of what it tests.
 */
#include "zoomdisp/core/plot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plot_fixture.h"
#include "zoomdisp/core/raster_canvas.h"

namespace zoomdisp::testing {
namespace {

constexpr Color kWhite = 0xFFFFFF;

// Rows of column x that differ from white.
std::vector<int32_t> InkedRows(const RasterCanvas& c, int32_t x) {
  // Background is recognised by colour alone, so this works only on a canvas that started out
  // white.
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < c.Height(); ++y)
    if (c.Pixel(x, y) != kWhite) rows.push_back(y);
  return rows;
}

// Both ends are included, matching the way a stroke covers its rows: RowRange(4, 49) is 46 rows.
std::vector<int32_t> RowRange(int32_t from, int32_t to) {
  std::vector<int32_t> rows;
  for (int32_t y = from; y <= to; ++y) rows.push_back(y);
  return rows;
}

// Draws the column path's strokes onto a white raster of the fixture's size.
struct RasterPlot {
  // Columns draws into Canvas, and Target refers to the other four members. Members are
  // initialised in declaration order, so Canvas must stay above Columns and Target must stay last.
  RasterPlot(WorldRect window, int32_t width, int32_t height)
      : Map{window, width - 1, height - 1}, Canvas(width, height, kWhite), Columns(Canvas, height - 1) {}
  ClientMapping Map;
  RasterCanvas Canvas;
  WorldPen Pen;
  CanvasColumns Columns;
  PlotTarget Target{Map, Canvas, Pen, Columns};
};

TEST(SampleReaders, Int24IsLeastSignificantFirstWithSignFromBit23) {
  struct Case {
    Int24 Bytes;
    int32_t Value;
  };
  // The two extremes pin the sign bit: FF FF 7F is the largest positive value, while 00 00 80 is
  // 8388608 before the sign is applied and so becomes -8388608. The last case has three different
  // bytes, so a swapped byte order shows.
  const Case cases[] = {
      {{{0xFF, 0xFF, 0x7F}}, 8388607}, {{{0x00, 0x00, 0x80}}, -8388608}, {{{0xFF, 0xFF, 0xFF}}, -1},
      {{{0x01, 0x00, 0x00}}, 1},       {{{0x56, 0x34, 0x12}}, 0x123456},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadSample(c.Bytes), c.Value);
  // A byte sample is unsigned and must not come out as -1.
  EXPECT_EQ(ReadSample(uint8_t{255}), 255);
  EXPECT_EQ(ReadSample(int16_t{-32768}), -32768);
}

// Window 0..9 on a client 10 x 100 (direct path); world y v maps to client row 99 - v.
TEST(PlotDirect, StrideTwoOffsetOneReadsOddElements) {
  std::vector<int16_t> samples;
  // Each frame is a pair whose even element is a constant 90. Reading the wrong element would put
  // the whole line on row 9 instead of the rising rows 99, 94, 89 and so on.
  for (int16_t i = 0; i < 10; ++i) samples.insert(samples.end(), {int16_t(90), int16_t(i * 5)});
  PlotFixture f({0, 99, 9, 0}, 10, 100);
  PlotInt16Array(f.Target, samples, int32_t(samples.size()), 0, 2, 1);
  ASSERT_EQ(f.Lines.Segments.size(), 9u);
  EXPECT_EQ(f.Lines.Segments[0].From, (ClientPoint{0, 99}));
  for (int32_t i = 1; i < 10; ++i) EXPECT_EQ(f.Lines.Segments[i - 1].To, (ClientPoint{i, 99 - i * 5}));
}

TEST(PlotDirect, WindowPastTheEndContinuesAtFrameZero) {
  const std::vector<uint8_t> samples = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  PlotFixture f({0, 99, 5, 0}, 6, 100);
  PlotUInt8Array(f.Target, samples, 10, 7, 1, 0);
  // The window asks for frames 7 to 12 of 10, so the fourth value is frame 10 % 10 = 0.
  const int32_t expected[] = {17, 18, 19, 10, 11, 12};
  ASSERT_EQ(f.Lines.Segments.size(), 5u);
  EXPECT_EQ(f.Lines.Segments[0].From.Y, 99 - expected[0]);
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(f.Lines.Segments[i - 1].To.Y, 99 - expected[i]) << i;
}

// Right minus Left is 999, not above the width of 1000, so the pen draws. The flat signal also
// shows that collinear steps are not merged.
TEST(PlotDirect, ClientAsWideAsTheWindowDrawsOneSegmentPerFrameStep) {
  const std::vector<int16_t> samples(1000, 50);
  PlotFixture f({0, 99, 999, 0}, 1000, 100);
  PlotInt16Array(f.Target, samples, 1000, 0, 1, 0);
  EXPECT_EQ(f.Lines.Segments.size(), 999u);
  EXPECT_TRUE(f.Columns.Strokes.empty());
}

TEST(PlotFamily, DirectPathUpToOneFrameStepPerColumnThenColumns) {
  // Client 50 wide (MaxX 49): a window of 51 frame steps is the widest drawn directly.
  struct Case {
    int32_t Right;
    bool Direct;
  };
  // With a width of 50, Right = 50 gives 50 steps and still goes to the pen; Right = 51 is the
  // first to use columns.
  const Case cases[] = {{49, true}, {50, true}, {51, false}, {52, false}};
  const std::vector<uint8_t> bytes(100, 7);
  const std::vector<int16_t> words(100, 7);
  const std::vector<Int24> triples(100, Int24{{7, 0, 0}});
  for (const Case& c : cases) {
    PlotFixture f({0, 99, c.Right, 0}, 50, 100);
    const std::pair<std::string, std::function<void()>> members[] = {
        {"PlotUInt8Array", [&] { PlotUInt8Array(f.Target, bytes, 100, 0, 1, 0); }},
        {"PlotInt16Array", [&] { PlotInt16Array(f.Target, words, 100, 0, 1, 0); }},
        {"PlotInt24Array", [&] { PlotInt24Array(f.Target, triples, 100, 0, 1, 0); }}};
    for (const auto& [name, plot] : members) {
      SCOPED_TRACE(name + " window 0.." + std::to_string(c.Right));
      // The three functions share one fixture, so what the previous one recorded must go before
      // the next is judged.
      f.Lines.Segments.clear();
      f.Columns.Strokes.clear();
      plot();
      EXPECT_EQ(f.Lines.Segments.empty(), !c.Direct);
      EXPECT_EQ(f.Columns.Strokes.empty(), c.Direct);
    }
  }
}

TEST(PlotFamily, TooFewSamplesRaisesBeforeDrawingAndExactlyEnoughDraws) {
  struct Case {
    int32_t Count;
    int32_t Stride;
    bool Raises;
  };
  // Window 0..99 is 100 frames wide.
  const Case cases[] = {{99, 1, true}, {100, 1, false}, {199, 2, true}, {200, 2, false}, {201, 2, false}};
  const std::vector<uint8_t> bytes(201, 7);
  const std::vector<int16_t> words(201, 7);
  const std::vector<Int24> triples(201, Int24{{7, 0, 0}});
  for (const Case& c : cases) {
    PlotFixture f({0, 99, 99, 0}, 50, 100);
    const auto plot8 = [&] { PlotUInt8Array(f.Target, bytes, c.Count, 0, c.Stride, 0); };
    const auto plot16 = [&] { PlotInt16Array(f.Target, words, c.Count, 0, c.Stride, 0); };
    const auto plot24 = [&] { PlotInt24Array(f.Target, triples, c.Count, 0, c.Stride, 0); };
    const std::pair<std::string, std::function<void()>> members[] = {
        {"PlotUInt8Array", plot8}, {"PlotInt16Array", plot16}, {"PlotInt24Array", plot24}};
    for (const auto& [name, plot] : members) {
      f.Columns.Strokes.clear();
      if (c.Raises) {
        try {
          plot();
          ADD_FAILURE() << name << " count " << c.Count << " did not raise";
        } catch (const TooFewSamplesError& e) {
          // The message starts with the name of the function called, so each of the three must
          // report itself.
          EXPECT_EQ(std::string(e.what()), name + ": Length of array \"Samples\" < WindowWidth");
        }
        EXPECT_TRUE(f.Columns.Strokes.empty());
      } else {
        plot();
        // 50 client columns plus the leading stroke for column -1.
        EXPECT_EQ(f.Columns.Strokes.size(), 51u) << name;
      }
    }
  }
}

TEST(PlotFamily, InvalidLayoutsDrawNothingAndReadNothingOutside) {
  struct Case {
    const char* What;
    size_t Size;
    int32_t Count, Start, Stride, Offset;
  };
  // The window is 0..9; each vector is exactly Size long, so any stray read is caught.
  const Case cases[] = {
      {"stride 0", 40, 40, 0, 0, 0},           {"negative stride", 40, 40, 0, -2, 0},
      {"offset = stride", 40, 40, 0, 2, 2},    {"negative offset", 40, 40, 0, 2, -1},
      {"start = frames", 40, 40, 20, 2, 1},    {"negative start", 40, 40, -1, 2, 1},
      {"count past span", 30, 40, 0, 2, 1},    {"negative count", 40, -4, 0, 1, 0},
      {"huge start", 40, 40, 2000000000, 1, 0},
  };
  // These layouts return quietly instead of raising, even the negative count, which also holds too
  // few frames for the window.
  for (const Case& c : cases) {
    // The window has 9 steps, above 4 but not above 20.
    for (int32_t width : {4, 20}) {  // column path and direct path
      PlotFixture f({0, 99, 9, 0}, width, 100);
      const std::vector<int16_t> samples(c.Size, 5);
      EXPECT_NO_THROW(PlotInt16Array(f.Target, samples, c.Count, c.Start, c.Stride, c.Offset)) << c.What;
      EXPECT_TRUE(f.Columns.Strokes.empty()) << c.What;
      EXPECT_TRUE(f.Lines.Segments.empty()) << c.What;
    }
  }
}

TEST(PlotColumns, WindowOfThousandOnFiveHundredColumnsDrawsEachColumnOnce) {
  std::vector<int16_t> samples(1000, 50);
  samples[999] = 95;  // the window's Right belongs to the last column
  RasterPlot p({0, 99, 999, 0}, 500, 100);
  // Two fixtures take the same plot: this one shows the order of the calls, the raster shows which
  // pixels they leave.
  PlotFixture f({0, 99, 999, 0}, 500, 100);
  PlotInt16Array(f.Target, samples, 1000, 0, 1, 0);
  PlotInt16Array(p.Target, samples, 1000, 0, 1, 0);
  ASSERT_EQ(f.Columns.Strokes.size(), 501u);  // the first call is for column -1
  for (int32_t k = -1; k < 500; ++k) EXPECT_EQ(f.Columns.Strokes[size_t(k + 1)].K, k);
  EXPECT_TRUE(f.Lines.Segments.empty());
  // 50 maps to 49 * 100 / 99 = 49.49, truncated to row 49.
  for (int32_t k = 0; k < 499; ++k) EXPECT_EQ(InkedRows(p.Canvas, k), std::vector<int32_t>{49}) << k;
  EXPECT_EQ(InkedRows(p.Canvas, 499), RowRange(4, 49));  // 95 maps to row 4
}

// The canvas leaves out a line's end point and the bitmap does not, yet a stroke whose low and
// high are equal must still ink exactly one pixel on both.
TEST(PlotColumns, ConstantSignalIsOnePixelPerColumnOnBothSinks) {
  const std::vector<Int24> samples(640, Int24{{50, 0, 0}});
  RasterPlot p({0, 99, 639, 0}, 64, 100);
  PlotInt24Array(p.Target, samples, 640, 0, 1, 0);
  // The bits start at zero, so a set bit can only come from a stroke.
  std::vector<uint8_t> bits(MonoBitmapView::RowStride(64) * 100);
  MonoBitmapView view(bits, 64, 100);
  MonoBitmapColumns mono(view);
  PlotFixture f({0, 99, 639, 0}, 64, 100);
  PlotTarget monoTarget{f.Map, f.Lines, f.Pen, mono};
  PlotInt24Array(monoTarget, samples, 640, 0, 1, 0);
  for (int32_t k = 0; k < 64; ++k) {
    EXPECT_EQ(InkedRows(p.Canvas, k), std::vector<int32_t>{49}) << k;
    for (int32_t y = 0; y < 100; ++y) EXPECT_EQ(view.Bit(k, y), y == 49) << k << "," << y;
  }
}

TEST(PlotColumns, StepBetweenColumnsJoinsAtTheMidpointRow) {
  // Window 0..7 on 4 columns: frames 0-1, 2-3, 4-5, 6-7. 10 maps to row 89, 90 to row 9, and
  // the midpoint 50 to row 49.
  struct Case {
    const char* What;
    uint8_t Before, After;
    std::vector<int32_t> Column1, Column2;
  };
  // The column holding the lower rows stops at row 50 and the one holding the upper rows at row
  // 49, whichever comes first. The two meet without a gap or a shared row.
  const Case cases[] = {
      {"bottom to top", 10, 90, RowRange(50, 89), RowRange(9, 49)},
      {"top to bottom", 90, 10, RowRange(9, 49), RowRange(50, 89)},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> samples = {c.Before, c.Before, c.Before, c.Before, c.After, c.After, c.After, c.After};
    RasterPlot p({0, 99, 7, 0}, 4, 100);
    PlotUInt8Array(p.Target, samples, 8, 0, 1, 0);
    // The outer columns have a neighbour at the same level, so no join stretches them.
    EXPECT_EQ(InkedRows(p.Canvas, 0), std::vector<int32_t>{c.Before == 10 ? 89 : 9}) << c.What;
    EXPECT_EQ(InkedRows(p.Canvas, 1), c.Column1) << c.What;
    EXPECT_EQ(InkedRows(p.Canvas, 2), c.Column2) << c.What;
    EXPECT_EQ(InkedRows(p.Canvas, 3), std::vector<int32_t>{c.After == 10 ? 89 : 9}) << c.What;
  }
}

TEST(PlotColumns, WindowPastTheEndContinuesAtFrameZero) {
  // 8 frames, window 0..7 from frame 5 on 2 columns: frames 5,6,7,0 then 1,2,3,4.
  std::vector<int16_t> samples(8, 10);
  samples[0] = 90;
  samples[4] = 30;
  RasterPlot p({0, 99, 7, 0}, 2, 100);
  PlotInt16Array(p.Target, samples, 8, 5, 1, 0);
  // Frame 0, with its 90, falls in the first column and stretches it up to row 9; the 30 in frame
  // 4 takes the second up to row 69.
  EXPECT_EQ(InkedRows(p.Canvas, 0), RowRange(9, 89));
  EXPECT_EQ(InkedRows(p.Canvas, 1), RowRange(69, 89));
}

TEST(PlotColumns, ColumnEndingAtTheArrayEndTakesItsSuccessorFromFrameZero) {
  // From frame 4, column 0 holds frames 4-7 (the last of the array); column 1 starts at frame 0,
  // whose value decides the join.
  const std::vector<int16_t> samples = {90, 90, 90, 90, 10, 10, 10, 10};
  PlotFixture f({0, 99, 7, 0}, 2, 100);
  PlotInt16Array(f.Target, samples, 8, 4, 1, 0);
  // The leading stroke repeats the first sample's row, 89. Column 0 would be 89..89 alone, but its
  // successor is frame 0 with 90, so the midpoint 50 (row 49) extends it up to row 50 and column 1
  // down to row 49.
  const std::vector<Stroke> expected = {{-1, 89, 89}, {0, 89, 50}, {1, 49, 9}};
  EXPECT_EQ(f.Columns.Strokes, expected);
}

}  // namespace
}  // namespace zoomdisp::testing
