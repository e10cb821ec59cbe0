#include "zoomdisp/zoom_display.h"

#include <windowsx.h>

#include <utility>

#include "zoomdisp/colors.h"
#include "zoomdisp/marker.h"

namespace zoomdisp {

namespace {

const ui::WindowClass& DisplayClass() {
  // Its own DC keeps the pen, the pen mode and the current position between drawing calls, as
  // the world pen and the inverted lines expect of "the control's canvas".
  static const ui::WindowClass cls(L"TZoomDisplay", CS_OWNDC | CS_DBLCLKS, ScreenCursor(crZoomCross));
  return cls;
}

int BarOf(ScrollBarKind kind) { return kind == ScrollBarKind::Horizontal ? SB_HORZ : SB_VERT; }

SCROLLINFO ToWin32(const ScrollInfo& info) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = info.Mask;
  si.nMin = info.Min;
  si.nMax = info.Max;
  si.nPage = info.Page;
  si.nPos = info.Pos;
  si.nTrackPos = info.TrackPos;
  return si;
}

RECT ToRect(const PixelRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// A DC's settings, put back when the guard ends.
class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc), id_(SaveDC(dc)) {}
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;
  ~SavedDc() { RestoreDC(dc_, id_); }

 private:
  HDC dc_;
  int id_;
};

}  // namespace

TCustomZoomDisplay::TCustomZoomDisplay(HWND parent, const std::string& name, ui::Bounds bounds)
    : name_(name) {
  CreateHandle(DisplayClass(), 0, L"",
               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL,
               bounds, parent);
  UpdateScrollBars();
}

TCustomZoomDisplay::~TCustomZoomDisplay() {
  markers_.clear();
  buffer_.reset();
  DestroyHandle();
}

void TCustomZoomDisplay::DisplayError(const std::string& message) const {
  const std::string text = std::string(ClassName()) + " " + name_ + ": " + message;
  throw EZoomDisplayError(text);
}

void TCustomZoomDisplay::SetFocus() {
  ::SetFocus(Handle());
  model_.Redraw();
}

int TCustomZoomDisplay::Width() const {
  RECT r{};
  ::GetWindowRect(Handle(), &r);
  return r.right - r.left;
}

int TCustomZoomDisplay::Height() const {
  RECT r{};
  ::GetWindowRect(Handle(), &r);
  return r.bottom - r.top;
}

void TCustomZoomDisplay::SetBounds(ui::Bounds b) {
  MoveWindow(Handle(), b.Left, b.Top, b.Width, b.Height, TRUE);
}

// ---- Hooks of the coordinate model.

