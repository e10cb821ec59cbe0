// A window timer: calls its handler every Interval milliseconds while enabled, from the thread's
// message loop (so from inside a modal form's loop too).
#pragma once

#include <windows.h>

#include <functional>

#include "ui/window.h"

namespace ui {

class Timer : private Window {
 public:
  explicit Timer(UINT interval = 1000);

  UINT Interval() const { return interval_; }
  void SetInterval(UINT ms);  // restarts the count when enabled
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  void SetOnTimer(std::function<void()> handler) { onTimer_ = std::move(handler); }

 private:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Restart();
  void Tick();

  UINT interval_;
  bool enabled_ = false;
  std::function<void()> onTimer_;
};

}  // namespace ui
