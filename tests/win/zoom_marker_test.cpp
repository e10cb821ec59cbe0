// Markers on the real display: where they sit, their lines in both painting modes, their look,
// the order of their setters, and a drag with the mouse from press to drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win/plugin.h"
#include "tests/win/tooltips.h"
#include "tests/win/zoom_fixture.h"
#include "zoomdisp/drag_session.h"

namespace {

using test::kBlack;
using test::kWhite;
using test::Screen;
using zoomdisp::THorzMarker;

// Client 501 x 101 over the window 0..1000: world x 500 is client column 250.
class ZoomMarker : public test::ZoomTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Make(501, 101, {0, 255, 1000, 0});
    display->OnPaint = [](zoomdisp::TCustomZoomDisplay&) {};
    display->SetBuffered(GetParam());
    display->Redraw();
    Paint();
  }
  test::Picture Shown() const { return Screen(*display); }
};

TEST_P(ZoomMarker, LineFollowsThePositionAndLeavesWithTheMarker) {
  THorzMarker& marker = display->AddHorzMarker();
  Paint();
  EXPECT_EQ(marker.Left(), -4);  // a new marker stands on its position 0 at once
  EXPECT_EQ(Shown().CountInRowNot(50, kWhite), 1);
  EXPECT_EQ(Shown().At(0, 50), kBlack);
  marker.SetPosition(500);
  Paint();
  EXPECT_EQ(marker.Left(), 246);
  EXPECT_EQ(marker.Top(), 0);
  EXPECT_TRUE(IsWindowVisible(marker.Handle()));
  test::Picture p = Shown();
  EXPECT_EQ(p.CountInColumnNot(250, kBlack), 15);  // below the marker, down to the bottom
  EXPECT_EQ(p.CountInRowNot(50, kWhite), 1);
  marker.SetPosition(-10);  // left of the window
  Paint();
  EXPECT_FALSE(IsWindowVisible(marker.Handle()));
  EXPECT_EQ(Shown().CountInRowNot(50, kWhite), 0);
  marker.SetPosition(250);
  Paint();
  EXPECT_TRUE(IsWindowVisible(marker.Handle()));
  EXPECT_EQ(marker.Left(), 121);
  p = Shown();
  EXPECT_EQ(p.At(125, 50), kBlack);
  EXPECT_EQ(p.CountInRowNot(50, kWhite), 1);
}

TEST_P(ZoomMarker, WithoutShowLineNoLineIsDrawn) {
  THorzMarker& marker = display->AddHorzMarker();
  marker.SetShowLine(false);
  marker.SetPosition(500);
  display->Redraw();
  Paint();
  EXPECT_EQ(Shown().CountInRowNot(50, kWhite), 0);
}

TEST_P(ZoomMarker, VerticalMarkerDrawsARow) {
  zoomdisp::TVertMarker& marker = display->AddVertMarker();
  marker.SetPosition(127.5);  // client row 50
  Paint();
  EXPECT_EQ(marker.Top(), 46);
  EXPECT_EQ(marker.Left(), 0);
  const test::Picture p = Shown();
  EXPECT_EQ(p.CountInRowNot(50, kBlack), 15);  // right of the marker
  EXPECT_EQ(p.CountInColumnNot(300, kWhite), 1);
}

