// The display's world-coordinate pen: a polyline in world units, clipped to the client area
// (Cohen-Sutherland), continuing correctly after it leaves and re-enters the area.
#pragma once

#include <cstdint>

#include "zoomdisp/core/canvas.h"
#include "zoomdisp/core/client_mapping.h"

namespace zoomdisp {

// Clip code of a client point: bit 0 always set, a point is inside exactly when its code is 1.
enum ClipBits : uint8_t { kClipInside = 1, kClipLeft = 2, kClipRight = 4, kClipTop = 8, kClipBottom = 16 };

// Zero for a coordinate that is not finite: such a point draws nothing, as before the first MoveTo.
uint8_t ClipCode(double x, double y, int32_t maxX, int32_t maxY);

class WorldPen {
 public:
  void MoveTo(Canvas& canvas, const ClientMapping& map, double x, double y);
  void LineTo(Canvas& canvas, const ClientMapping& map, double x, double y);

  // The pen position in client coordinates, unclipped, and its clip code.
  double X() const { return x_; }
  double Y() const { return y_; }
  uint8_t Code() const { return code_; }

 private:
  double x_ = 0;
  double y_ = 0;
  uint8_t code_ = 0;  // no MoveTo yet: shares an "outside bit" with every point
};

}  // namespace zoomdisp
