#include "ui/image.h"

namespace ui {

Image::Image(HWND parent, const ImageSpec& spec) : spec_(spec) {
  Create(L"STATIC", 0, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW, spec.Place,
         parent);
}

void Image::LoadFromResource(const wchar_t* name) {
  picture_.Load(name, spec_.Transparent);
  Repaint();
}

void Image::Draw(HDC dc, const RECT& place) const { picture_.Draw(dc, place.left, place.top); }

}  // namespace ui
