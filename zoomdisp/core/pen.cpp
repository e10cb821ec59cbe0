#include "zoomdisp/core/pen.h"

#include <cmath>

namespace zoomdisp {

namespace {

struct Point {
  double X;
  double Y;
};

// Moves p onto the border it lies beyond, along the line to q, taking the first outside bit in
// the order top, bottom, right, left.
void MoveToBorder(Point& p, uint8_t code, const Point& q, int32_t maxX, int32_t maxY) {
  if (code & kClipTop) {
    p.X = p.X - (q.X - p.X) * p.Y / (q.Y - p.Y);
    p.Y = 0;
  } else if (code & kClipBottom) {
    p.X = p.X + (maxY - p.Y) * (q.X - p.X) / (q.Y - p.Y);
    p.Y = maxY;
  } else if (code & kClipRight) {
    p.Y = p.Y + (maxX - p.X) * (q.Y - p.Y) / (q.X - p.X);
    p.X = maxX;
  } else {
    p.Y = p.Y - (q.Y - p.Y) * p.X / (q.X - p.X);
    p.X = 0;
  }
}

}  // namespace

uint8_t ClipCode(double x, double y, int32_t maxX, int32_t maxY) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0;
  uint8_t code = kClipInside;
  if (y < 0) code |= kClipTop;
  else if (y > maxY) code |= kClipBottom;
  if (x > maxX) code |= kClipRight;
  else if (x < 0) code |= kClipLeft;
  return code;
}

void WorldPen::MoveTo(Canvas& canvas, const ClientMapping& map, double x, double y) {
  x_ = map.WorldToClientX(x);
  y_ = map.WorldToClientY(y);
  code_ = ClipCode(x_, y_, map.MaxX, map.MaxY);
  if (code_ == kClipInside) canvas.MoveTo(RoundEven(x_), RoundEven(y_));
}

void WorldPen::LineTo(Canvas& canvas, const ClientMapping& map, double x, double y) {
  Point p0{x_, y_}, p1{map.WorldToClientX(x), map.WorldToClientY(y)};
  const uint8_t storedCode = code_;
  uint8_t c0 = storedCode, c1 = ClipCode(p1.X, p1.Y, map.MaxX, map.MaxY);
  x_ = p1.X;
  y_ = p1.Y;
  code_ = c1;
  // Each pass puts one point on a border for good, so four passes per point end any line; the
  // bound only guards against arithmetic that no longer converges (huge coordinates).
  for (int pass = 0; pass < 8; ++pass) {
    if ((c0 & c1) != kClipInside) {
      // Only a pen that was never placed rejects an inside point: put the canvas pen there, so the
      // next line, which takes it as its start, starts where the pen position says.
      if (c1 == kClipInside) canvas.MoveTo(RoundEven(p1.X), RoundEven(p1.Y));
      return;
    }
    if ((c0 | c1) == kClipInside) {
      if (storedCode != kClipInside) canvas.MoveTo(RoundEven(p0.X), RoundEven(p0.Y));
      canvas.LineTo(RoundEven(p1.X), RoundEven(p1.Y));
      return;
    }
    if (c0 == kClipInside) MoveToBorder(p1, c1, p0, map.MaxX, map.MaxY);
    else MoveToBorder(p0, c0, p1, map.MaxX, map.MaxY);
    c0 = ClipCode(p0.X, p0.Y, map.MaxX, map.MaxY);
    c1 = ClipCode(p1.X, p1.Y, map.MaxX, map.MaxY);
  }
}

}  // namespace zoomdisp
