// The ticks of a module's timers on the test thread, as the thread's message loop takes them: a
// timer that should have stopped shows here by ticking on.
#pragma once

#include <windows.h>

#include <vector>

namespace test {

class TimerTicks {
 public:
  explicit TimerTicks(HMODULE module);
  TimerTicks(const TimerTicks&) = delete;
  TimerTicks& operator=(const TimerTicks&) = delete;
  ~TimerTicks();

  // The timer windows of the module, one entry per tick taken, in order.
  const std::vector<HWND>& Ticks() const { return ticks_; }
  int CountOf(HWND timer) const;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);

  HMODULE module_;
  HHOOK hook_;
  std::vector<HWND> ticks_;
};

}  // namespace test
