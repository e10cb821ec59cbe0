#include "ui/graphic_control.h"

namespace ui {

namespace {

bool Overlap(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

// Draws one graphic control clipped to its own place.
void DrawLayer(HDC dc, const GraphicControl& control) {
  const RECT place = control.Place();
  const SavedDc saved(dc);
  IntersectClipRect(dc, place.left, place.top, place.right, place.bottom);
  control.Draw(dc, place);
}

// Fills `dc` (in the parent's coordinates) with what lies below `window`, then `window` itself if
// it is graphic and `withSelf` is set.
void PaintStack(HDC dc, HWND window, bool withSelf) {
  const HWND parent = GetParent(window);
  RECT place{};
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  Brush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  FillRect(dc, &place, face.Get());
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  for (HWND w = GetWindow(window, GW_HWNDLAST); w; w = GetWindow(w, GW_HWNDPREV)) {
    if (w == window && !withSelf) break;
    const auto* graphic = dynamic_cast<const GraphicControl*>(Control::FromHandle(w));
    const bool shown = (GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) != 0;
    if (graphic && shown && Overlap(graphic->Place(), place)) DrawLayer(dc, *graphic);
    if (w == window) break;
  }
}

// A bitmap of the window's size holding the stack under (and with) it.
Bitmap PaintStackBitmap(HWND window, HDC compatible, bool withSelf) {
  RECT client{};
  GetClientRect(window, &client);
  Bitmap bitmap(CreateCompatibleBitmap(compatible, client.right, client.bottom));
  MemoryDc memory(compatible);
  SelectGuard select(memory.Get(), bitmap.Get());
  POINT origin{0, 0};
  MapWindowPoints(window, GetParent(window), &origin, 1);
  SetViewportOrgEx(memory.Get(), -origin.x, -origin.y, nullptr);
  PaintStack(memory.Get(), window, withSelf);
  return bitmap;
}

}  // namespace

bool GraphicControl::OnNotify(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
  if (msg != WM_DRAWITEM) return false;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
  const Bitmap picture = PaintStackBitmap(Handle(), item->hDC, true);
  MemoryDc memory(item->hDC);
  SelectGuard select(memory.Get(), picture.Get());
  RECT client{};
  GetClientRect(Handle(), &client);
  BitBlt(item->hDC, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
  result = TRUE;
  return true;
}

LRESULT GraphicControl::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ERASEBKGND) return TRUE;
  return Default(hwnd, msg, wp, lp);
}

void GraphicControl::Repaint() const {
  const RECT place = Place();
  RedrawWindow(GetParent(Handle()), &place, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

Bitmap PaintLayersBelow(HWND window, HDC compatible) {
  return PaintStackBitmap(window, compatible, false);
}

}  // namespace ui
