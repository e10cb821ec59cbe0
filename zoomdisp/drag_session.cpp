#include "zoomdisp/drag_session.h"

#include "zoomdisp/marker.h"
#include "zoomdisp/zoom_display.h"

namespace zoomdisp {

DragSession::DragSession(TMarker& source) : source_(source) {
  SetCapture(source.Handle());
  timer_.SetOnTimer([this] { AutoScrollTick(); });
  timer_.SetEnabled(true);
}

DragSession::~DragSession() {
  timer_.SetEnabled(false);
  if (GetCapture() == source_.Handle()) ReleaseCapture();
}

void DragSession::AutoScrollTick() {
  // Autoscroll starts after 400 ms; the first tick makes it every 50 ms. A step that fails stops
  // the timer and goes on to the default error handler.
  timer_.SetInterval(50);
  try {
    source_.Display().AutoScrollStep();
  } catch (...) {
    timer_.SetEnabled(false);
    throw;
  }
}

bool DragSession::OverDisplay(POINT screen) const {
  // The display answers for its markers too, so it is the target wherever the mouse is on it.
  return source_.Display().Covers(WindowFromPoint(screen));
}

POINT DragSession::ToDisplay(POINT screen) const {
  ScreenToClient(source_.Display().Handle(), &screen);
  return screen;
}

void DragSession::Move(POINT screen) {
  const bool over = OverDisplay(screen);
  const POINT p = ToDisplay(screen);
  TCustomZoomDisplay& d = source_.Display();
  if (over_ && !over) {
    Leave(screen);
  } else if (over) {
    const TDragState state = over_ ? TDragState::dsDragMove : TDragState::dsDragEnter;
    over_ = true;
    d.DragOver(source_, p.x, p.y, state, accepted_);
  }
  ::SetCursor(ScreenCursor(over_ && accepted_ ? source_.DragCursor() : crNoDrop));
}

void DragSession::Leave(POINT screen) {
  const POINT p = ToDisplay(screen);
  over_ = false;
  bool accept = false;
  source_.Display().DragOver(source_, p.x, p.y, TDragState::dsDragLeave, accept);
}

void DragSession::Drop(POINT screen) {
  Move(screen);
  if (!over_) return;
  const bool accepted = accepted_;
  Leave(screen);
  const POINT p = ToDisplay(screen);
  if (accepted) source_.Display().DragDrop(source_, p.x, p.y);
}

void DragSession::Cancel() {
  if (!over_) return;
  POINT p{};
  GetCursorPos(&p);
  Leave(p);
}

}  // namespace zoomdisp
