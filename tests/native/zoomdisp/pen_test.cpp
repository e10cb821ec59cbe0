#include "zoomdisp/core/pen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot_fixture.h"

namespace zoomdisp::testing {
namespace {

TEST(ClipCode, OutsideBitsByRegion) {
  struct Case {
    double X, Y;
    uint8_t Code;
  };
  const Case cases[] = {
      {5, 5, 1},   {0, 0, 1},    {9, 9, 1},    {-0.5, 5, 3},  {9.5, 5, 5},        {5, -1, 9},
      {5, 10, 17}, {-1, -1, 11}, {10, 10, 21}, {10, -1, 13},  {NAN, 5, 0},        {5, INFINITY, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClipCode(c.X, c.Y, 9, 9), c.Code) << c.X << "," << c.Y;
}

// Window 0..9 on a 10 x 10 client: world x is client x, world y is 9 - client y.
struct PenFixture {
  ClientMapping Map{{0, 9, 9, 0}, 9, 9};
  RecordingCanvas Canvas;
  WorldPen Pen;
  void MoveTo(double x, double clientY) { Pen.MoveTo(Canvas, Map, x, 9 - clientY); }
  void LineTo(double x, double clientY) { Pen.LineTo(Canvas, Map, x, 9 - clientY); }
};

TEST(WorldPen, LineToBeforeAnyMoveToDrawsNothing) {
  PenFixture f;
  f.LineTo(5, 5);
  EXPECT_TRUE(f.Canvas.Segments.empty());
  EXPECT_EQ(f.Pen.Code(), 1);  // the position is taken all the same
  f.LineTo(7, 5);
  ASSERT_EQ(f.Canvas.Segments.size(), 1u);
  EXPECT_EQ(f.Canvas.Segments[0], (Segment{{5, 5}, {7, 5}})) << "the next line starts at the pen position";
}

TEST(WorldPen, LeavingAndReenteringClipsAtTheBorders) {
  PenFixture f;
  f.MoveTo(0, 0);
  f.LineTo(18, 18);  // out through the bottom-right corner
  EXPECT_DOUBLE_EQ(f.Pen.X(), 18);
  EXPECT_DOUBLE_EQ(f.Pen.Y(), 18);
  EXPECT_EQ(f.Pen.Code(), 21);
  f.LineTo(0, 18);  // wholly below
  f.LineTo(0, 0);   // back in through the bottom edge
  f.LineTo(4, 2);   // inside: continues without a move
  const std::vector<Segment> expected = {{{0, 0}, {9, 9}}, {{0, 9}, {0, 0}}, {{0, 0}, {4, 2}}};
  EXPECT_EQ(f.Canvas.Segments, expected);
}

TEST(WorldPen, LineCrossingTheWholeClientIsClippedAtBothEnds) {
  PenFixture f;
  f.MoveTo(-10, 4);
  f.LineTo(20, 4);
  f.MoveTo(3, -30);
  f.LineTo(3, 40);
  const std::vector<Segment> expected = {{{0, 4}, {9, 4}}, {{3, 0}, {3, 9}}};
  EXPECT_EQ(f.Canvas.Segments, expected);
}

TEST(WorldPen, NonFinitePointsDrawNothing) {
  PenFixture f;
  f.MoveTo(NAN, 3);
  f.LineTo(4, 4);
  f.LineTo(INFINITY, 4);
  f.LineTo(1, 1);
  EXPECT_TRUE(f.Canvas.Segments.empty());
}

}  // namespace
}  // namespace zoomdisp::testing
