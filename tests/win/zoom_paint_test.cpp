// The display's picture on the real window: the plot family through the canvas and through the
// monochrome bits, the XOR pen, the selection strip, and when the application's drawing runs.
#include <gtest/gtest.h>

#include <vector>

#include "tests/win/zoom_fixture.h"

namespace {

using test::Buffer;
using test::kBlack;
using test::kWhite;
using test::Screen;
using zoomdisp::Color;
using zoomdisp::TDrawSelectionMode;

// Client 100 x 50 over a window of 1000 frames: the column path. ymap(v) = (v - 255) * 50 / -255.
constexpr zoomdisp::WorldRect kColumnWorld{0, 255, 999, 0};

// One place a plot can be drawn to; the name becomes the test's suffix. The monochrome case is
// buffered too, as its bits belong to the off-screen picture.
struct Target {
  const char* name;
  bool buffered;
  bool monochrome;
};

class ZoomPlotTarget : public test::ZoomTest, public ::testing::WithParamInterface<Target> {
 protected:
  // Reads the picture where the plot was drawn: the buffer when there is one, otherwise the
  // window.
  test::Picture Shown() {
    return GetParam().buffered ? Buffer(*display) : Screen(*display);
  }
};

// Ten frames share each column (1000 / 100). With a constant signal their lowest and highest
// values are equal, and the stroke must still be one pixel, not none.
TEST_P(ZoomPlotTarget, ConstantSignalIsOnePixelPerColumn) {
  Make(100, 50, kColumnWorld);
  display->SetBuffered(GetParam().buffered);
  display->SetMonochromeBitmap(GetParam().monochrome);
  const std::vector<uint8_t> samples(1000, 128);
  display->OnPaint = [&](zoomdisp::TCustomZoomDisplay& d) {
    d.PlotUInt8Array(samples, int32_t(samples.size()), 0, 1, 0);
  };
  display->Redraw();
  Paint();
  const test::Picture p = Shown();
  for (int x = 0; x < 100; ++x) {
    ASSERT_EQ(p.CountInColumnNot(x, kWhite), 1) << "column " << x;
    ASSERT_EQ(p.At(x, 24), kBlack) << "column " << x;  // (128 - 255) * 50 / -255 = 24.9
  }
  if (GetParam().buffered) {
    // The window shows the copied picture.
    const test::Picture screen = Screen(*display);
    // Row 23 is checked as well, so a copy shifted up by one row would fail.
    EXPECT_EQ(screen.At(50, 24), kBlack);
    EXPECT_EQ(screen.At(50, 23), kWhite);
  }
}

INSTANTIATE_TEST_SUITE_P(, ZoomPlotTarget,
                         ::testing::Values(Target{"Window", false, false}, Target{"Buffer", true, false},
                                           Target{"MonochromeBits", true, true}),
                         [](const auto& info) { return info.param.name; });

class ZoomPaint : public test::ZoomTest {};

// Builds its own display without Make(), which would overwrite the colour and the size checked
// here.
TEST_F(ZoomPaint, NewDisplayDefaultsAndCursor) {
  zoomdisp::TZoomDisplay d(top.Get(), "ZoomDisplay1");
  EXPECT_EQ(d.Width(), 128);
  EXPECT_EQ(d.GetColor(), zoomdisp::clWindow);
  // 8421504 is 0x808080, the grey that the selection strip tests count on.
  EXPECT_EQ(d.SelectionColor(), 8421504u);
  EXPECT_FALSE(d.Buffered());
  EXPECT_EQ(d.DrawSelectionMode(), TDrawSelectionMode::smNop);
  EXPECT_EQ(d.ZoomMode(), zoomdisp::TZoomMode::zmZoomOff);
  EXPECT_EQ(d.Cursor(), zoomdisp::crZoomCross);
  EXPECT_EQ(d.Pen().GetColor(), kBlack);
  EXPECT_EQ(d.MaxWindowHeight(), 65536);
  // The three cursors come from the module's resources, not the system's arrow.
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  // A result equal to the arrow would mean that the module's own cursor was not used.
  for (zoomdisp::TCursor c : {zoomdisp::crZoomCross, zoomdisp::crOpenHand, zoomdisp::crGrip})
    EXPECT_NE(zoomdisp::ScreenCursor(c), arrow) << c;
  EXPECT_EQ(HCURSOR(GetClassLongPtrW(d.Handle(), GCLP_HCURSOR)), zoomdisp::ScreenCursor(zoomdisp::crZoomCross));
}

// XOR shows how often each pixel was touched: one stroke turns white into 0xFF00FF, and a second
// one restores it.
TEST_F(ZoomPaint, TwoChannelsWithTheXorPen) {
  Make(100, 50, kColumnWorld);
  display->SetBuffered(true);
  std::vector<int16_t> frames;
  // Interleaved frames: channel 0 holds 50, row (50 - 255) * 50 / -255 = 40.2, and channel 1 holds
  // 200, row 10.8.
  for (int i = 0; i < 1000; ++i) frames.insert(frames.end(), {50, 200});  // rows 40 and 10
  constexpr Color kGreen = 0x00FF00;
  int plots = 2;
  display->OnPaint = [&](zoomdisp::TCustomZoomDisplay& d) {
    d.Pen().SetColor(kGreen);
    d.Pen().SetMode(zoomdisp::PenMode::Xor);
    // The length passed is that of the whole array, 2000 samples for 1000 frames. i % 2 picks
    // channels 0, 1 and then 0 again.
    for (int i = 0; i < plots; ++i) d.PlotInt16Array(frames, int32_t(frames.size()), 0, 2, i % 2);
  };
  display->Redraw();
  Paint();
  test::Picture p = Buffer(*display);
  for (int x : {0, 37, 99}) {
    EXPECT_EQ(p.CountInColumnNot(x, kWhite), 2);
    EXPECT_EQ(p.At(x, 40), kWhite ^ kGreen);
    EXPECT_EQ(p.At(x, 10), kWhite ^ kGreen);
  }
  // The handler holds plots by reference, so the next Redraw() sees 3. That picture must start
  // from a clean background: on top of the old strokes, row 40 would be hit three times and stay
  // inverted.
  plots = 3;  // channel 0 again takes its stroke away
  display->Redraw();
  Paint();
  p = Buffer(*display);
  EXPECT_EQ(p.At(37, 40), kWhite);
  EXPECT_EQ(p.At(37, 10), kWhite ^ kGreen);
}

TEST_F(ZoomPaint, ADottedLineHasTheBackgroundInItsGaps) {
  Make(100, 50, kColumnWorld);
  constexpr Color kGrey = 0x404040, kGreen = 0x00FF00;
  // A DC's default background colour is white, so a grey display shows whether the gaps take the
  // display's colour or that default.
  display->SetColor(kGrey);
  display->OnPaint = [&](zoomdisp::TCustomZoomDisplay& d) {
    d.Pen().SetColor(kGreen);
    d.Pen().SetStyle(zoomdisp::TPenStyle::psDot);
    d.MoveTo(0, 128);
    d.LineTo(999, 128);
  };
  for (bool buffered : {true, false}) {
    SCOPED_TRACE(buffered ? "buffered" : "on the window");
    display->SetBuffered(buffered);
    display->Redraw();
    // Invalidates the whole window without erasing, so that Paint() has something to repaint in
    // both modes.
    InvalidateRect(display->Handle(), nullptr, FALSE);
    Paint();
    const test::Picture p = buffered ? Buffer(*display) : Screen(*display);
    const int row = 24;  // (128 - 255) * 50 / -255 = 24.9
    EXPECT_GT(p.CountInRowNot(row, kGrey), 10) << "the dots";
    EXPECT_GT(p.CountInRowNot(row, kGreen), 10) << "the gaps";
    // The first count is the pixels that are not grey, the second those that are not green. A
    // pixel of a third colour would be in both and push the sum above 100.
    EXPECT_EQ(p.CountInRowNot(row, kGrey) + p.CountInRowNot(row, kGreen), 100) << "nothing but dots and gaps";
  }
}

// A way to draw the selection and the colour it must leave on white: white ^ 0x808080 is 0x7F7F7F
// for the pattern, black for plain inversion.
struct Mode {
  const char* name;
  TDrawSelectionMode mode;
  Color strip;  // on white, with the default selection colour (grey 128)
};

class ZoomSelectionMode : public test::ZoomTest, public ::testing::WithParamInterface<Mode> {};

// The strip is drawn by inverting pixels, so moving or hiding it means inverting the old column
// once more; a missed or doubled step would leave a wrong column behind.
TEST_P(ZoomSelectionMode, StripIsOneColumnAndInvertingTwiceRestores) {
  Make(501, 101, {0, 255, 1000, 0});
  display->SetBuffered(true);
  display->OnPaint = [](zoomdisp::TCustomZoomDisplay&) {};
  display->Redraw();
  Paint();
  display->SetDrawSelectionMode(GetParam().mode);  // the selection (0, 0): column 0
  Paint();
  for (const test::Picture& p : {Buffer(*display), Screen(*display)}) {
    // No pixel differs from the strip's colour, so the strip runs the full height, in the buffer
    // and on the window alike.
    EXPECT_EQ(p.CountInColumnNot(0, GetParam().strip), 0);
    EXPECT_EQ(p.At(1, 50), kWhite);
  }
  int changes = 0;
  display->OnSelectionChange = [&](zoomdisp::TCustomZoomDisplay&) { ++changes; };
  // World 500 of 0 to 1000 falls on column 500 * 500 / 1000 = 250. Start and end are equal, yet
  // the strip is still one column wide.
  display->SetSelection(500, 500);  // column 250
  Paint();
  test::Picture p = Screen(*display);
  EXPECT_EQ(p.At(0, 50), kWhite);
  EXPECT_EQ(p.CountInColumnNot(250, GetParam().strip), 0);
  EXPECT_EQ(p.CountInRowNot(50, kWhite), 1);
  EXPECT_EQ(changes, 1);
  display->SetDrawSelectionMode(TDrawSelectionMode::smNop);
  Paint();
  EXPECT_EQ(Screen(*display).CountInRowNot(50, kWhite), 0);
}

INSTANTIATE_TEST_SUITE_P(, ZoomSelectionMode,
                         ::testing::Values(Mode{"Invert", TDrawSelectionMode::smInvert, kBlack},
                                           Mode{"PatInvert", TDrawSelectionMode::smPatInvert, 0x7F7F7F}),
                         [](const auto& info) { return info.param.name; });

// The old strip must be taken off with the old colour before the new one goes on. Were it left in
// place, the pixel would be 0x7F7F7F ^ 0x0000FF = 0x7F7F80.
TEST_F(ZoomPaint, SelectionColourRecoloursTheStripWithoutRedrawing) {
  Make(501, 101, {0, 255, 1000, 0});
  display->SetBuffered(true);
  int paints = 0;
  display->OnPaint = [&](zoomdisp::TCustomZoomDisplay&) { ++paints; };
  display->Redraw();
  Paint();
  display->SetDrawSelectionMode(TDrawSelectionMode::smPatInvert);
  display->SetSelectionColor(0x0000FF);
  Paint();
  EXPECT_EQ(Screen(*display).At(0, 50), kWhite ^ 0x0000FF);
  // The only call is from the first Redraw(); changing the strip works on the finished picture.
  EXPECT_EQ(paints, 1);
}

// With a buffer, only Redraw() makes the picture out of date. An invalidated window is refilled
// from the buffer without asking the handler.
TEST_F(ZoomPaint, BufferedPaintRunsOnceAfterRedrawNotForUncovering) {
  Make(200, 100, {0, 255, 1000, 0});
  display->SetBuffered(true);
  int paints = 0;
  display->OnPaint = [&](zoomdisp::TCustomZoomDisplay& d) {
    ++paints;
    d.MoveTo(0, 128);
    d.LineTo(1000, 128);
  };
  display->Redraw();
  Paint();
  EXPECT_EQ(paints, 1);
  InvalidateRect(display->Handle(), nullptr, TRUE);  // as uncovering the window does
  Paint();
  EXPECT_EQ(paints, 1);
  // World 128 is row (128 - 255) * 100 / -255 = 49.8, so the line lies on row 49.
  EXPECT_EQ(Screen(*display).At(100, 49), kBlack);  // the picture is copied again
  display->Redraw();
  Paint();
  EXPECT_EQ(paints, 2);
}

// Without a buffer there is no stored picture to copy, so each invalidation calls the handler.
// Make() has painted before the handler is set, and that paint is not counted.
TEST_F(ZoomPaint, UnbufferedPaintRunsForEveryRepaint) {
  Make(200, 100, {0, 255, 1000, 0});
  int paints = 0;
  display->OnPaint = [&](zoomdisp::TCustomZoomDisplay&) { ++paints; };
  InvalidateRect(display->Handle(), nullptr, TRUE);
  Paint();
  InvalidateRect(display->Handle(), nullptr, TRUE);
  Paint();
  EXPECT_EQ(paints, 2);
}

// The one-bit picture stores only indexes: 0 shows the display's colour and 1 the pen's, so both
// colours come from the table.
TEST_F(ZoomPaint, MonochromeColourTableIsBackgroundThenPen) {
  Make(100, 50, kColumnWorld);
  display->SetBuffered(true);
  display->SetMonochromeBitmap(true);
  display->SetColor(0x203040);
  display->Pen().SetColor(0x0000FF);
  const std::vector<uint8_t> samples(1000, 128);
  display->OnPaint = [&](zoomdisp::TCustomZoomDisplay& d) {
    d.PlotUInt8Array(samples, int32_t(samples.size()), 0, 1, 0);
  };
  display->Redraw();
  Paint();
  RGBQUAD table[2]{};
  // This reads the table of the DIB section selected into the buffer's DC; a one-bit picture has
  // two entries.
  ASSERT_EQ(GetDIBColorTable(display->BufferDc(), 0, 2, table), 2u);
  // Colours are 0x00BBGGRR, so 0x203040 has red 0x40 and blue 0x20, while RGBQUAD names its parts.
  EXPECT_EQ(table[0].rgbRed, 0x40);
  EXPECT_EQ(table[0].rgbBlue, 0x20);
  EXPECT_EQ(table[1].rgbRed, 0xFF);
  const test::Picture p = Screen(*display);
  EXPECT_EQ(p.At(10, 24), 0x0000FFu);
  EXPECT_EQ(p.At(10, 0), 0x203040u);
}

TEST_F(ZoomPaint, BufferFollowsTheClientSize) {
  Make(200, 100, {0, 255, 1000, 0});
  display->SetBuffered(true);
  int paints = 0;
  display->OnPaint = [&](zoomdisp::TCustomZoomDisplay&) { ++paints; };
  display->Redraw();
  Paint();
  // Resizes through the system rather than the display's own setters, so the buffer has to follow
  // the window's real client size.
  SetWindowPos(display->Handle(), nullptr, 0, 0, 300, 120, SWP_NOMOVE | SWP_NOZORDER);
  InvalidateRect(display->Handle(), nullptr, FALSE);
  Paint();
  BITMAP bm{};
  // Asks the DC for its bitmap after the paint, so the size checked is that of the bitmap in use
  // now.
  GetObjectW(GetCurrentObject(display->BufferDc(), OBJ_BITMAP), sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 300);
  EXPECT_EQ(bm.bmHeight, 120);
  EXPECT_EQ(display->ClientWidth(), 300);
  EXPECT_EQ(paints, 2);  // the resized picture is drawn again
}

}  // namespace
