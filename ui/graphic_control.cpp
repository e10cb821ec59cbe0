/*
 * Draws controls that look transparent although each has a window. For a WM_DRAWITEM, the parent's
 * background, the layers stacked below and the control itself are composed in a memory bitmap,
 * which is then copied to the screen in one step. The owner window's layer list gives the stacking
 * order; Create enters a control there and the destructor takes it out.
 */
#include "ui/graphic_control.h"

namespace ui {

namespace {

// Rectangles that only touch do not overlap: one ending at x = 10 and one starting at 10 share no
// pixel.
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

// Fills `dc` (in the parent's coordinates) with what lies below `window`: the parent's background
// and the graphic controls under it, in the order they are stacked.
void PaintBelow(HDC dc, HWND window) {
  const HWND parent = GetParent(window);
  RECT place{};
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  Brush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  FillRect(dc, &place, face.Get());
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const Window* owner = Window::FromHandle(parent);
  if (!owner) return;
  for (const GraphicControl* layer : owner->Layers()) {
    // The list runs from bottom to top, so this window and those after it are not below it.
    if (layer->Handle() == window) break;
    // The control's own style bit is read because IsWindowVisible would also fail when a parent is
    // hidden.
    const bool shown = (GetWindowLongW(layer->Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown && Overlap(layer->Place(), place)) DrawLayer(dc, *layer);
  }
}

// A bitmap of the window's size holding what lies below it and, when given, the control itself.
Bitmap PaintStackBitmap(HWND window, HDC compatible, const GraphicControl* self) {
  RECT client{};
  GetClientRect(window, &client);
  Bitmap bitmap(CreateCompatibleBitmap(compatible, client.right, client.bottom));
  MemoryDc memory(compatible);
  // Declared after the bitmap and the DC, so the selection is undone before either goes.
  SelectGuard select(memory.Get(), bitmap.Get());
  POINT origin{0, 0};
  MapWindowPoints(window, GetParent(window), &origin, 1);
  // For a window at (30, 20) in its parent the origin becomes (-30, -20): drawing at the parent's
  // (30, 20) lands on the bitmap's (0, 0).
  SetViewportOrgEx(memory.Get(), -origin.x, -origin.y, nullptr);
  PaintBelow(memory.Get(), window);
  if (self) DrawLayer(memory.Get(), *self);
  return bitmap;
}

}  // namespace

void GraphicControl::Create(const wchar_t* className, DWORD exStyle, const wchar_t* text, DWORD style,
                            Bounds bounds, HWND parent) {
  Control::Create(className, exStyle, text, style, bounds, parent);
  if (Window* owner = Window::FromHandle(parent)) owner->AddLayer(this);
}

GraphicControl::~GraphicControl() {
  // The window must still exist here, as its parent is found through the handle.
  if (Window* owner = Window::FromHandle(GetParent(Handle()))) owner->RemoveLayer(this);
}

bool GraphicControl::OnNotify(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
  if (msg != WM_DRAWITEM) return false;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
  const Bitmap picture = PaintStackBitmap(Handle(), item->hDC, this);
  MemoryDc memory(item->hDC);
  SelectGuard select(memory.Get(), picture.Get());
  RECT client{};
  GetClientRect(Handle(), &client);
  BitBlt(item->hDC, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
  result = TRUE;
  return true;
}

LRESULT GraphicControl::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Claims the erasing as done: OnNotify covers the whole client area, and a separate erase would
  // flicker.
  if (msg == WM_ERASEBKGND) return TRUE;
  return Default(hwnd, msg, wp, lp);
}

void GraphicControl::Repaint() const {
  const RECT place = Place();
  // Goes through the parent with its children, since controls stacked above hold this one's
  // picture in theirs.
  RedrawWindow(GetParent(Handle()), &place, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

Bitmap PaintLayersBelow(HWND window, HDC compatible) {
  return PaintStackBitmap(window, compatible, nullptr);
}

}  // namespace ui
