/*
 * Checks how scroll bar requests, bar settings and dragging outside the client move a model's
 * window over its world. World rectangles include both edges, so 200..299 is 100 wide, and y grows
 * upward while the vertical bar grows downward. ScrollX and ScrollY give the window's Left and
 * Bottom and are read straight after a request; Window() is read after a layout.
 */
#include <gtest/gtest.h>

#include "tests/native/zoomdisp/recording_hooks.h"
#include "zoomdisp/core/display_model.h"
#include "zoomdisp/core/scroll_bars.h"

namespace zoomdisp {
namespace {

constexpr ScrollBarKind H = ScrollBarKind::Horizontal;
constexpr ScrollBarKind V = ScrollBarKind::Vertical;

// World x 0..999, y 0..255, windows down to 2 x 2; shows `window`, laid out.
void Show(DisplayModel& model, const WorldRect& window) {
  model.SetWorldRect({0, 255, 999, 0});
  // The maximum is 256 high by 1000 wide, which is the whole world with both edges counted.
  model.SetWindowLimits(2, 2, 256, 1000);
  model.SetWindowRect(window);
  model.ApplyLayout();
}

class ScrollTest : public ::testing::Test {
 protected:
  // Must stay declared before model, which is constructed with it.
  testing::RecordingHooks hooks;
  DisplayModel model{hooks};

  // Hides the free function of the same name, hence the qualified call. Clearing the calls
  // afterwards lets a test see just what its own steps caused.
  void Show(const WorldRect& window) {
    zoomdisp::Show(model, window);
    hooks.Calls.clear();
  }
  void Layout() { model.ApplyLayout(); }
};

TEST_F(ScrollTest, HorizontalBarShowsTheWindowInTheWorld) {
  Show({200, 255, 299, 0});
  EXPECT_EQ(BarScrollInfo(model, H), (ScrollInfo{0x17, 0, 999, 100, 200, 200}));
  // kThumbPosition takes its value from the fourth argument, kThumbTrack from the fifth.
  ScrollRequest(model, H, kThumbPosition, 900, 0);
  Layout();
  EXPECT_EQ(model.Window().Left, 900);
  EXPECT_EQ(model.Window().Right, 999);
  model.SetWindowRect({200, 255, 299, 0});
  ScrollRequest(model, H, kBottom, 0, 0);
  Layout();
  EXPECT_EQ(model.Window().Left, 900);
  // The last possible Left is 999 - 100 + 1 = 900; 950 would put the right edge past the world.
  ScrollRequest(model, H, kThumbPosition, 950, 0);
  EXPECT_EQ(model.ScrollX(), 900);
}

TEST_F(ScrollTest, VerticalBarRunsFromTheWorldsTopDown) {
  Show({0, 163, 99, 100});
  // The bar works with the negated Top: world 255..0 becomes -255..0 and Top 163 becomes -163. The
  // page is 163 - 100 + 1 = 64.
  EXPECT_EQ(BarScrollInfo(model, V), (ScrollInfo{0x17, -255, 0, 64, -163, -163}));
  // This is the position the window already has, so no hook may be called.
  ScrollRequest(model, V, kThumbPosition, -163, 0);
  EXPECT_TRUE(hooks.Calls.empty());
  ScrollRequest(model, V, kTop, 0, 0);
  Layout();
  EXPECT_EQ(model.Window().Top, 255);
  ScrollRequest(model, V, kThumbPosition, -100, 0);  // the window's Top becomes 100
  Layout();
  EXPECT_EQ(model.Window().Top, 100);
  // The height of 64 is kept: 100 - 63 = 37.
  EXPECT_EQ(model.Window().Bottom, 37);
  ScrollRequest(model, V, kBottom, 0, 0);
  Layout();
  EXPECT_EQ(model.Window().Bottom, 0);
}

// wantX and wantY are the resulting ScrollX and ScrollY, not distances.
struct RequestCase {
  ScrollBarKind kind;
  int32_t code;
  int32_t wantX, wantY;
};

TEST(ScrollRequests, LineAndPageRequestsMoveByStepsAndWindows) {
  // From a window 100 x 64 at (500, 100): line steps 10 and 6.
  const RequestCase cases[] = {
      {H, kLineUp, 490, 100},   {H, kLineDown, 510, 100}, {H, kPageUp, 400, 100},
      {H, kPageDown, 600, 100}, {H, kTop, 0, 100},        {H, 8, 500, 100},
      {V, kLineUp, 500, 106},   {V, kLineDown, 500, 94},  {V, kPageUp, 500, 164},
      {V, kPageDown, 500, 36},  {V, kTop, 500, 192},      {V, kBottom, 500, 0},
      {V, 8, 500, 100},
  };
  // A fresh model for each case, so no case starts from where the one before it ended. Vertical
  // kTop gives Bottom 255 - 64 + 1 = 192, and code 8 moves neither axis.
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.kind == H ? "H " : "V ") << c.code);
    NullDisplayHooks none;
    DisplayModel m{none};
    zoomdisp::Show(m, {500, 163, 599, 100});
    // The result is true for kThumbTrack, even when it moves nothing, and false for the codes
    // listed here.
    EXPECT_FALSE(ScrollRequest(m, c.kind, c.code, 0, 0));
    EXPECT_EQ(m.ScrollX(), c.wantX);
    EXPECT_EQ(m.ScrollY(), c.wantY);
  }
}

