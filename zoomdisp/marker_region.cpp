#include "zoomdisp/marker_region.h"

#include <array>

#include "ui/handles.h"

namespace zoomdisp {

HRGN MarkerRegion(const MarkerShape& shape, MarkerSize size) {
  // GDI's polygon regions leave out the right and bottom edges that Polygon draws, so the shape
  // is drawn once and its pixels read back.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.Width;
  info.bmiHeader.biHeight = -size.Height;  // top-down: row y at y * width
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const ui::Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (!dib || !bits) return region;
  const ui::MemoryDc dc(nullptr);
  {
    const ui::SelectGuard bitmap(dc.Get(), dib.Get());
    const ui::SelectGuard pen(dc.Get(), GetStockObject(WHITE_PEN));
    const ui::SelectGuard brush(dc.Get(), GetStockObject(WHITE_BRUSH));
    std::array<POINT, 5> points{};
    for (size_t i = 0; i < points.size(); ++i) points[i] = {shape.Polygon[i].X, shape.Polygon[i].Y};
    Polygon(dc.Get(), points.data(), int(points.size()));
    GdiFlush();
  }
  const auto* pixels = static_cast<const uint32_t*>(bits);
  for (int y = 0; y < size.Height; ++y) {
    for (int x = 0; x < size.Width;) {
      if (!(pixels[y * size.Width + x] & 0xFFFFFF)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < size.Width && (pixels[y * size.Width + x] & 0xFFFFFF)) ++x;
      const ui::GdiObject<HRGN> run(CreateRectRgn(start, y, x, y + 1));
      CombineRgn(region, region, run.Get(), RGN_OR);
    }
  }
  return region;
}

}  // namespace zoomdisp
