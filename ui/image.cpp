#include "ui/image.h"

namespace ui {

Image::Image(HWND parent, const ImageDesc& desc) : desc_(desc) {
  // The hint's text is the window's, which a screen reader reads; the image draws none.
  Create(L"STATIC", 0, OneLine(desc.Hint).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW | SS_NOTIFY,
         desc.Place, parent);
  if (desc.Hint) hint_.emplace(Handle(), desc.Hint);
}

void Image::LoadFromResource(const wchar_t* name) {
  picture_.Load(name, desc_.Transparent);
  Repaint();
}

void Image::Draw(HDC dc, const RECT& place) const { picture_.Draw(dc, place.left, place.top); }

LRESULT Image::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Mouse.Dispatch(hwnd, msg, lp);
  return GraphicControl::OwnMessage(hwnd, msg, wp, lp);
}

}  // namespace ui
