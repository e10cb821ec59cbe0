// A panel: a child window with a background colour and up to two three-dimensional bevels.
#pragma once

#include <windows.h>

#include "ui/mouse.h"
#include "ui/window.h"

namespace ui {

enum class Bevel { None, Lowered, Raised };

struct PanelDesc {
  Bounds Place;
  Bevel Outer = Bevel::Raised;
  Bevel Inner = Bevel::None;
  int BevelWidth = 1;
  COLORREF Color = GetSysColor(COLOR_BTNFACE);
};

class Panel : public Window {
 public:
  Panel(HWND parent, const PanelDesc& desc);

  // The area inside the bevels, where the panel's children are laid out.
  RECT Inside() const;

  MouseEvents Mouse;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint(HDC dc) const;

  PanelDesc desc_;
};

// Draws Width nested one-pixel frames, top and left in one colour, bottom and right in the other,
// and shrinks the rectangle by them.
void Frame3D(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width);

}  // namespace ui
