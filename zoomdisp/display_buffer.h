// The display's off-screen picture: a device-independent bitmap of the client size in a memory DC,
// 32 bits per pixel or 1 bit (bottom-up, two colour-table entries) for the monochrome mode.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "ui/handles.h"
#include "zoomdisp/core/draw_column.h"
#include "zoomdisp/gdi_canvas.h"

namespace zoomdisp {

// The platform's out-of-resources error: the system's text for the last error code, or
// "Out of system resources".
struct EOutOfResources : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Sets entries of the colour table of the DIB selected into dc, from `first` on (system colours
// resolved). Throws EOutOfResources when the table cannot take them.
void SetBitmapColors(HDC dc, std::span<const Color> colors, UINT first);

class DisplayBuffer {
 public:
  DisplayBuffer(int width, int height, bool monochrome);
  DisplayBuffer(const DisplayBuffer&) = delete;
  DisplayBuffer& operator=(const DisplayBuffer&) = delete;
  ~DisplayBuffer();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Monochrome() const { return monochrome_; }
  HDC Dc() const { return dc_.Get(); }
  GdiCanvas& Canvas() { return canvas_; }

  // A new picture of that size; the old one is not kept.
  void Resize(int width, int height);
  // The picture converted to the other format.
  void SetMonochrome(bool monochrome);
  // Entry 0 and entry 1 of the monochrome colour table.
  void SetColors(Color background, Color pen);
  // The monochrome picture's bits, after GDI has finished drawing into them.
  MonoBitmapView MonoBits();

 private:
  struct Dib {
    ui::Bitmap Bitmap;
    uint8_t* Bits = nullptr;
    size_t Size = 0;
  };
  static Dib CreateDib(int width, int height, bool monochrome);
  void Select(Dib dib);

  ui::MemoryDc dc_{nullptr};
  HGDIOBJ original_;
  Dib dib_;
  int width_ = 0;
  int height_ = 0;
  bool monochrome_ = false;
  GdiCanvas canvas_;
};

}  // namespace zoomdisp
