#include <gtest/gtest.h>

#include "tests/native/zoomdisp/recording_hooks.h"
#include "zoomdisp/core/display_model.h"
#include "zoomdisp/core/zoom_rect.h"

namespace zoomdisp {
namespace {

using TZoomMode::zmZoomIn;
using TZoomMode::zmZoomOut;

class ZoomRectTest : public ::testing::Test {
 protected:
  testing::RecordingHooks hooks;
  DisplayModel model{hooks};

  // World and window x 0..1000, y 255..0, on a client of 501 x 101 pixels.
  void SetUp() override {
    model.SetWorldRect({0, 255, 1000, 0});
    model.SetWindowRect(model.World());
    model.SetClientSize(501, 101);
    model.ApplyLayout();
    hooks.Calls.clear();
  }
};

TEST_F(ZoomRectTest, ZoomInTakesTheWorldUnderTheBand) {
  ZoomCorners c{10, 10, 109, 59};  // dragged from (10, 10) to (110, 60)
  EXPECT_EQ(ZoomRect(model, zmZoomIn, c), (WorldRect{20, 230, 218, 105}));
  EXPECT_EQ(c, (ZoomCorners{10, 10, 109, 59}));
  ZoomCorners reversed{109, 59, 10, 10};
  EXPECT_EQ(ZoomRect(model, zmZoomIn, reversed), (WorldRect{20, 230, 218, 105}));
  EXPECT_EQ(reversed, (ZoomCorners{10, 10, 109, 59}));
  // Any mode but zoom-out zooms in.
  ZoomCorners off{10, 10, 109, 59};
  EXPECT_EQ(ZoomRect(model, TZoomMode::zmZoomOff, off), (WorldRect{20, 230, 218, 105}));
}

TEST_F(ZoomRectTest, CornersAreOrderedAndNeverEmpty) {
  struct Case {
    ZoomCorners in, want;
  };
  const Case cases[] = {
      {{50, 60, 40, 30}, {40, 30, 50, 60}},
      {{50, 60, 50, 60}, {50, 60, 51, 61}},
      {{INT16_MAX, 5, INT16_MAX, 5}, {INT16_MAX - 1, 5, INT16_MAX, 6}},
  };
  for (Case c : cases) {
    ZoomRect(model, zmZoomIn, c.in);
    EXPECT_EQ(c.in, c.want);
  }
}

TEST_F(ZoomRectTest, ClickZoomsInToTheMinimumSizeAndReportsZoomMax) {
  ZoomCorners click{50, 50, 49, 49};  // released where pressed, made exclusive
  DoZoom(model, zmZoomIn, click);
  EXPECT_EQ(click, (ZoomCorners{49, 49, 50, 50}));
  // Two columns and rows at world (98, 131)-(100, 128), widened to 32 x 16 from Left and Bottom.
  EXPECT_EQ(model.Window(), (WorldRect{98, 143, 129, 128}));
  model.ApplyLayout();
  EXPECT_EQ(hooks.Count("ZoomMax"), 1);
}

TEST_F(ZoomRectTest, ZoomOutSqueezesTheWindowIntoTheBand) {
  model.SetWindowRect({400, 200, 599, 101});
  ZoomCorners c{100, 20, 350, 70};
  EXPECT_EQ(ZoomRect(model, zmZoomOut, c), (WorldRect{321, 239, 798, 2}));
}

TEST_F(ZoomRectTest, ClickZoomsOutToTheWorldAndReportsZoomMin) {
  model.SetWindowRect({400, 200, 599, 101});
  model.ApplyLayout();
  hooks.Calls.clear();
  ZoomCorners click{50, 50, 49, 49};
  DoZoom(model, zmZoomOut, click);
  EXPECT_EQ(model.Window(), model.World());
  model.ApplyLayout();
  EXPECT_EQ(hooks.Count("ZoomMin"), 1);
  // Already the whole world: nothing to do.
  hooks.Calls.clear();
  DoZoom(model, zmZoomOut, click);
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST(ZoomOut, OverflowTakesTheWorldsExtentOnThatAxis) {
  NullDisplayHooks hooks;
  DisplayModel model{hooks};
  model.SetClientSize(501, 101);
  ZoomCorners click{50, 50, 49, 49};  // x: 500 * 2147483646 overflows; y does not
  EXPECT_EQ(ZoomRect(model, zmZoomOut, click), model.World());

  // The product fits, the sum with the window's Left does not.
  model.SetWorldRect({-2147483647, 255, 0, 0});
  model.SetWindowRect({-2147483000, 255, -2147482001, 0});
  ZoomCorners c{49, 10, 50, 20};
  const WorldRect r = ZoomRect(model, zmZoomOut, c);
  EXPECT_EQ(r.Left, -2147483647);
  EXPECT_EQ(r.Right, -1);  // the maximum width, 2147483647, from the world's Left
}

TEST_F(ZoomRectTest, OnePixelClientLeavesTheWindowAsItIs) {
  model.SetClientSize(1, 101);
  ZoomCorners c{0, 10, 0, 20};
  DoZoom(model, zmZoomIn, c);
  EXPECT_EQ(model.Window(), model.World());
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST_F(ZoomRectTest, BandCollapsingToOneColumnRaisesWithMinimumSizeOne) {
  model.SetWindowLimits(1, 1, 256, 1001);
  model.SetWindowRect({0, 255, 10, 0});
  ZoomCorners c{10, 10, 11, 30};  // both columns map to world x 0
  EXPECT_THROW(DoZoom(model, zmZoomIn, c), EWindowSize);
  EXPECT_EQ(model.Window(), (WorldRect{0, 255, 10, 0}));
}

}  // namespace
}  // namespace zoomdisp
