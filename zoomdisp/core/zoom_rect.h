// Rubber-band zoom: the window a finished band asks for.
#pragma once

#include <cstdint>

#include "zoomdisp/core/world_rect.h"

namespace zoomdisp {

class DisplayModel;

enum class TZoomMode : uint8_t { zmZoomOff, zmZoomIn, zmZoomOut };

// The band's corners in client pixels: (X1, Y1) where it started, (X2, Y2) the released corner,
// already made exclusive.
struct ZoomCorners {
  int16_t X1 = 0;
  int16_t Y1 = 0;
  int16_t X2 = 0;
  int16_t Y2 = 0;
  friend bool operator==(const ZoomCorners&, const ZoomCorners&) = default;
};

// Orders the corners in place (a band of no width or height gets one pixel), then: zmZoomOut maps
// the current window into the band, falling back to the world's extent on an axis whose arithmetic
// overflows; any other mode takes the world area under the band. The result is clamped.
WorldRect ZoomRect(const DisplayModel& model, TZoomMode mode, ZoomCorners& corners);

// Shows ZoomRect's window if it differs from the current one.
void DoZoom(DisplayModel& model, TZoomMode mode, ZoomCorners& corners);

}  // namespace zoomdisp
