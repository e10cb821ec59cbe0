#include "ui/picture.h"

#include <utility>

#include "ui/module.h"

namespace ui {

void Picture::Load(const wchar_t* name, bool transparent) {
  bitmap_.Reset(static_cast<HBITMAP>(LoadImageW(ThisModule(), name, IMAGE_BITMAP, 0, 0, 0)));
  mask_.Reset();
  size_ = {};
  if (!bitmap_) return;
  BITMAP info{};
  GetObjectW(bitmap_.Get(), sizeof info, &info);
  size_ = {info.bmWidth, info.bmHeight};
  if (transparent) MakeMask();
}

void Picture::MakeMask() {
  MemoryDc source(nullptr), mask(nullptr);
  mask_.Reset(CreateBitmap(size_.cx, size_.cy, 1, 1, nullptr));
  SelectGuard s(source.Get(), bitmap_.Get());
  SelectGuard m(mask.Get(), mask_.Get());
  // Blitting colour to monochrome gives 1 where the source has the background colour.
  SetBkColor(source.Get(), GetPixel(source.Get(), 0, size_.cy - 1));
  BitBlt(mask.Get(), 0, 0, size_.cx, size_.cy, source.Get(), 0, 0, SRCCOPY);
}

void Picture::DrawPart(HDC dc, int x, int y, const RECT& part) const {
  if (!bitmap_) return;
  const int cx = part.right - part.left, cy = part.bottom - part.top;
  const int sx = part.left, sy = part.top;
  MemoryDc source(dc);
  SelectGuard s(source.Get(), bitmap_.Get());
  if (!mask_) {
    BitBlt(dc, x, y, cx, cy, source.Get(), sx, sy, SRCCOPY);
    return;
  }
  // dst ^= src; dst &= mask (keeps dst ^ src where transparent, 0 elsewhere); dst ^= src.
  MemoryDc mask(dc);
  SelectGuard m(mask.Get(), mask_.Get());
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  BitBlt(dc, x, y, cx, cy, source.Get(), sx, sy, SRCINVERT);
  BitBlt(dc, x, y, cx, cy, mask.Get(), sx, sy, SRCAND);
  BitBlt(dc, x, y, cx, cy, source.Get(), sx, sy, SRCINVERT);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

void Picture::DrawDisabled(HDC dc, int x, int y) const {
  if (!mask_) {
    Draw(dc, x, y);
    return;
  }
  // Mask bits become white where transparent and black on the shape; the raster operation
  // "source ? destination : pattern" then paints the brush on the shape only.
  constexpr DWORD kPatternWhereSourceBlack = 0x00B8074A;
  MemoryDc mask(dc);
  SelectGuard m(mask.Get(), mask_.Get());
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  for (const auto& [offset, color] : {std::pair{1, COLOR_BTNHIGHLIGHT}, std::pair{0, COLOR_BTNSHADOW}}) {
    const Brush brush(CreateSolidBrush(GetSysColor(color)));
    SelectGuard b(dc, brush.Get());
    BitBlt(dc, x + offset, y + offset, size_.cx, size_.cy, mask.Get(), 0, 0, kPatternWhereSourceBlack);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

}  // namespace ui
