// A bevel: a raised frame drawn over what lies beneath it, which shows through inside.
#pragma once

#include <windows.h>

#include "ui/graphic_control.h"

namespace ui {

class BevelFrame : public GraphicControl {
 public:
  BevelFrame(HWND parent, Bounds place);

  void Draw(HDC dc, const RECT& place) const override;
};

}  // namespace ui