TEST_F(ScrollTest, ThumbTrackMovesTheWindowOnlyWhenTracking) {
  Show({500, 163, 599, 100});
  EXPECT_TRUE(ScrollRequest(model, H, kThumbTrack, 0, 300));
  EXPECT_TRUE(ScrollRequest(model, V, kThumbTrack, 0, -200));
  EXPECT_EQ(model.ScrollX(), 500);
  EXPECT_EQ(model.ScrollY(), 100);
  EXPECT_TRUE(hooks.Calls.empty());
  model.SetScrollBarTracking(H, true);
  model.SetScrollBarTracking(V, true);
  EXPECT_TRUE(ScrollRequest(model, H, kThumbTrack, 0, 300));
  EXPECT_TRUE(ScrollRequest(model, V, kThumbTrack, 0, -200));
  Layout();
  // Track value -200 means Top 200, so Bottom is 200 - 63 = 137.
  EXPECT_EQ(model.Window(), (WorldRect{300, 200, 399, 137}));
}

TEST_F(ScrollTest, LineStepIsAPageFractionOfTheWindowAndAtLeastOne) {
  Show({0, 24, 24, 20});
  // The window is 25 x 5 and the default fraction is 10: 25 / 10 gives 2, while 5 / 10 gives 0 and
  // is raised to 1.
  EXPECT_EQ(model.HorzLineStep(), 2);
  EXPECT_EQ(model.VertLineStep(), 1);
  Show({0, 255, 4, 0});
  EXPECT_EQ(model.HorzLineStep(), 1);
  EXPECT_EQ(model.VertLineStep(), 25);
  // The fraction is held to 1..32767, which also keeps a zero from becoming the divisor.
  model.SetScrollBarPageFraction(V, 0);
  EXPECT_EQ(model.VertScrollBar().PageFraction, 1);
  model.SetScrollBarPageFraction(V, 100000);
  EXPECT_EQ(model.VertScrollBar().PageFraction, 32767);
  model.SetScrollBarPageFraction(V, 100);
  model.Redraw();
  Layout();
  // 256 rows / 100, rounded down.
  EXPECT_EQ(model.VertLineStep(), 2);
}

TEST_F(ScrollTest, HiddenBarCoversItsWholeRange) {
  Show({500, 163, 599, 100});
  model.SetScrollBarVisible(H, false);
  model.SetScrollBarVisible(H, false);
  model.SetScrollBarVisible(V, false);
  // Three calls but two updates: hiding a bar that is already hidden reports nothing.
  EXPECT_EQ(hooks.Take(), (std::vector<std::string>{"UpdateScrollBars", "UpdateScrollBars"}));
  EXPECT_EQ(BarScrollInfo(model, H), (ScrollInfo{0x17, 0, 999, 1000, 500, 500}));
  // The position is worked out from Bottom and the page, so the larger page moves it: -(100 + 256
  // - 1) = -355, below the bar's own minimum. With the normal page of 64 it would be -163.
  EXPECT_EQ(BarScrollInfo(model, V), (ScrollInfo{0x17, -255, 0, 256, -355, -355}));
  model.SetScrollBarPersistent(H, true);
  model.SetScrollBarPersistent(H, true);
  EXPECT_EQ(hooks.Take(), std::vector<std::string>{"RewriteMask H"});
  // Persistence adds bit 0x08 to the usual 0x17.
  EXPECT_EQ(BarScrollInfo(model, H).Mask, 0x1Fu);
  // Code still scrolls.
  ScrollRequest(model, H, kLineDown, 0, 0);
  EXPECT_EQ(model.ScrollX(), 510);
}

