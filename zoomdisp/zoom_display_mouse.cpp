// The display's mouse: the rubber-band zoom, leaving the display, and its side of a marker drag.
#include "zoomdisp/zoom_display.h"

#include <utility>

#include "zoomdisp/marker.h"

namespace zoomdisp {

// A left press starts a rubber band that follows the mouse, and the release hands its two corners
// to DoZoom. The band is drawn in XOR, so a second drawing with the same corners removes it;
// corners_ may therefore change only while the band is off the screen. zoomDrag_ is true while a
// band is up. The line shown during a marker drag works the same way with an inverting pen and
// keeps its last place in dragLine_.
void TCustomZoomDisplay::MouseDown(TMouseButton button, UINT shift, int x, int y) {
  if (button == TMouseButton::mbLeft && zoomMode_ != TZoomMode::zmZoomOff &&
      zoomStartMode_ == TZoomStartMode::zmAutomatic) {
    StartZoom(x, y);
    return;
  }
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void TCustomZoomDisplay::MouseMove(UINT shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
  // A leave request is used up once Windows has posted the leave message, so every move renews it.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, Handle(), 0};
  TrackMouseEvent(&tme);
  model_.MouseMoved(x, y);
  if (zoomDrag_) TrackZoom(x, y);
}

void TCustomZoomDisplay::MouseUp(TMouseButton button, UINT shift, int x, int y) {
  if (button == TMouseButton::mbLeft && zoomDrag_) EndZoom();
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TCustomZoomDisplay::StartZoom(int x, int y) {
  // A second start would overwrite corners_ while the old band is still on screen, and nothing
  // could erase it then.
  if (zoomDrag_) return;
  zoomDrag_ = true;
  UpdateWindow(Handle());  // the band goes over a finished picture
  corners_ = {int16_t(x), int16_t(y), int16_t(x), int16_t(y)};
  RECT client{};
  GetClientRect(Handle(), &client);
  // ClipCursor wants screen coordinates; the RECT is converted as its two corner points.
  MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  ClipCursor(&client);
  SetCapture(Handle());
  DrawZoomRect();
}

void TCustomZoomDisplay::TrackZoom(int x, int y) {
  DrawZoomRect();
  corners_.X2 = int16_t(x);
  corners_.Y2 = int16_t(y);
  DrawZoomRect();
}

// Call this only with a band on screen, as the XOR drawing would otherwise paint one instead of
// removing it.
void TCustomZoomDisplay::CancelZoom() {
  DrawZoomRect();
  ClipCursor(nullptr);
  zoomDrag_ = false;
}

void TCustomZoomDisplay::EndZoom() {
  // Erase first, with the corners the band was drawn with. A drag from x 10 to x 50 then passes 10
  // and 49 to DoZoom.
  DrawZoomRect();
  // The released corner is exclusive.
  corners_.X2 = int16_t(corners_.X2 - 1);
  corners_.Y2 = int16_t(corners_.Y2 - 1);
  ClipCursor(nullptr);
  // ReleaseCapture sends its capture message before it returns, so the flag is already down by
  // then.
  zoomDrag_ = false;
  ReleaseCapture();
  DoZoom(model_, zoomMode_, corners_);
}

void TCustomZoomDisplay::DrawZoomRect() {
  // Edges through both corner pixels; GDI leaves out the right and bottom edge.
  const auto span = [](int a, int b) { return a <= b ? std::pair{a, b + 1} : std::pair{a + 1, b}; };
  // From 10 to 50 span gives 10 and 51, from 50 to 10 it gives 51 and 10; both cover pixels 10 to
  // 50.
  const auto [left, right] = span(corners_.X1, corners_.X2);
  const auto [top, bottom] = span(corners_.Y1, corners_.Y2);
  const HDC dc = windowCanvas_->Dc();
  const ui::Pen dotted(CreatePen(PS_DOT, 1, RGB(255, 255, 255)));
  // Declared after the pen and so destroyed before it: a pen must be out of the DC when it is
  // deleted.
  const ui::SavedDc saved(dc);
  SelectObject(dc, dotted.Get());
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  SetROP2(dc, R2_XORPEN);
  Rectangle(dc, left, top, right, bottom);
}

void TCustomZoomDisplay::MouseLeft() {
  // Onto one of the display's own markers the mouse has not left the display.
  POINT p{};
  GetCursorPos(&p);
  if (IsOwnMarker(WindowFromPoint(p))) return;
  model_.DoMouseLeave();
}

bool TCustomZoomDisplay::IsOwnMarker(HWND hwnd) const {
  for (const auto& m : markers_)
    if (m->Handle() == hwnd) return true;
  return false;
}

// ---- Markers and their drag.

template <typename M>
M& TCustomZoomDisplay::AddMarker() {
  auto marker = std::unique_ptr<M>(new M(*this));
  M& ref = *marker;
  // markers_ owns the marker. The returned reference survives growth of the list, since only the
  // pointers move.
  markers_.push_back(std::move(marker));
  return ref;
}

THorzMarker& TCustomZoomDisplay::AddHorzMarker() { return AddMarker<THorzMarker>(); }
TVertMarker& TCustomZoomDisplay::AddVertMarker() { return AddMarker<TVertMarker>(); }

void TCustomZoomDisplay::DragOver(TMarker& source, int x, int y, TDragState state, bool& accept) {
  accept = false;
  if (OnDragOver) {
    accept = true;
    OnDragOver(*this, source, x, y, state, accept);
  }
  if (state == TDragState::dsDragEnter) model_.SetMouseInside();
  if (state == TDragState::dsDragLeave) model_.DoMouseLeave();
  model_.ReportMousePosition(x, y);
  if (!accept) return;
  const bool horz = source.Kind() == MarkerKind::Horz;
  // Entering has no earlier line to erase and leaving draws no new one; a move in between does
  // both.
  if (state != TDragState::dsDragEnter) DrawDragLine(horz, dragLine_);
  dragLine_ = {x, y};
  if (state != TDragState::dsDragLeave) DrawDragLine(horz, dragLine_);
}

void TCustomZoomDisplay::DrawDragLine(bool horzSource, ClientPoint p) {
  GdiCanvas& canvas = *windowCanvas_;
  // Paint draws on this same canvas when there is no buffer, so the pen mode is put back
  // afterwards.
  const PenMode mode = canvas.Pen().Mode;
  canvas.SetPenMode(PenMode::Not);
  if (horzSource) {
    canvas.MoveTo(p.X, 0);
    canvas.LineTo(p.X, Height());
  } else {
    canvas.MoveTo(0, p.Y);
    canvas.LineTo(Width(), p.Y);
  }
  canvas.SetPenMode(mode);
}

void TCustomZoomDisplay::DragDrop(TMarker& source, int x, int y) {
  source.SetPosition(source.Kind() == MarkerKind::Horz ? ClientToWorldX(x) : ClientToWorldY(y));
}

}  // namespace zoomdisp
