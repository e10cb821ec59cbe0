/*
 * A message hook on the constructing thread notes the window of each timer message taken from the
 * queue, if it belongs to the given module and has the timer class. The hook is a static function
 * and finds its object through one shared pointer, so only the object made last collects ticks.
 */
#include "tests/win/timer_ticks.h"

#include <algorithm>

namespace test {

namespace {

TimerTicks* active = nullptr;

bool IsTimerWindow(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  return lstrcmpW(name, L"TTimerWindow") == 0;
}

}  // namespace

TimerTicks::TimerTicks(HMODULE module)
    : module_(module), hook_(SetWindowsHookExW(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId())) {
  active = this;
}

TimerTicks::~TimerTicks() {
  active = nullptr;
  if (hook_) UnhookWindowsHookEx(hook_);
}

int TimerTicks::CountOf(HWND timer) const {
  return static_cast<int>(std::count(ticks_.begin(), ticks_.end(), timer));
}

LRESULT CALLBACK TimerTicks::Hook(int code, WPARAM wp, LPARAM lp) {
  const auto* msg = reinterpret_cast<const MSG*>(lp);
  // PM_REMOVE leaves out messages that are only peeked at, which would otherwise be counted twice.
  if (code == HC_ACTION && wp == PM_REMOVE && active && msg->message == WM_TIMER && msg->hwnd &&
      reinterpret_cast<HMODULE>(GetWindowLongPtrW(msg->hwnd, GWLP_HINSTANCE)) == active->module_ &&
      IsTimerWindow(msg->hwnd))
    active->ticks_.push_back(msg->hwnd);
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace test
