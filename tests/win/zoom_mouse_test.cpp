// The display's answers to the mouse and to its scroll bars, sent as the system sends them: the
// rubber band, which presses start it, mouse leaving, the events of a window change, errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win/zoom_fixture.h"

namespace {

using test::kWhite;
using zoomdisp::TZoomMode;
using zoomdisp::WorldRect;

// Logs the display's events as text in the order they arrive, so that a test can compare the whole
// sequence. While the window shows the whole world, world x is client x * 2 and world y is 255 -
// client y * 2.55.
class ZoomMouse : public test::ZoomTest {
 protected:
  void SetUp() override {
    Make(501, 101, kWorld);
    // No bar takes room from the client when the window shrinks: the mapping stays 501 x 101.
    display->HorzScrollBar().SetVisible(false);
    display->VertScrollBar().SetVisible(false);
    display->OnMouseDown = [&](zoomdisp::TCustomZoomDisplay&, zoomdisp::TMouseButton, UINT, int, int) {
      log.push_back("MouseDown");
    };
    display->OnWindowChange = [&](zoomdisp::TCustomZoomDisplay&) { log.push_back("WindowChange"); };
    display->OnZoomMax = [&](zoomdisp::TCustomZoomDisplay&) { log.push_back("ZoomMax"); };
    display->OnZoomMin = [&](zoomdisp::TCustomZoomDisplay&) { log.push_back("ZoomMin"); };
    display->OnMouseLeave = [&](zoomdisp::TCustomZoomDisplay&) { log.push_back("MouseLeave"); };
    // int() drops the fraction: client row 50 is world 127.5 and is logged as 127.
    display->OnWorldPosChange = [&](zoomdisp::TCustomZoomDisplay&, float x, float y) {
      log.push_back("WorldPos " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    };
    log.clear();
  }
  // Paints at the end because window changes are reported with a paint, not by the call that makes
  // them.
  void Drag(UINT down, UINT up, POINT from, POINT to) {
    Send(display->Handle(), down, from.x, from.y);
    Send(display->Handle(), WM_MOUSEMOVE, to.x, to.y);
    Send(display->Handle(), up, to.x, to.y);
    Paint();
  }

  static constexpr WorldRect kWorld{0, 255, 1000, 0};
  std::vector<std::string> log;
};

TEST_F(ZoomMouse, RubberBandZoomsIn) {
  display->SetZoomMode(TZoomMode::zmZoomIn);
  Send(display->Handle(), WM_LBUTTONDOWN, 10, 10);
  Send(display->Handle(), WM_MOUSEMOVE, 110, 60);
  EXPECT_TRUE(display->Zooming());
  EXPECT_EQ(GetCapture(), display->Handle());
  // Read before the button goes up, since the band is on the screen only during the drag.
  const test::Picture band = test::Screen(*display);
  // The outline passes through both corner pixels, and no further.
  for (int edge : {10, 110}) EXPECT_GT(band.CountInColumnNot(edge, kWhite), 0) << edge;
  for (int edge : {10, 60}) EXPECT_GT(band.CountInRowNot(edge, kWhite), 0) << edge;
  for (int outside : {9, 111}) EXPECT_EQ(band.CountInColumnNot(outside, kWhite), 0) << outside;
  Send(display->Handle(), WM_LBUTTONUP, 110, 60);
  EXPECT_FALSE(display->Zooming());
  EXPECT_EQ(GetCapture(), nullptr);
  // The outline includes pixel (110, 60), but the stored corner stops one pixel short of it.
  EXPECT_EQ(display->Corners(), (zoomdisp::ZoomCorners{10, 10, 109, 59}));
  Paint();
  // Column 109 gives 218; row 10 gives 229.5, rounded to 230; row 59 gives 104.55, rounded to 105.
  EXPECT_EQ(display->GetWindowRect(), (WorldRect{20, 230, 218, 105}));
  // The band takes the press, so no MouseDown appears. The last entry is the resting cursor (110,
  // 60) seen through the new window: 20 + 110 * 198 / 500 = 63.56 and 230 - 60 * 125 / 100 = 155.
  EXPECT_EQ(log, (std::vector<std::string>{"WorldPos 220 102", "WindowChange", "WorldPos 63 155"}));
}

// One press that must not start a band. The name becomes the test's suffix, and down and up must
// belong to the same button.
struct Press {
  const char* name;
  TZoomMode mode;
  zoomdisp::TZoomStartMode start;
  UINT down, up;
};

class ZoomPress : public ZoomMouse, public ::testing::WithParamInterface<Press> {};

// Repeats the drag of RubberBandZoomsIn, but the window must stay as it was and the handler must
// see the press.
TEST_P(ZoomPress, GoesToTheApplicationWithoutABand) {
  display->SetZoomMode(GetParam().mode);
  display->SetZoomStartMode(GetParam().start);
  Drag(GetParam().down, GetParam().up, {10, 10}, {110, 60});
  EXPECT_EQ(display->GetWindowRect(), kWorld);
  // The press is logged ahead of the WorldPos of the move that follows it.
  EXPECT_EQ(log.front(), "MouseDown");
  EXPECT_EQ(std::count(log.begin(), log.end(), "WindowChange"), 0);
}

// Each case departs in one setting from a left press with zmZoomIn and zmAutomatic: the mode, the
// start mode or the button.
INSTANTIATE_TEST_SUITE_P(
    , ZoomPress,
    ::testing::Values(
        Press{"ZoomOff", TZoomMode::zmZoomOff, zoomdisp::TZoomStartMode::zmAutomatic, WM_LBUTTONDOWN, WM_LBUTTONUP},
        Press{"Manual", TZoomMode::zmZoomIn, zoomdisp::TZoomStartMode::zmManual, WM_LBUTTONDOWN, WM_LBUTTONUP},
        Press{"RightButton", TZoomMode::zmZoomIn, zoomdisp::TZoomStartMode::zmAutomatic, WM_RBUTTONDOWN,
              WM_RBUTTONUP}),
    [](const auto& info) { return info.param.name; });

// A click without movement spans no area, so the window shrinks to its smallest size instead of to
// a rectangle.
TEST_F(ZoomMouse, ClickZoomsInToTheMinimumAndReportsZoomMax) {
  display->SetZoomMode(TZoomMode::zmZoomIn);
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, {250, 50}, {250, 50});
  const WorldRect w = display->GetWindowRect();
  // Sizes count both ends: a width of 32 from Left 498 ends at 529, and a height of 16 from Bottom
  // 128 ends at 143.
  EXPECT_EQ(display->WindowWidth(), 32);
  EXPECT_EQ(display->WindowHeight(), 16);
  EXPECT_EQ(w.Left, 498);  // the column left of the click
  EXPECT_EQ(w.Bottom, 128);  // the click's row
  EXPECT_EQ(log.back(), "ZoomMax");
}

TEST_F(ZoomMouse, ClickInZoomOutShowsTheWholeWorldAndReportsZoomMin) {
  display->SetWindowRect({400, 200, 499, 100});
  // The paint delivers the event of this first change, so that clear() leaves only what the click
  // causes.
  Paint();
  log.clear();
  display->SetZoomMode(TZoomMode::zmZoomOut);
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, {250, 50}, {250, 50});
  EXPECT_EQ(display->GetWindowRect(), kWorld);
  EXPECT_EQ(log.back(), "ZoomMin");
}

