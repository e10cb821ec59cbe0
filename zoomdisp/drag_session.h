// One drag of a marker, from the left press to the release: the mouse is captured by the marker,
// the display is the target wherever the mouse is over it (even over another marker), and the
// marker's timer drives the display's autoscroll.
#pragma once

#include <windows.h>

#include "ui/timer.h"

namespace zoomdisp {

class TMarker;

class DragSession {
 public:
  // Captures the mouse, starts the timer and enters the display under the mouse.
  explicit DragSession(TMarker& source);
  DragSession(const DragSession&) = delete;
  DragSession& operator=(const DragSession&) = delete;
  // Stops the timer and gives the mouse back.
  ~DragSession();

  // A mouse position in screen coordinates.
  void Move(POINT screen);
  // Leaves the display and, if it accepted the marker there, drops it.
  void Drop(POINT screen);
  // Leaves the display without dropping.
  void Cancel();

 private:
  bool OverDisplay(POINT screen) const;
  POINT ToDisplay(POINT screen) const;
  void Leave(POINT screen);
  void AutoScrollTick();

  TMarker& source_;
  ui::Timer timer_{400};
  bool over_ = false;
  bool accepted_ = false;
};

}  // namespace zoomdisp
