#include "zoomdisp/core/zoom_rect.h"

#include <optional>
#include <utility>

#include "zoomdisp/core/display_model.h"
#include "zoomdisp/core/int_math.h"

namespace zoomdisp {

namespace {

void OrderCorners(int16_t& a, int16_t& b) {
  if (a > b) {
    std::swap(a, b);
  } else if (a == b) {
    // One pixel wide; at the end of the 16-bit range the band grows the other way.
    if (b < INT16_MAX) {
      b = static_cast<int16_t>(a + 1);
    } else {
      a = static_cast<int16_t>(b - 1);
    }
  }
}

struct Span {
  int32_t First;
  int32_t Last;
};

// One axis of zooming out: the window [from, to] is squeezed into the band [first, first + band]
// of a client whose last pixel is maxPixel. Nothing if a value leaves 32 bits.
std::optional<Span> ZoomOutAxis(int32_t from, int32_t to, int32_t first, int32_t band,
                                int32_t maxPixel) {
  try {
    const int32_t extent = CheckedInt32(int64_t{to} - from);
    return Span{CheckedInt32(from - int64_t{IntMulDiv(first, extent, band)}),
                CheckedInt32(from + int64_t{IntMulDiv(maxPixel, extent, band)})};
  } catch (const IntegerError&) {
    return std::nullopt;
  }
}

WorldRect ZoomOutRect(const DisplayModel& model, const ZoomCorners& c) {
  const WorldRect& w = model.Window();
  const WorldRect& world = model.World();
  const Span x = ZoomOutAxis(w.Left, w.Right, c.X1, c.X2 - c.X1, model.MaxX())
                     .value_or(Span{world.Left, world.Right});
  const Span y = ZoomOutAxis(w.Top, w.Bottom, c.Y1, c.Y2 - c.Y1, model.MaxY())
                     .value_or(Span{world.Top, world.Bottom});
  return {x.First, y.First, x.Last, y.Last};
}

WorldRect ZoomInRect(const DisplayModel& model, const ZoomCorners& c) {
  const ClientMapping m = model.Mapping();
  try {
    const ClientPoint topLeft = m.ClientToWorld(c.X1, c.Y1);
    const ClientPoint bottomRight = m.ClientToWorld(c.X2, c.Y2);
    return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
  } catch (const IntegerError&) {
    // A client without extent (one pixel across) has nothing to zoom into.
    return model.Window();
  }
}

}  // namespace

WorldRect ZoomRect(const DisplayModel& model, TZoomMode mode, ZoomCorners& corners) {
  OrderCorners(corners.X1, corners.X2);
  OrderCorners(corners.Y1, corners.Y2);
  WorldRect r = mode == TZoomMode::zmZoomOut ? ZoomOutRect(model, corners)
                                             : ZoomInRect(model, corners);
  model.ClampRect(r);
  return r;
}

void DoZoom(DisplayModel& model, TZoomMode mode, ZoomCorners& corners) {
  const WorldRect r = ZoomRect(model, mode, corners);
  if (r != model.Window()) model.SetWindowRect(r);
}

}  // namespace zoomdisp