TEST_F(ZoomMouse, SameWindowTwiceReportsOnce) {
  display->SetWindowRect({100, 200, 299, 100});
  display->SetWindowRect({100, 200, 299, 100});
  Paint();
  // Away and back before the next paint: the window ends where the last report left it, so no
  // second event follows.
  display->ScrollTo(150, 100);
  display->ScrollTo(100, 100);
  Paint();
  EXPECT_EQ(std::count(log.begin(), log.end(), "WindowChange"), 1);
}

TEST_F(ZoomMouse, LeavingOntoAMarkerDoesNotCount) {
  zoomdisp::THorzMarker& marker = display->AddHorzMarker();
  marker.SetPosition(500);  // client x 246..254, y 0..14
  Send(display->Handle(), WM_MOUSEMOVE, 250, 50);
  const POINT onMarker = ScreenPoint(display->Handle(), 250, 5);
  // The display judges by the real cursor position whether it was left, so the cursor moves before
  // the message is sent.
  SetCursorPos(onMarker.x, onMarker.y);
  SendMessageW(display->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(display->MouseInside());
  // Off the marker onto the top window: the display is left.
  const POINT outside = ScreenPoint(top.Get(), 700, 300);
  SetCursorPos(outside.x, outside.y);
  // The cursor was last over the marker, so the marker's window gets the message, and the display
  // must still notice that it was left.
  SendMessageW(marker.Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(display->MouseInside());
  SendMessageW(display->Handle(), WM_MOUSELEAVE, 0, 0);  // a second leave reports nothing
  EXPECT_EQ(log, (std::vector<std::string>{"WorldPos 500 127", "MouseLeave"}));
}

// A move after a leave has to count as entering anew, or the second leave would go unreported.
TEST_F(ZoomMouse, LeaveThenMoveReportsAgain) {
  Send(display->Handle(), WM_MOUSEMOVE, 0, 0);
  const POINT outside = ScreenPoint(top.Get(), 700, 300);
  SetCursorPos(outside.x, outside.y);
  SendMessageW(display->Handle(), WM_MOUSELEAVE, 0, 0);
  Send(display->Handle(), WM_MOUSEMOVE, 500, 100);
  // Movement over the non-client area ends the stay as well, without a WM_MOUSELEAVE.
  SendMessageW(display->Handle(), WM_NCMOUSEMOVE, HTVSCROLL, 0);  // onto a scroll bar
  EXPECT_EQ(log, (std::vector<std::string>{"WorldPos 0 255", "MouseLeave", "WorldPos 1000 0",
                                           "MouseLeave"}));
}

TEST_F(ZoomMouse, TooFewSamplesNamesTheDisplay) {
  const std::vector<int16_t> samples(1000);  // the window is 1001 wide
  try {
    display->PlotInt16Array(samples, 1000, 0, 1, 0);
    FAIL() << "no error";
  } catch (const zoomdisp::EZoomDisplayError& e) {
    EXPECT_STREQ(e.what(),
                 "TZoomDisplay ZoomDisplay1: PlotInt16Array: Length of array \"Samples\" < WindowWidth");
  }
  // One sample for each world column is just enough: 0 to 1000 is 1001 columns.
  const std::vector<int16_t> enough(1001);
  EXPECT_NO_THROW(display->PlotInt16Array(enough, 1001, 0, 1, 0));
}

// Equal Left and Right, or a height of 0, is refused by an exception, and the window keeps its old
// rectangle.
TEST_F(ZoomMouse, InvalidRectanglesRaiseFromTheSetters) {
  EXPECT_THROW(display->SetWorldRect({5, 10, 5, 0}), zoomdisp::EWindowSize);
  EXPECT_THROW(display->SetWindowHeight(0), zoomdisp::EWindowSize);
  EXPECT_EQ(display->GetWindowRect(), kWorld);
}

TEST(ZoomBitmapColors, FailureRaisesOutOfResources) {
  // A 32-bit picture has no colour table to set.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, 4, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  // Locals are destroyed in reverse order, so the guard ends before the DC and the bitmap; GDI
  // does not delete a bitmap that is still selected into a DC.
  const ui::Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const ui::MemoryDc dc(nullptr);
  const ui::SelectGuard select(dc.Get(), dib.Get());
  const zoomdisp::Color colors[2] = {0, 0xFFFFFF};
  try {
    zoomdisp::SetBitmapColors(dc.Get(), colors, 0);
    FAIL() << "no error";
  } catch (const zoomdisp::EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Out of system resources");
  }
}

class ZoomScrollBars : public test::ZoomTest {
 protected:
  // cbSize must be set before the call, or GetScrollInfo fails and the zeroed structure is
  // returned.
  SCROLLINFO Info(int bar) const {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(display->Handle(), bar, &si);
    return si;
  }
  // Sends a scroll request and paints its result. A thumb position is put into the bar itself
  // while the message's 16-bit position stays 0, so the display has to ask the bar; this also
  // carries negative positions such as -163. INT32_MIN stands for no position.
  void Request(UINT msg, int code, int setPos = INT32_MIN) {
    if (setPos != INT32_MIN) SetScrollPos(display->Handle(), msg == WM_HSCROLL ? SB_HORZ : SB_VERT, setPos, FALSE);
    SendMessageW(display->Handle(), msg, MAKEWPARAM(code, 0), 0);
    Paint();
  }
};

TEST_F(ZoomScrollBars, HorizontalBarAndItsRequests) {
  Make(300, 120, {0, 255, 999, 0});
  display->SetWindowRect({200, 255, 299, 0});
  Paint();
  SCROLLINFO si = Info(SB_HORZ);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 999);
  // The page is the inclusive window width, 299 - 200 + 1. The highest position is then 999 - 100
  // + 1 = 900, which SB_RIGHT reaches below.
  EXPECT_EQ(si.nPage, 100u);
  EXPECT_EQ(si.nPos, 200);
  Request(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(display->WindowLeft(), 210);  // a line is a tenth of the window
  // A page is the whole window width: 210 - 100 = 110.
  Request(WM_HSCROLL, SB_PAGELEFT);
  EXPECT_EQ(display->WindowLeft(), 110);
  Request(WM_HSCROLL, SB_THUMBPOSITION, 900);
  EXPECT_EQ(display->GetWindowRect().Right, 999);
  Request(WM_HSCROLL, SB_LEFT);
  EXPECT_EQ(display->WindowLeft(), 0);
  Request(WM_HSCROLL, SB_RIGHT);
  EXPECT_EQ(display->WindowLeft(), 900);
  EXPECT_EQ(Info(SB_HORZ).nPos, 900);
}

TEST_F(ZoomScrollBars, ThumbTrackMovesTheWindowOnlyWhenTracking) {
  Make(300, 120, {0, 255, 999, 0});
  display->SetWindowRect({200, 255, 299, 0});
  Paint();
  Request(WM_HSCROLL, SB_THUMBTRACK, 500);
  EXPECT_EQ(display->WindowLeft(), 200);
  EXPECT_EQ(Info(SB_HORZ).nPos, 500);  // only the thumb moved
  // From here the same request scrolls at once; before, the window stayed at 200 while the thumb
  // stood at 500.
  display->HorzScrollBar().SetTracking(true);
  Request(WM_HSCROLL, SB_THUMBTRACK, 600);
  EXPECT_EQ(display->WindowLeft(), 600);
}

// World y grows upward and the bar downward, so positions are negated world values: the world's
// Top 255 becomes nMin -255, and the window's Top 163 becomes nPos -163.
TEST_F(ZoomScrollBars, VerticalBarRunsDownTheWorld) {
  Make(300, 120, {0, 255, 999, 0});
  display->SetWindowRect({0, 163, 999, 100});
  Paint();
  SCROLLINFO si = Info(SB_VERT);
  EXPECT_EQ(si.nMin, -255);
  EXPECT_EQ(si.nMax, 0);
  EXPECT_EQ(si.nPage, 64u);
  EXPECT_EQ(si.nPos, -163);
  Request(WM_VSCROLL, SB_THUMBPOSITION, -163);
  EXPECT_EQ(display->GetWindowRect().Bottom, 100);
  // A tenth of the height 64 is 6 in whole numbers, which takes Bottom from 100 to 106.
  Request(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(display->GetWindowRect().Bottom, 106);
  Request(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(display->WindowTop(), 255);
  Request(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(display->GetWindowRect().Bottom, 0);
}

TEST_F(ZoomScrollBars, HiddenBarStillScrollsByCode) {
  Make(300, 120, {0, 255, 999, 0});
  display->SetWindowRect({200, 255, 299, 0});
  display->HorzScrollBar().SetVisible(false);
  Paint();
  // A page of 1000 covers the whole range 0 to 999, and Windows hides a bar that has nothing to
  // scroll.
  EXPECT_EQ(Info(SB_HORZ).nPage, 1000u);
  display->HorzScrollBar().SetPosition(400);
  Paint();
  EXPECT_EQ(display->WindowLeft(), 400);
}

}  // namespace