TEST_P(ZoomMarker, DropSetsTheUnroundedPositionOnce) {
  THorzMarker& marker = display->AddHorzMarker();
  marker.SetShowLine(false);  // the drag line alone on the screen
  marker.SetPosition(100);    // client x 50, Left 46
  display->Redraw();          // a picture without the line the new marker drew
  Paint();
  std::vector<std::string> log;
  std::vector<double> positions;
  marker.OnPositionChange = [&](zoomdisp::TMarker&, double& position) { positions.push_back(position); };
  display->OnDragOver = [&](zoomdisp::TCustomZoomDisplay&, zoomdisp::TMarker& source, int x, int, zoomdisp::TDragState state,
                            bool& accept) {
    accept = &source == &marker;
    log.push_back(std::to_string(int(state)) + " " + std::to_string(x));
  };
  display->OnMouseLeave = [&](zoomdisp::TCustomZoomDisplay&) { log.push_back("MouseLeave"); };

  Send(marker.Handle(), WM_LBUTTONDOWN, 4, 5);  // on the display at x 50
  EXPECT_TRUE(marker.Dragging());
  EXPECT_EQ(GetCapture(), marker.Handle());
  EXPECT_EQ(Shown().At(50, 60), kBlack);  // entering draws the drag line
  Send(marker.Handle(), WM_MOUSEMOVE, 300 - 46, 40);
  test::Picture p = Shown();
  EXPECT_EQ(p.At(50, 60), kWhite);
  EXPECT_EQ(p.At(300, 60), kBlack);
  Send(marker.Handle(), WM_MOUSEMOVE, 250 - 46, 40);
  Send(marker.Handle(), WM_LBUTTONUP, 250 - 46, 40);
  EXPECT_FALSE(marker.Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(marker.Position(), 500.0);
  EXPECT_EQ(positions, (std::vector<double>{500.0}));
  EXPECT_EQ(marker.Left(), 246);
  Paint();
  EXPECT_EQ(Shown().CountInRowNot(60, kWhite), 0);  // leaving took the drag line away
  // Enter, moves, the move of the release, leave (which is the mouse leaving), then the drop.
  EXPECT_EQ(log, (std::vector<std::string>{"0 50", "2 300", "2 250", "2 250", "1 250", "MouseLeave"}));
}

TEST_P(ZoomMarker, DragTimerAutoscrollsUntilTheDrop) {
  display->SetAutoScrollHorz(true);
  display->SetBounds({100, 10, 501, 101});  // room for the cursor left of it
  display->SetWindowRect({300, 255, 799, 0});  // a line step of 50
  Paint();
  THorzMarker& marker = display->AddHorzMarker();
  marker.SetPosition(500);
  Paint();
  Send(marker.Handle(), WM_LBUTTONDOWN, 4, 5);
  const POINT left = ScreenPoint(display->Handle(), -5, 50);
  SetCursorPos(left.x, left.y);
  // 5 pixels left of the client: one line step (50) a tick, until the window meets the world's Left.
  for (int i = 0; i < 60 && display->WindowLeft() > 0; ++i) test::PumpMessages(50);
  EXPECT_EQ(display->WindowLeft(), 0);
  Send(marker.Handle(), WM_LBUTTONUP, 4, 5);
  EXPECT_FALSE(marker.Dragging());
  display->SetWindowRect({300, 255, 799, 0});
  test::PumpMessages(600);  // longer than the first tick takes
  EXPECT_EQ(display->WindowLeft(), 300) << "the drag's timer still runs";
}

INSTANTIATE_TEST_SUITE_P(, ZoomMarker, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Buffered" : "Unbuffered"; });

class ZoomMarkerLook : public test::ZoomTest {};

TEST_F(ZoomMarkerLook, BevelPolygonAndInvertedBracket) {
  Make(501, 101, {0, 255, 1000, 0});
  THorzMarker& marker = display->AddHorzMarker();
  marker.SetColor(0xC0C0C0);
  marker.SetBracket(uint8_t(zoomdisp::MarkerBracket::mbStart));
  marker.SetPosition(500);
  Paint();
  UpdateWindow(marker.Handle());
  HDC dc = GetDC(marker.Handle());
  const test::Picture p(dc, 9, 15);
  ReleaseDC(marker.Handle(), dc);
  EXPECT_EQ(p.At(0, 5), 0xDFDFDFu);  // light outline: grey 223
  EXPECT_EQ(p.At(8, 5), 0x808080u);  // the shadow side: grey 128
  EXPECT_EQ(p.At(6, 7), 0xC0C0C0u);  // the face
  EXPECT_EQ(p.At(3, 6), 0x3F3F3Fu);  // the bracket inverts the face
  EXPECT_EQ(p.At(4, 14), 0x808080u);  // the tip, inside the window's shape
}

TEST_F(ZoomMarkerLook, HandlerMayChangeThePosition) {
  Make(501, 101, {0, 255, 1000, 0});
  THorzMarker& marker = display->AddHorzMarker();
  int calls = 0;
  marker.OnPositionChange = [&](zoomdisp::TMarker&, double& position) {
    ++calls;
    position = 600;
  };
  marker.SetPosition(499.6);
  EXPECT_EQ(marker.Position(), 600.0);
  EXPECT_EQ(marker.Left(), 296);
  marker.SetPosition(600);  // the current value
  EXPECT_EQ(calls, 1);
}

TEST_F(ZoomMarkerLook, AssignToCopiesThroughTheSetters) {
  Make(501, 101, {0, 255, 1000, 0});
  THorzMarker& from = display->AddHorzMarker();
  THorzMarker& to = display->AddHorzMarker();
  from.SetColor(0x123456);
  from.SetBracket(uint8_t(zoomdisp::MarkerBracket::mbEnd));
  from.SetPosition(300);
  int toCalls = 0;
  to.OnPositionChange = [&](zoomdisp::TMarker&, double&) { ++toCalls; };
  from.AssignTo(to);
  EXPECT_EQ(toCalls, 1);  // its own handler saw the position
  EXPECT_EQ(to.Position(), 300.0);
  EXPECT_EQ(to.Left(), from.Left());
  EXPECT_EQ(to.Bracket(), uint8_t(zoomdisp::MarkerBracket::mbEnd));
  EXPECT_EQ(to.GetColor(), 0x123456u);
}

TEST_F(ZoomMarkerLook, HintIsATooltipOfTheMarkerWhileShowHintIsSet) {
  Make(501, 101, {0, 255, 1000, 0});
  THorzMarker& marker = display->AddHorzMarker();
  THorzMarker& copy = display->AddHorzMarker();
  const auto tipsOf = [](HWND tool) {
    std::vector<std::wstring> texts;
    for (const auto& [window, text] : test::ThreadTooltips())
      if (window == tool) texts.push_back(text);
    return texts;
  };
  EXPECT_TRUE(marker.ShowHint());
  EXPECT_TRUE(tipsOf(marker.Handle()).empty()) << "no text, no tooltip";
  marker.SetHint(L"SelectionStart = 0");
  EXPECT_EQ(tipsOf(marker.Handle()), std::vector<std::wstring>{L"SelectionStart = 0"});
  marker.SetHint(L"SelectionStart = 500");
  EXPECT_EQ(tipsOf(marker.Handle()), std::vector<std::wstring>{L"SelectionStart = 500"});
  marker.AssignTo(copy);
  EXPECT_EQ(tipsOf(copy.Handle()), std::vector<std::wstring>{L"SelectionStart = 500"});
  marker.SetShowHint(false);
  EXPECT_TRUE(tipsOf(marker.Handle()).empty());
}

TEST_F(ZoomMarkerLook, RepositionFollowsTheWindow) {
  Make(501, 101, {0, 255, 1000, 0});
  THorzMarker& marker = display->AddHorzMarker();
  marker.SetPosition(500);
  display->SetWindowRect({250, 255, 750, 0});  // 500 is now at client 250 of 0..500 again
  Paint();
  EXPECT_EQ(marker.Left(), 246);
  display->SetWindowRect({0, 255, 400, 0});
  Paint();
  EXPECT_FALSE(marker.Visible());
}

TEST_F(ZoomMarkerLook, AutoScrollStepScrollsTowardTheCursor) {
  Make(501, 101, {0, 255, 9999, 0});
  display->SetBounds({100, 10, 501, 101});  // room for the cursor left of it
  display->SetWindowRect({5000, 255, 5029, 0});  // 30 wide: a line step of 3
  display->SetAutoScrollHorz(true);
  Paint();
  const POINT left = ScreenPoint(display->Handle(), -25, 50);
  SetCursorPos(left.x, left.y);
  display->AutoScrollStep();
  Paint();
  EXPECT_EQ(display->WindowLeft(), 4994);
}

}  // namespace
