// Colours as the control's properties hold them: an RGB value, or a system colour by index
// (high bit set), resolved at the moment of drawing.
#pragma once

#include <windows.h>

#include "zoomdisp/core/canvas.h"

namespace zoomdisp {

inline constexpr Color kSystemColor = 0x80000000u;
inline constexpr Color clWindow = kSystemColor | COLOR_WINDOW;
inline constexpr Color clBtnFace = kSystemColor | COLOR_BTNFACE;

inline Color ColorToRgb(Color c) {
  return (c & kSystemColor) ? Color(GetSysColor(int(c & 0xFF))) : (c & 0xFFFFFF);
}

}  // namespace zoomdisp