void TCustomZoomDisplay::InvalidateAll() {
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TCustomZoomDisplay::WriteScrollBar(ScrollBarKind kind) {
  const SCROLLINFO si = ToWin32(BarScrollInfo(model_, kind));
  SetScrollInfo(Handle(), BarOf(kind), &si, TRUE);
}

void TCustomZoomDisplay::UpdateScrollBars() {
  if (!Handle()) return;
  WriteScrollBar(ScrollBarKind::Vertical);
  WriteScrollBar(ScrollBarKind::Horizontal);
}

void TCustomZoomDisplay::RewriteScrollBarMask(ScrollBarKind kind) {
  if (!Handle()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(Handle(), BarOf(kind), &si);
  si.fMask = ScrollInfoMask(model_.ScrollBar(kind));
  SetScrollInfo(Handle(), BarOf(kind), &si, TRUE);
}

void TCustomZoomDisplay::RepositionMarkers() {
  for (const auto& m : markers_) m->Reposition();
}

void TCustomZoomDisplay::RedrawSelectionStrip(const PixelRect& strip) {
  if (buffer_ && !model_.BufferDirty()) DrawSelection(selectionMode_);
  if (!Handle() || strip == PixelRect{}) return;
  const RECT r = ToRect(strip);
  InvalidateRect(Handle(), &r, FALSE);
}

void TCustomZoomDisplay::WorldPosChange(float x, float y) {
  if (OnWorldPosChange) OnWorldPosChange(*this, x, y);
}

// ---- Rendering.

GdiCanvas& TCustomZoomDisplay::DrawingCanvas() { return buffer_ ? buffer_->Canvas() : *windowCanvas_; }

void TCustomZoomDisplay::Paint() {
  GdiCanvas& canvas = DrawingCanvas();
  canvas.SetPen(pen_.Desc());
  if (colorTableDirty_) {
    SetMonochromeColors();
    colorTableDirty_ = false;
  }
  if (!OnPaint || !buffer_ || model_.BufferDirty()) {
    canvas.FillRect(ClientRect(), color_);
    if (OnPaint) OnPaint(*this);
    DrawSelection(selectionMode_);
    DrawMarkerLines();
    if (OnPaint) model_.SetBufferDirty(false);
  }
  if (buffer_) {
    BitBlt(windowCanvas_->Dc(), 0, 0, buffer_->Width(), buffer_->Height(), buffer_->Dc(), 0, 0, SRCCOPY);
  }
}

void TCustomZoomDisplay::DrawSelection(TDrawSelectionMode mode) {
  GdiCanvas& canvas = DrawingCanvas();
  const PixelRect strip = model_.SelectionStrip();
  switch (mode) {
    case TDrawSelectionMode::smNop:
      break;
    case TDrawSelectionMode::smInvert:
      canvas.InvertRect(strip);
      break;
    case TDrawSelectionMode::smPatInvert:
      // A 1-bit picture has no grey to mix in: the strip is inverted.
      if (buffer_ && monochrome_) {
        canvas.InvertRect(strip);
      } else {
        canvas.PatInvert(strip, selectionColor_);
      }
      break;
  }
}

void TCustomZoomDisplay::ToggleSelection(TDrawSelectionMode mode) {
  DrawSelection(mode);
  // In the picture the change shows only once the strip is copied to the screen again.
  if (buffer_) {
    const RECT r = ToRect(model_.SelectionStrip());
    InvalidateRect(Handle(), &r, FALSE);
  }
}

void TCustomZoomDisplay::DrawMarkerLines() {
  GdiCanvas& canvas = DrawingCanvas();
  canvas.SetPenMode(PenMode::Not);
  const ClientMapping map = Mapping();
  for (const auto& m : markers_) {
    if (!m->Visible() || !m->ShowLine()) continue;
    const PixelLine line = MarkerPaintLine(m->Kind(), m->Position(), map);
    canvas.MoveTo(line.From.X, line.From.Y);
    canvas.LineTo(line.To.X, line.To.Y);
  }
}

void TCustomZoomDisplay::SetMonochromeColors() {
  if (buffer_ && buffer_->Monochrome()) buffer_->SetColors(color_, pen_.GetColor());
}

void TCustomZoomDisplay::PenChanged() {
  SetMonochromeColors();
  if (buffer_ || windowCanvas_) DrawingCanvas().SetPen(pen_.Desc());
}

void TCustomZoomDisplay::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
  SetMonochromeColors();
}

void TCustomZoomDisplay::SetBuffered(bool v) {
  if (v == Buffered()) return;
  if (v) {
    buffer_ = std::make_unique<DisplayBuffer>(ClientWidth(), ClientHeight(), monochrome_);
    colorTableDirty_ = true;
    model_.SetBufferDirty(true);
  } else {
    buffer_.reset();
  }
}

void TCustomZoomDisplay::SetMonochromeBitmap(bool v) {
  if (v == monochrome_) return;
  if (buffer_) {
    buffer_->SetMonochrome(v);
    colorTableDirty_ = true;
  }
  monochrome_ = v;
}

void TCustomZoomDisplay::SetDrawSelectionMode(TDrawSelectionMode mode) {
  if (mode == selectionMode_) return;
  ToggleSelection(selectionMode_);
  selectionMode_ = mode;
  ToggleSelection(selectionMode_);
}

void TCustomZoomDisplay::SetSelectionColor(Color c) {
  if (selectionMode_ == TDrawSelectionMode::smPatInvert && c != selectionColor_) {
    ToggleSelection(selectionMode_);
    selectionColor_ = c;
    ToggleSelection(selectionMode_);
  }
  selectionColor_ = c;
}

void TCustomZoomDisplay::MoveTo(double x, double y) { worldPen_.MoveTo(DrawingCanvas(), Mapping(), x, y); }

void TCustomZoomDisplay::LineTo(double x, double y) { worldPen_.LineTo(DrawingCanvas(), Mapping(), x, y); }

template <typename Plot>
void TCustomZoomDisplay::PlotWith(Plot plot) {
  GdiCanvas& canvas = DrawingCanvas();
  const ClientMapping map = Mapping();
  try {
    if (buffer_ && monochrome_) {
      MonoBitmapColumns columns(buffer_->MonoBits());
      PlotTarget target{map, canvas, worldPen_, columns};
      plot(target);
    } else {
      CanvasColumns columns(canvas, map.MaxY);
      PlotTarget target{map, canvas, worldPen_, columns};
      plot(target);
    }
  } catch (const TooFewSamplesError& e) {
    DisplayError(e.what());
  }
}

void TCustomZoomDisplay::PlotUInt8Array(std::span<const uint8_t> samples, int32_t count, int32_t start,
                                        int32_t stride, int32_t offset) {
  PlotWith([&](PlotTarget& t) { zoomdisp::PlotUInt8Array(t, samples, count, start, stride, offset); });
}

void TCustomZoomDisplay::PlotInt16Array(std::span<const int16_t> samples, int32_t count, int32_t start,
                                        int32_t stride, int32_t offset) {
  PlotWith([&](PlotTarget& t) { zoomdisp::PlotInt16Array(t, samples, count, start, stride, offset); });
}

void TCustomZoomDisplay::PlotInt24Array(std::span<const Int24> samples, int32_t count, int32_t start,
                                        int32_t stride, int32_t offset) {
  PlotWith([&](PlotTarget& t) { zoomdisp::PlotInt24Array(t, samples, count, start, stride, offset); });
}

// ---- Size and scroll bars.

void TCustomZoomDisplay::Resized(int width, int height) {
  model_.SetClientSize(uint16_t(width), uint16_t(height));
  model_.SetControlHeight(Height());
  if (buffer_ && (buffer_->Width() != width || buffer_->Height() != height)) {
    buffer_->Resize(width, height);
    model_.SetBufferDirty(true);
    colorTableDirty_ = true;
  }
}

void TCustomZoomDisplay::Scrolled(ScrollBarKind kind, WPARAM wp) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(Handle(), BarOf(kind), &si);
  if (ScrollRequest(model_, kind, LOWORD(wp), si.nPos, si.nTrackPos)) {
    SCROLLINFO pos{};
    pos.cbSize = sizeof pos;
    pos.fMask = SIF_POS;
    pos.nPos = si.nTrackPos;
    SetScrollInfo(Handle(), BarOf(kind), &pos, FALSE);
  }
}

