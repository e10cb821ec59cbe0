// The UI layer's timer on real Win32 timers, driven by the thread's message loop.
#include <gtest/gtest.h>

#include "tests/win/plugin.h"
#include "ui/timer.h"

namespace {

TEST(Timer, TicksOnlyWhileEnabledAndFollowsItsInterval) {
  ui::Timer timer(20);
  int ticks = 0;
  timer.SetOnTimer([&] { ++ticks; });
  test::PumpMessages(150);
  EXPECT_EQ(ticks, 0) << "a new timer is disabled";

  timer.SetEnabled(true);
  test::PumpMessages(300);
  // About fifteen ticks fit into 300 ms; only three are asked for, as WM_TIMER comes late on a
  // busy thread.
  EXPECT_GE(ticks, 3);
  const int whileFast = ticks;

  timer.SetInterval(5000);
  test::PumpMessages(300);
  EXPECT_EQ(ticks, whileFast) << "the longer interval starts counting anew";

  // Back to the short interval, so that the silence comes from disabling and not from a long wait.
  timer.SetInterval(20);
  timer.SetEnabled(false);
  test::PumpMessages(150);
  EXPECT_EQ(ticks, whileFast);
}

// About twenty ticks would fit into 200 ms.
TEST(Timer, AHandlerCanStopItsOwnTimer) {
  ui::Timer timer(10);
  int ticks = 0;
  timer.SetOnTimer([&] {
    ++ticks;
    timer.SetEnabled(false);
  });
  timer.SetEnabled(true);
  test::PumpMessages(200);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
