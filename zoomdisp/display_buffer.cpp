/*
 * Keeps a bitmap selected into a memory DC so that GDI calls and direct bit access work on the
 * same picture. The constructor, Resize and SetMonochrome each build a new bitmap with CreateDib
 * and hand it to Select, which swaps it in and releases the previous one. Failures to create a
 * bitmap or set its colours are thrown as EOutOfResources.
 */
#include "zoomdisp/display_buffer.h"

#include <algorithm>

#include "ui/text.h"
#include "zoomdisp/colors.h"

namespace zoomdisp {

namespace {

std::string LastErrorText() {
  // Read first, before another system call can replace the code.
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  const DWORD n = code ? FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr)
                       : 0;
  if (n == 0 || !text) return "Out of system resources";
  std::wstring message(text, n);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
  return ui::ToUtf8(message);
}

RGBQUAD QuadOf(Color c) {
  const Color rgb = ColorToRgb(c);
  return {BlueOf(rgb), GreenOf(rgb), RedOf(rgb), 0};
}

}  // namespace

void SetBitmapColors(HDC dc, std::span<const Color> colors, UINT first) {
  RGBQUAD quads[256];
  const size_t n = std::min<size_t>(colors.size(), 256);
  for (size_t i = 0; i < n; ++i) quads[i] = QuadOf(colors[i]);
  // Clears any stale code, so a failure that sets none gives the generic text.
  SetLastError(0);
  if (SetDIBColorTable(dc, first, UINT(n), quads) != n) throw EOutOfResources(LastErrorText());
}

// dc_ is declared before original_ and canvas_, so it exists when they are initialised from it.
DisplayBuffer::DisplayBuffer(int width, int height, bool monochrome)
    : original_(GetCurrentObject(dc_.Get(), OBJ_BITMAP)),
      width_(width), height_(height), monochrome_(monochrome), canvas_(dc_.Get()) {
  Select(CreateDib(width, height, monochrome));
}

// Puts the first bitmap back before the members are destroyed, because GDI does not delete a
// bitmap that is still selected.
DisplayBuffer::~DisplayBuffer() { SelectObject(dc_.Get(), original_); }

DisplayBuffer::Dib DisplayBuffer::CreateDib(int width, int height, bool monochrome) {
  // A DIB needs at least one pixel; a client of no extent keeps a 1 x 1 picture.
  const int w = std::max(width, 1), h = std::max(height, 1);
  // BITMAPINFO itself has room for one colour only; the monochrome format needs two.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info{};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = w;
  info.header.biHeight = h;  // bottom-up
  info.header.biPlanes = 1;
  info.header.biBitCount = monochrome ? 1 : 32;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = monochrome ? 2 : 0;
  info.colors[1] = {255, 255, 255, 0};
  void* bits = nullptr;
  Dib dib;
  dib.Bitmap.Reset(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                    &bits, nullptr, 0));
  if (!dib.Bitmap) throw EOutOfResources(LastErrorText());
  dib.Bits = static_cast<uint8_t*>(bits);
  // Bytes behind Bits: a 100 x 50 picture at 32 bits takes 20000.
  dib.Size = monochrome ? MonoBitmapView::RowStride(w) * size_t(h) : size_t(w) * size_t(h) * 4;
  return dib;
}

void DisplayBuffer::Select(Dib dib) {
  SelectObject(dc_.Get(), dib.Bitmap.Get());
  dib_ = std::move(dib);  // the previous bitmap is no longer selected
}

void DisplayBuffer::Resize(int width, int height) {
  // Created before anything changes, so if this throws, the old picture and size remain.
  Select(CreateDib(width, height, monochrome_));
  width_ = width;
  height_ = height;
}

void DisplayBuffer::SetMonochrome(bool monochrome) {
  if (monochrome == monochrome_) return;
  // The new colour table is black and white again; colours given to SetColors earlier are not
  // carried over.
  Dib dib = CreateDib(width_, height_, monochrome);
  {
    // The inner block ends this selection before Select runs, since a bitmap can be selected into
    // only one DC at a time.
    const ui::MemoryDc target(dc_.Get());
    const ui::SelectGuard select(target.Get(), dib.Bitmap.Get());
    BitBlt(target.Get(), 0, 0, std::max(width_, 1), std::max(height_, 1), dc_.Get(), 0, 0, SRCCOPY);
  }
  Select(std::move(dib));
  monochrome_ = monochrome;
}

void DisplayBuffer::SetColors(Color background, Color pen) {
  const Color colors[2] = {background, pen};
  SetBitmapColors(dc_.Get(), colors, 0);
}

MonoBitmapView DisplayBuffer::MonoBits() {
  // GDI may batch drawing calls, so the bits could otherwise be read or written before earlier
  // drawing has landed.
  GdiFlush();
  return MonoBitmapView({dib_.Bits, dib_.Size}, width_, height_);
}

}  // namespace zoomdisp
