// The mappings between world and client coordinates of a zoom display. WL maps to client x 0 and
// WR to MaxX; WT to client y 0 (top) and WB to MaxY (bottom).
#pragma once

#include <cmath>
#include <cstdint>

#include "zoomdisp/core/int_math.h"
#include "zoomdisp/core/world_rect.h"

namespace zoomdisp {

struct ClientPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const ClientPoint&, const ClientPoint&) = default;
};

// Rounds to the nearest integer, ties to even, as the drawing code expects.
inline int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

struct ClientMapping {
  WorldRect Window;     // the window as shown
  int32_t MaxX = 0;     // client width - 1
  int32_t MaxY = 0;     // client height - 1

  double WorldToClientX(double x) const {
    return (x - Window.Left) * MaxX / (double(Window.Right) - Window.Left);
  }
  double WorldToClientY(double y) const {
    return (y - Window.Top) * MaxY / (double(Window.Bottom) - Window.Top);
  }
  double ClientToWorldX(int32_t x) const {
    return double(x) / MaxX * (double(Window.Right) - Window.Left) + Window.Left;
  }
  double ClientToWorldY(int32_t y) const {
    return double(y) / MaxY * (double(Window.Bottom) - Window.Top) + Window.Top;
  }
  // Integer form, for the zoom-in rectangle; truncates and may throw IntegerError, also where the
  // window's extent or the result does not fit 32 bits.
  ClientPoint ClientToWorld(int32_t x, int32_t y) const {
    return {CheckedInt32(Window.Left +
                         int64_t{IntMulDiv(x, CheckedInt32(int64_t{Window.Right} - Window.Left), MaxX)}),
            CheckedInt32(Window.Top +
                         int64_t{IntMulDiv(y, CheckedInt32(int64_t{Window.Bottom} - Window.Top), MaxY)})};
  }
};

}  // namespace zoomdisp