TEST_F(ScrollTest, FullRangeWorldSaturatesTheBarsValues) {
  model.SetReadingProperties(true);
  model.SetWorldRect({INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN});
  model.SetReadingProperties(false);
  model.SetScrollBarVisible(H, false);
  const ScrollInfo h = BarScrollInfo(model, H);
  // A hidden bar's page is the whole extent, here 2^32, one more than the field can hold.
  EXPECT_EQ(h.Page, UINT32_MAX);
  const ScrollInfo v = BarScrollInfo(model, V);
  EXPECT_EQ(v.Min, -INT32_MAX);
  // Negating the world's Bottom, INT32_MIN, gives 2^31, which does not fit and is held at
  // INT32_MAX.
  EXPECT_EQ(v.Max, INT32_MAX);
}

TEST_F(ScrollTest, AssignCopiesOnlyVisible) {
  // Every field differs from the target's, so any that was copied by mistake would show.
  const TDisplayScrollBar source{V, false, 3, true, true};
  AssignScrollBar(model, H, source);
  const TDisplayScrollBar& bar = model.HorzScrollBar();
  EXPECT_EQ(bar.Kind, H);
  EXPECT_FALSE(bar.Visible);
  EXPECT_EQ(bar.PageFraction, 10);
  EXPECT_FALSE(bar.Persistent);
  EXPECT_FALSE(bar.Tracking);
}

TEST_F(ScrollTest, PositionIsTheScrollPositionOnTheBarsAxis) {
  EXPECT_EQ(BarPosition(model, V), -32768);
  SetBarPosition(model, V, -32768);  // as the manager's form stores it
  EXPECT_TRUE(hooks.Calls.empty());
  Show({500, 163, 599, 100});
  SetBarPosition(model, H, 300);
  EXPECT_EQ(model.ScrollX(), 300);
  EXPECT_EQ(model.ScrollY(), 100);
  // Here the vertical position is plain ScrollY, the window's Bottom, and not the negated Top that
  // BarScrollInfo reports.
  SetBarPosition(model, V, 20);
  EXPECT_EQ(BarPosition(model, H), 300);
  EXPECT_EQ(BarPosition(model, V), 20);
}

// wantDx and wantDy are changes in world units, so a positive wantDy means the window moves up.
struct AutoCase {
  const char* name;
  bool horz, vert;
  int32_t x, y;
  int32_t wantDx, wantDy;
};

TEST(AutoScroll, SpeedGrowsWithTheDistance) {
  // Window 30 x 30 at (500, 100): line steps 3; client 100 x 50.
  const AutoCase cases[] = {
      {"25 px left", true, false, -25, 10, -6, 0},
      {"5 px left", true, false, -5, 10, -3, 0},
      {"25 px right", true, false, 125, 10, 6, 0},
      {"on the right edge", true, false, 100, 10, 0, 0},
      {"far left: one window", true, false, -1000, 10, -30, 0},
      {"25 px above", false, true, 10, -25, 0, 6},
      {"25 px below", false, true, 10, 75, 0, -6},
      {"vertical is off", true, false, -25, -25, -6, 0},
      {"both", true, true, 135, -45, 9, 12},
      {"neither", false, false, -25, -25, 0, 0},
  };
  // The expected values fit a line step of 3 for every full 10 pixels outside the client, with at
  // least one step: 25 pixels give 6, 5 give 3, 45 give 12. At 1000 pixels that would be 300, but
  // the move stops at the window's width of 30.
  for (const AutoCase& c : cases) {
    SCOPED_TRACE(c.name);
    NullDisplayHooks none;
    DisplayModel m{none};
    zoomdisp::Show(m, {500, 129, 529, 100});
    m.SetAutoScrollHorz(c.horz);
    m.SetAutoScrollVert(c.vert);
    AutoScrollStep(m, c.x, c.y, 100, 50);
    EXPECT_EQ(m.ScrollX(), 500 + c.wantDx);
    EXPECT_EQ(m.ScrollY(), 100 + c.wantDy);
  }
}

}  // namespace
}  // namespace zoomdisp
