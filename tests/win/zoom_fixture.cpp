/*
 * Creates a topmost window with a zoom display inside it and copies the pixels of the display's
 * window or of its off-screen buffer into memory. Both copies go through one DIB constructor, so
 * tests read colours the same way from either. A test sets the display up first and paints before
 * it reads, since a copy holds only what was drawn by then.
 */
#include "tests/win/zoom_fixture.h"

#include <algorithm>

namespace test {

namespace {

ATOM TopClass() {
  // The static initialiser registers the class once per process; a second RegisterClassW with the
  // same name would fail and return 0.
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"ZoomTestTop";
    return RegisterClassW(&wc);
  }();
  return atom;
}

}  // namespace

TopWindow::TopWindow() {
  TopClass();
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, L"ZoomTestTop", L"zoom test", WS_POPUP | WS_VISIBLE, 0, 0, 800,
                          400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

Picture::Picture(HDC source, int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so pixel (x, y) lies at y * width + x, where At()
  // looks for it.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  // GDI may batch the blit; flushing completes it before the bits are read directly.
  GdiFlush();
  std::copy_n(static_cast<const uint32_t*>(bits), pixels_.size(), pixels_.begin());
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

zoomdisp::Color Picture::At(int x, int y) const {
  const uint32_t v = pixels_.at(size_t(y) * size_t(width_) + size_t(x));  // 0x00RRGGBB
  return zoomdisp::MakeColor(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

int Picture::CountInColumnNot(int x, zoomdisp::Color color) const {
  int n = 0;
  for (int y = 0; y < height_; ++y) n += At(x, y) != color;
  return n;
}

int Picture::CountInRowNot(int y, zoomdisp::Color color) const {
  int n = 0;
  for (int x = 0; x < width_; ++x) n += At(x, y) != color;
  return n;
}

Picture Screen(const zoomdisp::TCustomZoomDisplay& d) {
  HDC dc = GetDC(d.Handle());
  Picture p(dc, d.ClientWidth(), d.ClientHeight());
  ReleaseDC(d.Handle(), dc);
  return p;
}

Picture Buffer(const zoomdisp::TCustomZoomDisplay& d) {
  return Picture(d.BufferDc(), d.ClientWidth(), d.ClientHeight());
}

void ZoomTest::Make(int width, int height, zoomdisp::WorldRect world) {
  display = std::make_unique<zoomdisp::TZoomDisplay>(top.Get(), "ZoomDisplay1", ui::Bounds{10, 10, width, height});
  display->SetColor(kWhite);
  display->SetWorldRect(world);
  display->SetWindowRect(world);
  Paint();
  RECT client{};
  GetClientRect(display->Handle(), &client);
  // A scroll bar would make the client smaller than the outer size. A failed ASSERT returns from
  // Make() only; the calling test goes on.
  ASSERT_EQ(client.right, width);
  ASSERT_EQ(client.bottom, height);
}

}  // namespace test
