#include "ui/timer.h"

#include "ui/application.h"

namespace ui {

namespace {

const WindowClass& TimerClass() {
  static const WindowClass cls(L"TTimerWindow", 0, nullptr);
  return cls;
}

constexpr UINT_PTR kTimerId = 1;

}  // namespace

Timer::Timer(UINT interval) : interval_(interval) {
  // A message-only window of its own receives the ticks.
  CreateHandle(TimerClass(), 0, L"", 0, {}, HWND_MESSAGE);
}

void Timer::SetInterval(UINT ms) {
  interval_ = ms;
  Restart();
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  Restart();
}

void Timer::Restart() {
  KillTimer(Handle(), kTimerId);
  if (enabled_ && interval_ > 0) SetTimer(Handle(), kTimerId, interval_, nullptr);
}

void Timer::Tick() {
  try {
    onTimer_();
  } catch (...) {
    // Held while the error is on screen: the box's own loop would tick it again.
    KillTimer(Handle(), kTimerId);
    App().ShowCurrentException();
    Restart();
  }
}

LRESULT Timer::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kTimerId) {
    if (onTimer_) Tick();
    return 0;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace ui
