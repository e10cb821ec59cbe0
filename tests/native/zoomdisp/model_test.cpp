/*
 * Checks the display's state through its world, visible window, size limits, scroll position,
 * selection and mouse. The tests call setters on a DisplayModel, then read its state and the calls
 * it made on the recording hooks. A changed view asks for a repaint at once, but a scroll moves
 * the window, and window and zoom events fire, only when ApplyLayout runs. Take returns the
 * recorded calls and empties the list, so a later check sees only what came after it.
 */
#include <gtest/gtest.h>

#include "tests/native/zoomdisp/recording_hooks.h"
#include "zoomdisp/core/display_model.h"

namespace zoomdisp {
namespace {

using Calls = std::vector<std::string>;

class ModelTest : public ::testing::Test {
 protected:
  // Declared before the model, which is built from it and calls it: members are made in this order
  // and destroyed in reverse.
  testing::RecordingHooks hooks;
  DisplayModel model{hooks};

  // World x 0..999, y 0..255, shown whole, laid out, with nothing recorded.
  void UseSmallWorld() {
    // The world goes first, because the window is clamped into it. Redraw makes a layout pending
    // even if the window did not change, and ApplyLayout then uses up the first WindowChange, so a
    // test sees only its own events.
    model.SetWorldRect({0, 255, 999, 0});
    model.SetWindowRect(model.World());
    model.Redraw();
    model.ApplyLayout();
    hooks.Calls.clear();
  }
};

TEST_F(ModelTest, NewDisplayShowsTheWholeDefaultWorld) {
  // Right is one below INT32_MAX so that the inclusive width, Right - Left + 1, still fits in 32
  // bits.
  const WorldRect world{0, 32767, 2147483646, -32768};
  EXPECT_EQ(model.World(), world);
  EXPECT_EQ(model.Window(), world);
  EXPECT_EQ(model.WorldWidth(), 2147483647);
  EXPECT_EQ(model.WorldHeight(), 65536);
  EXPECT_EQ(model.MinWindowWidth(), 32);
  EXPECT_EQ(model.MinWindowHeight(), 16);
  EXPECT_EQ(model.MaxWindowWidth(), 2147483647);
  EXPECT_EQ(model.MaxWindowHeight(), 65536);
  EXPECT_EQ(model.ScrollX(), 0);
  EXPECT_EQ(model.ScrollY(), -32768);
  EXPECT_EQ(model.LastReportedWindow(), WorldRect{});
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST_F(ModelTest, InvalidRectanglesRaiseAndChangeNothing) {
  // Left must be below Right and Bottom below Top, strictly: the first two have equal edges, the
  // others reversed ones.
  const WorldRect bad[] = {{5, 10, 5, 0}, {0, 10, 100, 10}, {100, 10, 0, 0}, {0, 0, 100, 10}};
  for (const WorldRect& r : bad) {
    SCOPED_TRACE(::testing::Message() << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom);
    try {
      model.SetWorldRect(r);
      ADD_FAILURE() << "SetWorldRect accepted it";
    } catch (const EWindowSize& e) {
      EXPECT_STREQ(e.what(), "Invalid window size");
    }
    EXPECT_THROW(model.SetWindowRect(r), EWindowSize);
  }
  EXPECT_THROW(model.SetWindowWidth(0), EWindowSize);
  EXPECT_THROW(model.SetWorldHeight(-1), EWindowSize);
  EXPECT_EQ(model.World(), (WorldRect{0, 32767, 2147483646, -32768}));
  EXPECT_EQ(model.Window(), model.World());
  EXPECT_EQ(model.ScrollY(), -32768);
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST_F(ModelTest, SmallerWorldCutsTheMaximaAndClampsTheWindow) {
  model.SetWorldRect({0, 255, 999, 0});
  EXPECT_EQ(model.MaxWindowWidth(), 1000);
  EXPECT_EQ(model.MaxWindowHeight(), 256);
  EXPECT_EQ(model.Window(), (WorldRect{0, 255, 999, 0}));
  EXPECT_EQ(model.ScrollX(), 0);
  EXPECT_EQ(model.ScrollY(), 0);
}

TEST_F(ModelTest, WorldMovedAwayClampsTheWindowWithoutRedraw) {
  UseSmallWorld();
  model.SetWindowRect({0, 100, 99, 0});
  model.ApplyLayout();
  hooks.Calls.clear();
  model.SetWorldRect({1000, 355, 1999, 100});
  // The window keeps its size of 100 x 101 and moves only as far as it must: right by 1000 to the
  // new Left, up by 100 to the new Bottom.
  EXPECT_EQ(model.Window(), (WorldRect{1000, 200, 1099, 100}));
  EXPECT_EQ(model.ScrollX(), 1000);
  EXPECT_EQ(model.ScrollY(), 100);
  // The caller shows the new world when it wants to.
  EXPECT_FALSE(model.LayoutPending());
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST_F(ModelTest, WorldEdgeBeyond32BitsIsInvalid) {
  EXPECT_THROW(model.SetWorldLeft(5), EWindowSize);  // Right would be 2147483651
  model.SetWorldRect({5, 255, 1004, 0});
  EXPECT_THROW(model.SetWorldWidth(2147483647), EWindowSize);
  EXPECT_EQ(model.World(), (WorldRect{5, 255, 1004, 0}));
}

struct EdgeCase {
  const char* name;
  void (DisplayModel::*setter)(int32_t);
  int32_t value;
  WorldRect window;
};

TEST_F(ModelTest, WindowEdgeSettersKeepTheRightEdges) {
  // The start is 100 wide and 101 high. Width 10 grows to 32 from Left, so Right is 231. Height 3
  // gives 200..198 and grows to 16 from Bottom, so Top moves to 198 + 15 = 213. Left 950 would end
  // at 1049 and is shifted back by 50. Width 5000 is cut to 1000, which forces Left to 0.
  const EdgeCase cases[] = {
      {"Left keeps the width", &DisplayModel::SetWindowLeft, 300, {300, 200, 399, 100}},
      {"Top keeps the height", &DisplayModel::SetWindowTop, 150, {200, 150, 299, 50}},
      {"Width keeps Left", &DisplayModel::SetWindowWidth, 50, {200, 200, 249, 100}},
      {"Height keeps Top", &DisplayModel::SetWindowHeight, 40, {200, 200, 299, 161}},
      {"Width below the minimum", &DisplayModel::SetWindowWidth, 10, {200, 200, 231, 100}},
      {"Height below the minimum", &DisplayModel::SetWindowHeight, 3, {200, 213, 299, 198}},
      {"Left past the world's end", &DisplayModel::SetWindowLeft, 950, {900, 200, 999, 100}},
      {"Width past the world", &DisplayModel::SetWindowWidth, 5000, {0, 200, 999, 100}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseSmallWorld();
    model.SetWindowRect({200, 200, 299, 100});
    (model.*c.setter)(c.value);
    EXPECT_EQ(model.Window(), c.window);
    EXPECT_EQ(model.ScrollX(), c.window.Left);
    EXPECT_EQ(model.ScrollY(), c.window.Bottom);
  }
}

TEST_F(ModelTest, MinimumWidthAtTheWorldsEndShiftsTheWindowLeft) {
  UseSmallWorld();
  model.SetWindowRect({980, 255, 999, 0});  // 20 wide: widened to 32 from Left, then shifted back
  EXPECT_EQ(model.Window(), (WorldRect{968, 255, 999, 0}));
}

// Left and Top move the world with its size kept; Width and Height keep Left and Top. Each step
// builds on the last: Top 511 with 256 rows gives Bottom 256, then a height of 100 gives 412.
TEST_F(ModelTest, WorldEdgeSettersKeepTheRightEdges) {
  UseSmallWorld();
  model.SetWorldLeft(100);
  EXPECT_EQ(model.World(), (WorldRect{100, 255, 1099, 0}));
  model.SetWorldTop(511);
  EXPECT_EQ(model.World(), (WorldRect{100, 511, 1099, 256}));
  model.SetWorldWidth(500);
  EXPECT_EQ(model.World(), (WorldRect{100, 511, 599, 256}));
  EXPECT_EQ(model.MaxWindowWidth(), 500);
  model.SetWorldHeight(100);
  EXPECT_EQ(model.World(), (WorldRect{100, 511, 599, 412}));
  EXPECT_EQ(model.MaxWindowHeight(), 100);
  EXPECT_EQ(model.Window(), model.World());
}

TEST_F(ModelTest, WindowMovedPast32BitsStaysInsideTheWorld) {
  model.SetWindowLeft(100);  // Right would be 2147483746; the maximum width shifts it back
  EXPECT_EQ(model.Window().Left, 0);
  EXPECT_EQ(model.Window().Right, 2147483646);
  // While the form loads nothing is clamped: the far edge is cut to the world's edge.
  model.SetFormLoading(true);
  model.SetWindowLeft(100);
  EXPECT_EQ(model.Window().Left, 100);
  EXPECT_EQ(model.Window().Right, 2147483646);
}

struct LimitsCase {
  const char* name;
  int32_t minWidth, minHeight, maxHeight, maxWidth;
  int32_t wantMinWidth, wantMinHeight, wantMaxHeight, wantMaxWidth;
};

TEST_F(ModelTest, WindowLimitsFollowTheMinRules) {
  // Each minimum is first cut to the requested maximum, and the maximum is then held between 2 and
  // the world's size. The last case shows the order: a maximum width of -5 pulls the minimum to -5
  // before it is itself raised to 2.
  const LimitsCase cases[] = {
      {"in range", 10, 8, 100, 500, 10, 8, 100, 500},
      {"min above max", 600, 200, 100, 500, 500, 100, 100, 500},
      {"max above the world", 10, 8, 9999, 9999, 10, 8, 256, 1000},
      {"max below two", 1, 1, 0, -5, -5, 0, 2, 2},
  };
  for (const LimitsCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseSmallWorld();
    model.SetWindowLimits(c.minWidth, c.minHeight, c.maxHeight, c.maxWidth);
    EXPECT_EQ(model.MinWindowWidth(), c.wantMinWidth);
    EXPECT_EQ(model.MinWindowHeight(), c.wantMinHeight);
    EXPECT_EQ(model.MaxWindowHeight(), c.wantMaxHeight);
    EXPECT_EQ(model.MaxWindowWidth(), c.wantMaxWidth);
    // Holds even with a minimum of -5, because a maximum of at least 2 leaves room for two
    // distinct edges.
    EXPECT_TRUE(model.Window().IsValid());
  }
}

TEST_F(ModelTest, LimitsThatShrinkTheWindowRedraw) {
  UseSmallWorld();
  model.SetMaxWindowWidth(1000);
  EXPECT_TRUE(hooks.Calls.empty());
  model.SetMaxWindowWidth(100);
  EXPECT_EQ(model.Window(), (WorldRect{0, 255, 99, 0}));
  EXPECT_EQ(hooks.Take(), Calls{"InvalidateAll"});
  model.SetMinWindowHeight(300);  // cut to the maximum height, 256: the window already is
  EXPECT_EQ(model.MinWindowHeight(), 256);
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST_F(ModelTest, ClampRectAnswersWhetherItChanged) {
  UseSmallWorld();
  WorldRect inside{100, 200, 199, 100};
  EXPECT_FALSE(model.ClampRect(inside));
  WorldRect outside{-50, 300, 49, 100};
  EXPECT_TRUE(model.ClampRect(outside));
  // The rectangle is 100 wide and 201 high and is moved by +50 and -45 with its size kept, not
  // cut.
  EXPECT_EQ(outside, (WorldRect{0, 255, 99, 55}));
  model.SetFormLoading(true);
  WorldRect tiny{0, 1, 1, 0};
  EXPECT_FALSE(model.ClampRect(tiny));
  // 2 x 2 is below the minimum of 32 x 16, but clamping is off while the form loads.
  EXPECT_EQ(tiny, (WorldRect{0, 1, 1, 0}));
}

TEST_F(ModelTest, ReadingStoredPropertiesTakesValuesAsTheyCome) {
  // The window arrives here before its world, and the limits exceed that world's 1000 x 256, so
  // nothing may be clamped against values not read yet.
  model.SetReadingProperties(true);
  model.SetWindowRect({10, 100, 499, 0});
  model.SetWorldRect({0, 255, 999, 0});
  model.SetWindowLimits(5000, 16, 100000, 9000);
  EXPECT_EQ(model.MaxWindowWidth(), 9000);
  EXPECT_EQ(model.MinWindowWidth(), 5000);
  EXPECT_EQ(model.MaxWindowHeight(), 100000);
  model.SetReadingProperties(false);
  model.SetFormLoading(true);
  model.SetWindowRect({10, 100, 20, 90});
  EXPECT_EQ(model.Window(), (WorldRect{10, 100, 20, 90}));
}

TEST_F(ModelTest, ScrollToStaysInsideTheWorldAndMovesTheWindowOnlyAtLayout) {
  UseSmallWorld();
  model.SetWindowRect({0, 63, 99, 0});
  hooks.Calls.clear();
  model.ScrollTo(5000, 5000);
  // The window is 100 x 64, so the last positions are 1000 - 100 = 900 and 256 - 64 = 192.
  EXPECT_EQ(model.ScrollX(), 900);
  EXPECT_EQ(model.ScrollY(), 192);
  EXPECT_EQ(model.Window().Left, 0);
  EXPECT_EQ(hooks.Take(), Calls{"InvalidateAll"});
  model.ScrollTo(900, 192);
  EXPECT_TRUE(hooks.Calls.empty());
  // Relative to the window as shown, not to the pending position.
  model.ScrollBy(10, 10);
  EXPECT_EQ(model.ScrollX(), 10);
  EXPECT_EQ(model.ScrollY(), 10);
  // Targets are 64-bit, and one far below the world ends at its first position instead of
  // wrapping.
  model.ScrollTo(INT64_MIN / 2, INT64_MIN / 2);
  EXPECT_EQ(model.ScrollX(), 0);
  EXPECT_EQ(model.ScrollY(), 0);
  model.ScrollTo(250, 20);
  model.ApplyLayout();
  // Only the layout gives the window its scroll position; Top is 20 + 63 = 83.
  EXPECT_EQ(model.Window(), (WorldRect{250, 83, 349, 20}));
}

TEST_F(ModelTest, ScrollingTheDefaultWorldDoesNotWrap) {
  model.SetMaxWindowWidth(1000);
  model.ApplyLayout();
  model.ScrollTo(INT32_MAX, 0);
  model.ApplyLayout();
  EXPECT_EQ(model.Window().Right, 2147483646);
  // Left is already near the 32-bit limit, so adding INT32_MAX needs wider arithmetic. The result
  // is held at the last Left, the world's Right less 999.
  model.ScrollBy(INT32_MAX, 0);
  EXPECT_EQ(model.ScrollX(), 2147483646 - 999);
}

TEST_F(ModelTest, ApplyLayoutRunsItsStepsInOrderOnce) {
  EXPECT_FALSE(model.ApplyLayout());
  model.Redraw();
  model.Redraw();
  EXPECT_TRUE(model.LayoutPending());
  EXPECT_TRUE(model.ApplyLayout());
  // The first layout reports the window (the last reported one starts empty); it is the largest.
  EXPECT_EQ(hooks.Take(), (Calls{"InvalidateAll", "InvalidateAll", "UpdateScrollBars",
                                 "RepositionMarkers", "WindowChange", "ZoomMin"}));
  EXPECT_EQ(model.LastReportedWindow(), model.Window());
  EXPECT_TRUE(model.BufferDirty());
  EXPECT_FALSE(model.LayoutPending());
  EXPECT_FALSE(model.ApplyLayout());
  // A tenth of the window's width and height, cut down: 65536 / 10 is 6553.
  EXPECT_EQ(model.HorzLineStep(), 214748364);
  EXPECT_EQ(model.VertLineStep(), 6553);
}

TEST_F(ModelTest, WindowChangeFiresOncePerChangedWindow) {
  UseSmallWorld();
  model.SetWindowRect({100, 200, 199, 100});
  model.SetWindowRect({100, 200, 199, 100});
  model.ApplyLayout();
  EXPECT_EQ(hooks.Count("WindowChange"), 1);
  hooks.Calls.clear();
  // This moves the pending position to 150; ScrollBy(0, 0) counts from the shown window and so
  // puts it back to 100. A layout is still pending, but the window it arrives at has been reported
  // already.
  model.ScrollBy(50, 0);
  model.ScrollBy(0, 0);
  model.ScrollTo(100, 100);
  EXPECT_TRUE(model.ApplyLayout());
  EXPECT_EQ(hooks.Count("WindowChange"), 0);
  model.Redraw();
  model.ApplyLayout();
  EXPECT_EQ(hooks.Count("WindowChange"), 0);
}

TEST_F(ModelTest, ZoomMaxAndMinFireAtTheLimits) {
  UseSmallWorld();
  model.SetWindowRect({0, 15, 10, 0});  // widened to the minimum, 32 x 16
  model.ApplyLayout();
  // ZoomMax belongs to the smallest window and ZoomMin to the largest; 32 x 16 meets the minimum
  // in both directions.
  EXPECT_EQ(hooks.Count("ZoomMax"), 1);
  EXPECT_EQ(hooks.Count("ZoomMin"), 0);
  model.SetWindowRect(model.World());
  model.ApplyLayout();
  EXPECT_EQ(hooks.Count("ZoomMin"), 1);
  // A window wide as the minimum but taller is neither.
  model.SetWindowRect({0, 99, 31, 0});
  model.ApplyLayout();
  EXPECT_EQ(hooks.Count("ZoomMax"), 1);
  EXPECT_EQ(hooks.Count("ZoomMin"), 1);
}

TEST_F(ModelTest, ZoomMaxAndMinNeverFireWhenTheSizeIsFixed) {
  UseSmallWorld();
  // Minimum and maximum are both 100 x 50, so the window sits at both limits at once and neither
  // zoom event fires, while WindowChange still comes for each new window.
  model.SetWindowLimits(100, 50, 50, 100);
  model.ApplyLayout();
  model.ScrollBy(100, 100);
  model.ApplyLayout();
  EXPECT_EQ(hooks.Count("WindowChange"), 2);
  EXPECT_EQ(hooks.Count("ZoomMax"), 0);
  EXPECT_EQ(hooks.Count("ZoomMin"), 0);
}

TEST_F(ModelTest, MappingMatchesTheClientMaxima) {
  model.SetWorldRect({0, 255, 1000, 0});
  model.SetWindowRect({0, 255, 1000, 0});
  model.SetClientSize(501, 101);
  const ClientMapping m = model.Mapping();
  EXPECT_EQ(m.MaxX, 500);
  EXPECT_EQ(m.MaxY, 100);
  EXPECT_DOUBLE_EQ(m.WorldToClientX(500), 250);
  EXPECT_DOUBLE_EQ(m.WorldToClientY(0), 100);
  EXPECT_DOUBLE_EQ(m.WorldToClientY(255), 0);
  EXPECT_DOUBLE_EQ(m.ClientToWorldX(250), 500);
}

TEST_F(ModelTest, WorldPositionIsReportedOnlyWhileTheMouseIsInside) {
  UseSmallWorld();
  model.SetClientSize(1000, 256);
  model.ReportMousePosition(10, 10);
  EXPECT_TRUE(hooks.Calls.empty());
  // MouseMoved also marks the mouse as inside. Pixel 999 is the last of 1000 and maps to world x
  // 999; row 0 is the top, 255.
  model.MouseMoved(999, 0);
  EXPECT_EQ(hooks.Take(), Calls{"WorldPos"});
  EXPECT_FLOAT_EQ(hooks.WorldX, 999);
  EXPECT_FLOAT_EQ(hooks.WorldY, 255);
  // A new window reports the last position again, mapped through it.
  model.SetWindowRect({0, 127, 499, 0});
  model.ApplyLayout();
  EXPECT_EQ(hooks.Count("WorldPos"), 1);
  EXPECT_FLOAT_EQ(hooks.WorldX, 499);
  EXPECT_FLOAT_EQ(hooks.WorldY, 127);
  hooks.Calls.clear();
  model.DoMouseLeave();
  model.DoMouseLeave();
  model.ReportMousePosition(5, 5);
  // The second leave is ignored, and so is the position given while outside: (999, 0) stays the
  // last one.
  EXPECT_EQ(hooks.Take(), Calls{"MouseLeave"});
  EXPECT_EQ(model.LastMousePosition(), (ClientPoint{999, 0}));
  model.SetMouseInside();
  model.ReportMousePosition(5, 5);
  EXPECT_EQ(hooks.Take(), Calls{"WorldPos"});
}

TEST_F(ModelTest, SelectionIsClampedOrderedAndReportedOnce) {
  UseSmallWorld();
  model.SetWorldRect({5, 255, 999, 0});
  model.SetSelection(30, 20);
  EXPECT_EQ(model.SelectionStart(), 20);
  EXPECT_EQ(model.SelectionEnd(), 30);
  model.SetSelectionStart(10);
  EXPECT_EQ(model.SelectionStart(), 10);
  EXPECT_EQ(model.SelectionEnd(), 30);
  model.SetSelectionStart(40);
  // A start beyond the end swaps the two: 40 and 30 become 30..40.
  EXPECT_EQ(model.SelectionStart(), 30);
  EXPECT_EQ(model.SelectionEnd(), 40);
  model.SetSelectionStart(-7);
  EXPECT_EQ(model.SelectionStart(), 5);
  model.SetSelectionEnd(123456);
  EXPECT_EQ(model.SelectionEnd(), 999);
  hooks.Calls.clear();
  // Reversed or out of range, but after ordering and clamping both calls equal the present
  // selection, so neither reports.
  model.SetSelection(999, 5);
  model.SetSelectionEnd(5000);
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST_F(ModelTest, SelectionChangeRedrawsTheOldStripThenTheNew) {
  UseSmallWorld();
  model.SetClientSize(1000, 200);
  model.SetControlHeight(220);
  model.SetSelection(10, 20);
  EXPECT_EQ(hooks.Take(), (Calls{"Strip", "Strip", "SelectionChange"}));
  ASSERT_EQ(hooks.Strips.size(), 2u);
  // The old selection 0..0 covers column 0. In the new one the right edge is one past column 20,
  // and the bottom is the client's 200, not the control's 220.
  EXPECT_EQ(hooks.Strips[0], (PixelRect{0, 0, 1, 200}));
  EXPECT_EQ(hooks.Strips[1], (PixelRect{10, 0, 21, 200}));
}

TEST_F(ModelTest, SelectionStripIsCutToTheClient) {
  model.SetClientSize(501, 300);
  EXPECT_EQ(model.SelectionStrip(), (PixelRect{0, 0, 1, 128}));  // (0, 0): one column
  model.SetWindowRect({1000, 32767, 1999, -32768});
  model.SetSelection(0, 999);  // wholly left of the window
  EXPECT_EQ(model.SelectionStrip(), PixelRect{});
  model.SetSelection(1500, 2147483646);  // runs far past the right edge
  // 500 * 500 / 999 is 250.25, so the strip starts at column 250; its right edge is held to the
  // client's 501.
  EXPECT_EQ(model.SelectionStrip(), (PixelRect{250, 0, 501, 128}));
  model.SetClientSize(0, 0);
  EXPECT_EQ(model.SelectionStrip(), PixelRect{});
}

TEST_F(ModelTest, SelectionStripRoundsHalfColumnsToEven) {
  // Two world units to a column: odd world x lands on a half column.
  model.SetClientSize(101, 300);
  model.SetWindowRect({0, 32767, 200, -32768});
  struct Case {
    int32_t start, end;
    int32_t left, right;
  };
  for (const Case& k : {Case{1, 5, 0, 3},       // 0.5 and 2.5 go down to the even column
                        Case{3, 7, 2, 5},       // 1.5 and 3.5 go up to it
                        Case{4, 4, 2, 3},       // a whole column
                        Case{199, 200, 100, 101}}) {  // 99.5 goes up to the last column
    SCOPED_TRACE(::testing::Message() << k.start << ".." << k.end);
    model.SetSelection(k.start, k.end);
    // Right is one past the end's column: world 7 is 3.5, goes to 4 and gives 5, and world 200 at
    // column 100 gives 101, the client's width.
    const PixelRect strip = model.SelectionStrip();
    EXPECT_EQ(strip.Left, k.left);
    EXPECT_EQ(strip.Right, k.right);
  }
}

}  // namespace
}  // namespace zoomdisp
