// The default error handler around the UI layer's handlers: one box per error, never a box inside
// a box, and no exception of any kind left to cross into Windows.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/win/message_boxes.h"
#include "tests/win/plugin.h"
#include "tests/win/zoom_fixture.h"
#include "ui/application.h"
#include "ui/timer.h"

namespace {

// The vertical axis runs from 100 at the top down to 0, so the y values in the rectangles below
// fall from their second number to their last.
constexpr zoomdisp::WorldRect kWorld{0, 100, 999, 0};

class ErrorHandler : public test::ZoomTest {
 protected:
  test::MessageBoxes boxes;
};

TEST_F(ErrorHandler, ADisplayWhoseEventsRaiseShowsOneBoxAndGoesOnPainting) {
  ASSERT_TRUE(boxes.Applied());
  using Setup = void (*)(zoomdisp::TCustomZoomDisplay&);
  // Each setup makes a different event raise on the change of window below, one from
  // OnWindowChange and one from OnZoomMax, so both ways out of a failed change are tried.
  const Setup cases[] = {
      [](zoomdisp::TCustomZoomDisplay& d) {
        d.OnWindowChange = [](zoomdisp::TCustomZoomDisplay&) { throw std::runtime_error("window"); };
      },
      [](zoomdisp::TCustomZoomDisplay& d) {
        d.SetWindowLimits(10, 10, 100, 1000);
        d.OnZoomMax = [](zoomdisp::TCustomZoomDisplay&) { throw std::runtime_error("zoom max"); };
      },
  };
  for (const Setup& setup : cases) {
    SCOPED_TRACE(&setup - cases);
    Make(100, 50, kWorld);
    setup(*display);
    // The boxes of the earlier case are still in the list, so only the growth from here counts: in
    // the second case the total goes from 1 to 2.
    const size_t before = boxes.Texts().size();
    display->SetWindowRect({0, 9, 9, 0});
    // Pumped for long enough that a paint or a layout tried again after the failure would have
    // time to raise a second box.
    test::PumpMessages(400);
    EXPECT_EQ(boxes.Texts().size() - before, 1u);
    EXPECT_EQ(boxes.Deepest(), 1);
    EXPECT_FALSE(GetUpdateRect(display->Handle(), nullptr, FALSE)) << "the failed paint left it invalid";
    EXPECT_FALSE(display->ApplyLayout()) << "the layout was left pending";

    // The loop goes on: the next change paints and reports again.
    display->OnWindowChange = nullptr;
    display->OnZoomMax = nullptr;
    int painted = 0;
    display->OnPaint = [&](zoomdisp::TCustomZoomDisplay&) { ++painted; };
    display->SetWindowRect({0, 50, 499, 0});
    test::PumpMessages(100);
    EXPECT_GE(painted, 1);
  }
}

TEST_F(ErrorHandler, ATimerWhoseHandlerRaisesIsHeldWhileItsBoxIsUp) {
  ui::Timer timer(10);
  int ticks = 0;
  // Every tick that gets through raises and would add a box. The interval is short against the
  // time pumped, so a timer left running under its box would count past 1.
  timer.SetOnTimer([&] {
    ++ticks;
    throw std::runtime_error("tick");
  });
  timer.SetEnabled(true);
  test::PumpMessages(60);
  timer.SetEnabled(false);
  EXPECT_EQ(ticks, 1) << "the timer ticked while its box was up";
  EXPECT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Deepest(), 1);
}

TEST_F(ErrorHandler, AnyExceptionEndsInOneBoxWithItsTextOrAGenericOne) {
  // Only the first of the three derives from std::exception and has a text to show, which gets a
  // full stop at its end. An int and a bare std::string give nothing to read, so both end in the
  // generic text.
  ui::Guarded([] { throw std::runtime_error("Disk full"); });
  ui::Guarded([] { throw 42; });
  ui::Guarded([] { throw std::string("not an exception class"); });
  ASSERT_EQ(boxes.Texts().size(), 3u);
  EXPECT_EQ(boxes.Texts()[0], L"Disk full.");
  EXPECT_EQ(boxes.Texts()[1], L"Unexpected error.");
  EXPECT_EQ(boxes.Texts()[2], L"Unexpected error.");
}

}  // namespace
