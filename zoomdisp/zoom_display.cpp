/*
 * Connects the coordinate model to a real window in both directions. Window messages bring sizes,
 * scroll requests and mouse events in; the model's hooks come back to invalidate areas, write the
 * scroll bars and fire the events. A paint first lets the model apply its layout and then draws.
 * The hooks that touch the window do nothing while there is no handle, so the constructor writes
 * the scroll bars once the window exists, and the destructor takes markers, buffer and window down
 * in that order.
 */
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

// Mask is copied as it is, so the model's mask bits have to be the SIF_ values of Win32.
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

}  // namespace

TCustomZoomDisplay::TCustomZoomDisplay(HWND parent, const std::string& name, ui::Bounds bounds)
    : name_(name) {
  CreateHandle(DisplayClass(), 0, L"",
               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL,
               bounds, parent);
  UpdateScrollBars();
}

// Each marker inverts its line through this display as it goes, so the picture and the window must
// outlive the markers. The window is destroyed here, not in the base class, so that WM_DESTROY
// still reaches this class's OnMessage and drops the canvas.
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

// The outer size, scroll bars included, as is Height; ClientWidth and ClientHeight come from the
// model instead.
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

// SetScrollInfo may show or hide the bar, which changes the client area, so a WM_SIZE can arrive
// before this returns.
void TCustomZoomDisplay::WriteScrollBar(ScrollBarKind kind) {
  const SCROLLINFO si = ToWin32(BarScrollInfo(model_, kind));
  SetScrollInfo(Handle(), BarOf(kind), &si, TRUE);
}

void TCustomZoomDisplay::UpdateScrollBars() {
  if (!Handle()) return;
  WriteScrollBar(ScrollBarKind::Vertical);
  WriteScrollBar(ScrollBarKind::Horizontal);
}

// Reads the bar's present numbers and writes the same ones back under the mask of the current
// settings, so range, page and position are not recomputed from the model.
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

// Only a picture that is up to date gets the selection drawn into it; a dirty one is left alone.
// An empty strip means there is nothing to repaint on the screen.
void TCustomZoomDisplay::RedrawSelectionStrip(const PixelRect& strip) {
  if (buffer_ && !model_.BufferDirty()) DrawSelection(selectionMode_);
  if (!Handle() || strip == PixelRect{}) return;
  const RECT r = ToRect(strip);
  InvalidateRect(Handle(), &r, FALSE);
}

void TCustomZoomDisplay::WorldPosChange(float x, float y) {
  if (OnWorldPosChange) OnWorldPosChange(*this, x, y);
}

// ---- Size and scroll bars.

void TCustomZoomDisplay::Resized(int width, int height) {
  // The sizes come from the two words of WM_SIZE, 0 to 65535, so the casts lose nothing.
  model_.SetClientSize(uint16_t(width), uint16_t(height));
  model_.SetControlHeight(Height());
  // A picture of the old size no longer fits, so after resizing it is marked dirty along with its
  // colour table. A WM_SIZE with an unchanged size keeps the picture.
  if (buffer_ && (buffer_->Width() != width || buffer_->Height() != height)) {
    buffer_->Resize(width, height);
    model_.SetBufferDirty(true);
    colorTableDirty_ = true;
  }
}

// The thumb position is read from the bar because wp has only 16 bits for it: 70000 would arrive
// there as 4464.
void TCustomZoomDisplay::Scrolled(ScrollBarKind kind, WPARAM wp) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(Handle(), BarOf(kind), &si);
  if (ScrollRequest(model_, kind, LOWORD(wp), si.nPos, si.nTrackPos)) {
    // SIF_POS alone moves the thumb to the tracked position and leaves range and page as they are.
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
  // The qualifier is needed: the plain name would find this member instead of the model's
  // function. The point may be negative or past the client size when the mouse is outside.
  zoomdisp::AutoScrollStep(model_, p.x, p.y, ClientWidth(), ClientHeight());
}

// ---- Messages.

LRESULT TCustomZoomDisplay::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Signed, since a captured mouse can be left of or above the client area. These values mean
  // something only for the mouse messages below.
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  const UINT keys = UINT(wp);
  switch (msg) {
    case WM_CREATE:
      // CS_OWNDC makes this DC the window's own for its whole life, so it can be kept and needs no
      // ReleaseDC.
      windowCanvas_.emplace(GetDC(Handle()));
      return 0;
    case WM_DESTROY:
      // The canvas selects the original pen back into the DC, so it has to go while the DC still
      // exists.
      windowCanvas_.reset();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_PAINT: {
      try {
        // Done before the paint begins, so that whatever the layout invalidates is still part of
        // this paint.
        model_.ApplyLayout();
      } catch (...) {
        // A paint that fails still validates, or every paint of the error box's loop fails again.
        ValidateRect(Handle(), nullptr);
        throw;
      }
      const ui::PaintDc dc(Handle());
      // Needs no DC passed in: with CS_OWNDC the paint's DC is the one windowCanvas_ draws on, now
      // clipped to the update region.
      Paint();
      return 0;
    }
    case WM_SIZE: {
      Resized(LOWORD(lp), HIWORD(lp));
      const LRESULT r = Window::OnMessage(msg, wp, lp);
      // Comes after Resized, because the markers are placed by a mapping that depends on the new
      // client size.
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
      MouseDown(TMouseButton::mbLeft, keys, x, y);
      return 0;
    case WM_LBUTTONDBLCLK:
      // The second press presses as the first did, then tells of the double click.
      MouseDown(TMouseButton::mbLeft, keys, x, y);
      if (OnDblClick) OnDblClick(*this, keys, x, y);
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
      // The mouse is on the scroll bars or another part outside the client area, which counts as
      // having left the display.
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
