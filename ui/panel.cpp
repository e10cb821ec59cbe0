/*
 * A panel paints its whole client area itself: the bevels from the outside in, then the colour in
 * what they leave. Mouse messages go to the Mouse handlers and then on to Window.
 */
#include "ui/panel.h"

#include "ui/control.h"
#include "ui/handles.h"

namespace ui {

namespace {

const WindowClass& PanelClass() {
  static const WindowClass cls(L"TPanel", CS_HREDRAW | CS_VREDRAW, nullptr);
  return cls;
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  Brush brush(CreateSolidBrush(color));
  FillRect(dc, &r, brush.Get());
}

void DrawBevel(HDC dc, RECT& rect, Bevel bevel, int width) {
  if (bevel == Bevel::None) return;
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  if (bevel == Bevel::Raised)
    Frame3D(dc, rect, light, dark, width);
  else
    Frame3D(dc, rect, dark, light, width);
}

}  // namespace

// Each pass draws one frame and moves the rectangle in by a pixel, so the caller gets back the
// area inside. The top and left lines stop one pixel short, which leaves the top-right and
// bottom-left corners to the second colour.
void Frame3D(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width) {
  for (int i = 0; i < width; ++i) {
    FillSolid(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolid(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolid(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    InflateRect(&rect, -1, -1);
  }
}

Panel::Panel(HWND parent, const PanelDesc& desc) : desc_(desc) {
  CreateHandle(PanelClass(), WS_EX_CONTROLPARENT, L"",
               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, desc.Place, parent);
  Restack(Handle());
}

RECT Panel::Inside() const {
  RECT r{0, 0, desc_.Place.Width, desc_.Place.Height};
  // Each bevel present counts as 1: two bevels of width 2 inset every side by 4, so a 100 by 50
  // panel gives {4, 4, 96, 46}.
  const int inset = ((desc_.Outer != Bevel::None) + (desc_.Inner != Bevel::None)) * desc_.BevelWidth;
  InflateRect(&r, -inset, -inset);
  return r;
}

void Panel::Paint(HDC dc) const {
  RECT r;
  GetClientRect(Handle(), &r);
  // The order matters, as each bevel shrinks r for the next step.
  DrawBevel(dc, r, desc_.Outer, desc_.BevelWidth);
  DrawBevel(dc, r, desc_.Inner, desc_.BevelWidth);
  FillSolid(dc, r, desc_.Color);
}

LRESULT Panel::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Claims the erasing as done, since Paint covers every pixel; erasing first would only
      // flicker.
      return 1;
    case WM_PAINT: {
      PaintDc dc(Handle());
      Paint(dc.Get());
      return 0;
    }
    case WM_PRINTCLIENT:  // transparent children draw the panel beneath them
      Paint(reinterpret_cast<HDC>(wp));
      return 0;
    default:
      Mouse.Dispatch(Handle(), msg, lp);
      return Window::OnMessage(msg, wp, lp);
  }
}

}  // namespace ui
