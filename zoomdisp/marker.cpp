/*
 * Places, draws and drags a marker window. A new position ends in Reposition, which asks the
 * display's mapping for the place and moves, shows or hides the window. The line across the
 * display is drawn by inversion, so InvertLine both adds and removes it, and a move over a picture
 * that is kept needs one call before bounds_ changes and one after. A left press creates drag_,
 * and the release or a loss of the capture ends it.
 */
#include "zoomdisp/marker.h"

#include <windowsx.h>

#include "zoomdisp/drag_session.h"
#include "zoomdisp/marker_region.h"
#include "zoomdisp/zoom_display.h"

namespace zoomdisp {

namespace {

const ui::WindowClass& MarkerClass() {
  static const ui::WindowClass cls(L"TMarker", 0, ScreenCursor(crOpenHand));
  return cls;
}

template <size_t N>
std::array<POINT, N> ToPoints(const std::array<ClientPoint, N>& points) {
  std::array<POINT, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = {points[i].X, points[i].Y};
  return out;
}

// The GET_ macros keep the sign, which a captured mouse needs: 5 pixels left of the marker must
// read as -5, where LOWORD would give 65531.
POINT ToScreen(HWND hwnd, LPARAM lp) {
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ClientToScreen(hwnd, &p);
  return p;
}

}  // namespace

TMarker::TMarker(TCustomZoomDisplay& display, MarkerKind kind)
    : display_(display), kind_(kind), bevel_(GetBevelColors(ColorToRgb(color_))) {
  const MarkerSize size = MarkerSizeOf(kind);
  bounds_ = {0, 0, size.Width, size.Height};
  CreateHandle(MarkerClass(), 0, L"", WS_CHILD | WS_CLIPSIBLINGS, {0, 0, size.Width, size.Height},
               display.Handle());
  SetWindowRgn(Handle(), MarkerRegion(MarkerShapeOf(kind_, placement_), size), TRUE);
  // Placed and shown at once, with its line, so that every later InvertLine finds the line where
  // the marker stands.
  Reposition();
}

// The line goes first, while bounds_ and the display can still tell where it is. The drag goes
// before the window because its destructor compares the capture with the marker's handle; reset
// empties drag_ before it destroys the session, so the WM_CAPTURECHANGED this causes finds no
// drag.
TMarker::~TMarker() {
  InvertLine();
  drag_.reset();
  // The tooltip goes before the window it watches, so it can take its hook off that window.
  tooltip_.reset();
  DestroyHandle();
}

// The handler gets position_ itself and may change it: if it rounds, SetPosition(12.4) leaves 12
// and the marker is placed at 12. The old line can still be found afterwards, since InvertLine
// works from bounds_ and not from position_.
void TMarker::SetPosition(double value) {
  if (value == position_) return;
  position_ = value;
  if (OnPositionChange) OnPositionChange(*this, position_);
  UpdateMarker();
}

void TMarker::SetBracket(uint8_t value) {
  if (value == bracket_) return;
  bracket_ = value;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TMarker::SetShowLine(bool value) {
  if (value == showLine_) return;
  showLine_ = value;
  InvertLine();
}

// InvertLine does nothing for an invisible marker, so the line is taken away before visible_ is
// cleared and drawn after it is set.
void TMarker::SetVisible(bool value) {
  if (value == visible_) return;
  if (!value) {
    InvertLine();
    visible_ = false;
    ShowWindow(Handle(), SW_HIDE);
  } else {
    visible_ = true;
    ShowWindow(Handle(), SW_SHOWNA);
    InvertLine();
  }
}

// The line's strip depends on the placement, so the old line is inverted before placement_
// changes.
void TMarker::SetPlacement(uint8_t value) {
  if (value == placement_) return;
  InvertLine();
  placement_ = value;
  SetWindowRgn(Handle(), MarkerRegion(MarkerShapeOf(kind_, placement_), MarkerSizeOf(kind_)), TRUE);
  Reposition();
  InvertLine();
}

// bevel_ is derived from color_ and must change with it: Paint takes the face from one and the
// edges from the other.
void TMarker::SetColor(Color value) {
  color_ = value;
  bevel_ = GetBevelColors(ColorToRgb(value));
  InvalidateRect(Handle(), nullptr, TRUE);
}

// Inverting the same pixels twice restores them, so the second call at one place undoes the first.
// Without a buffer nothing is drawn here; the strip is only invalidated.
void TMarker::InvertLine() {
  if (!visible_ || !showLine_ || holdLine_) return;
  TCustomZoomDisplay& d = display_;
  const MarkerLineStrip s = InvertLineStrip(kind_, placement_, bounds_, {d.Width(), d.Height()},
                                            {d.ClientWidth(), d.ClientHeight()});
  if (d.Buffered()) {
    d.Pen().SetMode(PenMode::Not);
    GdiCanvas& canvas = d.DrawingCanvas();
    canvas.MoveTo(s.Line.From.X, s.Line.From.Y);
    canvas.LineTo(s.Line.To.X, s.Line.To.Y);
    d.Pen().SetMode(PenMode::Copy);
  }
  const RECT strip = ToRect(s.Strip);
  InvalidateRect(d.Handle(), &strip, TRUE);
}

// A marker that stays visible is moved without touching its line, so a caller that keeps the
// picture must invert it before and after, as UpdateMarker does. When the marker is hidden,
// bounds_ keeps the last place, which is where SetVisible then finds the line to remove.
void TMarker::Reposition() {
  const MarkerPlace place = RepositionMarker(kind_, placement_, position_, display_.Mapping());
  if (!place.Visible) {
    SetVisible(false);
    return;
  }
  SetBounds(place.Bounds);
  if (autoShow_) SetVisible(true);
}

// Also right when the visibility changes: for a marker coming into view the first InvertLine does
// nothing and the last draws the line; for one going out, the first removes it and the last does
// nothing.
void TMarker::UpdateMarker() {
  InvertLine();
  // Reposition's hiding or showing would invert the line a second time: the two calls around it
  // already take the line away and put it back.
  holdLine_ = true;
  Reposition();
  holdLine_ = false;
  InvertLine();
}

void TMarker::SetBounds(const PixelRect& r) {
  bounds_ = r;
  MoveWindow(Handle(), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, TRUE);
}

// Kind, placement and ShowLine stay as dest has them. If dest already has this position,
// SetPosition returns early and its handler is not called.
void TMarker::AssignTo(TMarker& dest) const {
  dest.SetColor(color_);
  dest.cursor_ = cursor_;
  dest.dragCursor_ = dragCursor_;
  dest.SetHint(hint_);
  dest.SetBracket(bracket_);
  dest.dragLocked_ = dragLocked_;
  dest.SetPosition(position_);  // dest's own handler sees it
  dest.SetShowHint(showHint_);
  dest.OnPositionChange = OnPositionChange;
}

void TMarker::SetHint(const std::wstring& text) {
  hint_ = text;
  UpdateTooltip();
}

void TMarker::SetShowHint(bool value) {
  showHint_ = value;
  UpdateTooltip();
}

// Keeps the rule that tooltip_ exists exactly while ShowHint is set and the text is not empty.
void TMarker::UpdateTooltip() {
  if (!showHint_ || hint_.empty()) {
    tooltip_.reset();
  } else if (tooltip_) {
    tooltip_->SetText(hint_.c_str());
  } else {
    tooltip_.emplace(Handle(), hint_.c_str());
  }
}

void TMarker::Paint(HDC dc) const {
  const MarkerShape& shape = MarkerShapeOf(kind_, placement_);
  const auto polygon = ToPoints(shape.Polygon);
  const ui::Pen light(CreatePen(PS_SOLID, 1, bevel_.Light));
  const ui::Pen dark(CreatePen(PS_SOLID, 1, bevel_.Dark));
  const ui::Brush face(CreateSolidBrush(ColorToRgb(color_)));
  {
    const ui::SelectGuard pen(dc, light.Get());
    const ui::SelectGuard brush(dc, face.Get());
    Polygon(dc, polygon.data(), int(polygon.size()));
  }
  const ui::SelectGuard pen(dc, dark.Get());
  // Three points make two edges, redrawn dark over the light outline, so the order of the
  // polygon's points decides which sides are shaded.
  Polyline(dc, polygon.data(), 3);  // the shadow side
  if (const auto* glyph = BracketGlyph(shape, bracket_)) {
    const auto points = ToPoints(*glyph);
    // R2_NOT takes the glyph's colour from the pixels below it, so the pen still selected here
    // does not matter.
    const int mode = SetROP2(dc, R2_NOT);
    Polyline(dc, points.data(), int(points.size()));
    SetROP2(dc, mode);
  }
}

void TMarker::MouseLeft() {
  // Off the marker and off the display: the mouse has left the display too.
  POINT p{};
  // WM_MOUSELEAVE carries no position, so the cursor is asked for.
  GetCursorPos(&p);
  if (!display_.Covers(WindowFromPoint(p))) display_.DoMouseLeave();
}

void TMarker::EndDrag() {
  // The session gives the capture back; its WM_CAPTURECHANGED then finds no drag.
  std::unique_ptr<DragSession> session = std::move(drag_);
}

LRESULT TMarker::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Nothing to erase: the window region is cut to the pixels that Paint's polygon covers.
      return 1;
    case WM_PAINT: {
      const ui::PaintDc dc(Handle());
      Paint(dc.Get());
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lp) != HTCLIENT) break;
      ::SetCursor(ScreenCursor(cursor_));
      return TRUE;
    case WM_LBUTTONDOWN:
      if (!dragLocked_ && !drag_) {
        // The drag starts with the press itself, not after some movement, and the first Move
        // enters the display at once.
        drag_ = std::make_unique<DragSession>(*this);
        drag_->Move(ToScreen(Handle(), lp));
      }
      return 0;
    case WM_MOUSEMOVE:
      if (drag_) {
        drag_->Move(ToScreen(Handle(), lp));
      } else {
        // A leave request is used up once WM_MOUSELEAVE comes, so each move outside a drag asks
        // again. During a drag the session tells the display of enter and leave.
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&tme);
      }
      return 0;
    case WM_LBUTTONUP:
      if (drag_) {
        const POINT p = ToScreen(Handle(), lp);
        // Ends the drag even when the drop's handler throws.
        const std::unique_ptr<DragSession> session = std::move(drag_);
        // drag_ is already empty here, so Dragging() is false in the drop's handlers, and the
        // capture released when the session ends cancels nothing.
        session->Drop(p);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // lp is the window that gains the capture; only its loss to another window, or to none,
      // cancels the drag.
      if (drag_ && HWND(lp) != Handle()) {
        drag_->Cancel();
        EndDrag();
      }
      return 0;
    case WM_MOUSELEAVE:
      MouseLeft();
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace zoomdisp