void TCustomZoomDisplay::AutoScrollStep() {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(Handle(), &p);
  zoomdisp::AutoScrollStep(model_, p.x, p.y, ClientWidth(), ClientHeight());
}

// ---- Mouse and rubber band.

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
  if (zoomDrag_) return;
  zoomDrag_ = true;
  UpdateWindow(Handle());  // the band goes over a finished picture
  corners_ = {int16_t(x), int16_t(y), int16_t(x), int16_t(y)};
  RECT client{};
  GetClientRect(Handle(), &client);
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

void TCustomZoomDisplay::CancelZoom() {
  DrawZoomRect();
  ClipCursor(nullptr);
  zoomDrag_ = false;
}

void TCustomZoomDisplay::EndZoom() {
  DrawZoomRect();
  // The released corner is exclusive.
  corners_.X2 = int16_t(corners_.X2 - 1);
  corners_.Y2 = int16_t(corners_.Y2 - 1);
  ClipCursor(nullptr);
  zoomDrag_ = false;
  ReleaseCapture();
  DoZoom(model_, zoomMode_, corners_);
}

void TCustomZoomDisplay::DrawZoomRect() {
  // Edges through both corner pixels; GDI leaves out the right and bottom edge.
  const auto span = [](int a, int b) { return a <= b ? std::pair{a, b + 1} : std::pair{a + 1, b}; };
  const auto [left, right] = span(corners_.X1, corners_.X2);
  const auto [top, bottom] = span(corners_.Y1, corners_.Y2);
  const HDC dc = windowCanvas_->Dc();
  const ui::Pen dotted(CreatePen(PS_DOT, 1, RGB(255, 255, 255)));
  const SavedDc saved(dc);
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
  if (state != TDragState::dsDragEnter) DrawDragLine(horz, dragLine_);
  dragLine_ = {x, y};
  if (state != TDragState::dsDragLeave) DrawDragLine(horz, dragLine_);
}

void TCustomZoomDisplay::DrawDragLine(bool horzSource, ClientPoint p) {
  GdiCanvas& canvas = *windowCanvas_;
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

// ---- Messages.

LRESULT TCustomZoomDisplay::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  const UINT keys = UINT(wp);
  switch (msg) {
    case WM_CREATE:
      windowCanvas_.emplace(GetDC(Handle()));
      return 0;
    case WM_DESTROY:
      windowCanvas_.reset();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_PAINT: {
      model_.ApplyLayout();
      const ui::PaintDc dc(Handle());
      Paint();
      return 0;
    }
    case WM_SIZE: {
      Resized(LOWORD(lp), HIWORD(lp));
      const LRESULT r = Window::OnMessage(msg, wp, lp);
      RepositionMarkers();
      return r;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lp) break;  // from a separate scroll-bar control
      Scrolled(msg == WM_HSCROLL ? ScrollBarKind::Horizontal : ScrollBarKind::Vertical, wp);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) != HTCLIENT) break;
      ::SetCursor(ScreenCursor(cursor_));
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(TMouseButton::mbLeft, keys, x, y);
      return 0;
    case WM_RBUTTONDOWN:
      MouseDown(TMouseButton::mbRight, keys, x, y);
      return 0;
    case WM_MBUTTONDOWN:
      MouseDown(TMouseButton::mbMiddle, keys, x, y);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(TMouseButton::mbLeft, keys, x, y);
      return 0;
    case WM_RBUTTONUP:
      MouseUp(TMouseButton::mbRight, keys, x, y);
      return 0;
    case WM_MBUTTONUP:
      MouseUp(TMouseButton::mbMiddle, keys, x, y);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(keys, x, y);
      return 0;
    case WM_MOUSELEAVE:
      MouseLeft();
      return 0;
    case WM_NCMOUSEMOVE: {
      const LRESULT r = Window::OnMessage(msg, wp, lp);
      model_.DoMouseLeave();
      return r;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the band cannot be finished.
      if (zoomDrag_ && HWND(lp) != Handle()) CancelZoom();
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace zoomdisp
