/*
 * Computes marker geometry and bevel shades from plain values, without drawing or keeping state.
 * The kind fixes the size, and half that size is the pixel standing on the marked position:
 * RepositionMarker subtracts it from the mapped position, and InvertLineStrip adds it back to find
 * the line. The shape tables put the arrow tip on that same row or column, so sizes and tables
 * must change together. Both placement and painted line round through ClientPixel, which keeps
 * them on one pixel.
 */
#include "zoomdisp/core/marker_geometry.h"

#include <cmath>

namespace zoomdisp {

namespace {

// Coordinates run from 0 to 8 across and 0 to 14 down, filling the 9 by 15 size. The tip sits in
// column 4, which is 9 / 2: at the bottom for placement 0, at the top for 1.
constexpr MarkerShape kHorzShapes[2] = {
    {{{{4, 14}, {8, 10}, {8, 0}, {0, 0}, {0, 10}}}, {{{3, 8}, {3, 4}, {6, 4}}}, {{{5, 8}, {5, 4}, {2, 4}}}},
    {{{{0, 14}, {8, 14}, {8, 4}, {4, 0}, {0, 4}}}, {{{3, 6}, {3, 10}, {6, 10}}}, {{{5, 6}, {5, 10}, {2, 10}}}},
};
constexpr MarkerShape kVertShapes[2] = {
    {{{{14, 4}, {10, 8}, {0, 8}, {0, 0}, {10, 0}}}, {{{8, 5}, {4, 5}, {4, 2}}}, {{{8, 3}, {4, 3}, {4, 6}}}},
    {{{{14, 0}, {14, 8}, {4, 8}, {0, 4}, {4, 0}}}, {{{6, 5}, {10, 5}, {10, 2}}}, {{{6, 3}, {10, 3}, {10, 6}}}},
};

// Nearest pixel, ties to even; positions far off the client all land far off it.
int32_t ClientPixel(double v) {
  // The limit leaves int32_t headroom for the centre and size offsets added later.
  constexpr double kLimit = 1 << 30;
  // The negated comparison also catches NaN, which lands at the low limit instead of reaching the
  // rounding.
  if (!(v > -kLimit)) return -(1 << 30);
  if (!(v < kLimit)) return 1 << 30;
  return RoundEven(v);
}

bool Between(double v, double lo, double hi) { return v >= lo && v <= hi; }  // false for NaN

}  // namespace

MarkerSize MarkerSizeOf(MarkerKind kind) {
  return kind == MarkerKind::Horz ? MarkerSize{9, 15} : MarkerSize{15, 9};
}

const MarkerShape& MarkerShapeOf(MarkerKind kind, uint8_t placement) {
  const MarkerShape* shapes = kind == MarkerKind::Horz ? kHorzShapes : kVertShapes;
  return shapes[placement == 0 ? 0 : 1];
}

const std::array<ClientPoint, 3>* BracketGlyph(const MarkerShape& shape, uint8_t bracket) {
  if (bracket == uint8_t(MarkerBracket::mbNone)) return nullptr;
  return bracket == uint8_t(MarkerBracket::mbEnd) ? &shape.EndGlyph : &shape.StartGlyph;
}

MarkerPlace RepositionMarker(MarkerKind kind, uint8_t placement, double position, const ClientMapping& map) {
  const MarkerSize size = MarkerSizeOf(kind);
  const ClientPoint centre = MarkerCentre(size);
  const WorldRect& win = map.Window;
  if (kind == MarkerKind::Horz) {
    if (!Between(position, win.Left, win.Right)) return {false, {}};
    // MaxY is the last row, so the client is MaxY + 1 high: with MaxY 99 the marker takes rows 85
    // to 99, and its Bottom is 100.
    const int32_t top = placement == 0 ? 0 : map.MaxY + 1 - size.Height;
    const int32_t left = ClientPixel(map.WorldToClientX(position)) - centre.X;
    return {true, {left, top, left + size.Width, top + size.Height}};
  }
  // World y grows upwards, so Bottom is the lower bound here.
  if (!Between(position, win.Bottom, win.Top)) return {false, {}};
  const int32_t left = placement == 0 ? 0 : map.MaxX + 1 - size.Width;
  const int32_t top = ClientPixel(map.WorldToClientY(position)) - centre.Y;
  return {true, {left, top, left + size.Width, top + size.Height}};
}

MarkerLineStrip InvertLineStrip(MarkerKind kind, uint8_t placement, const PixelRect& bounds,
                                MarkerSize display, MarkerSize client) {
  const int32_t width = bounds.Right - bounds.Left, height = bounds.Bottom - bounds.Top;
  if (kind == MarkerKind::Horz) {
    // Bounds from 96 to 105 give 96 + 9 / 2 = 100, the column the marker was placed on.
    const int32_t x = bounds.Left + width / 2;
    // The strip leaves out the rows the marker itself covers, while the line returned with it
    // spans the full client.
    const PixelRect strip = placement == 0 ? PixelRect{x, height, x + 1, display.Height}
                                           : PixelRect{x, 0, x + 1, display.Height - height};
    return {strip, {{x, 0}, {x, client.Height}}};
  }
  const int32_t y = bounds.Top + height / 2;
  const PixelRect strip = placement == 0 ? PixelRect{width, y, display.Width, y + 1}
                                         : PixelRect{0, y, display.Width - width, y + 1};
  return {strip, {{0, y}, {client.Width, y}}};
}

PixelLine MarkerPaintLine(MarkerKind kind, double position, const ClientMapping& map) {
  if (kind == MarkerKind::Horz) {
    const int32_t x = ClientPixel(map.WorldToClientX(position));
    return {{x, 0}, {x, map.MaxY + 1}};
  }
  const int32_t y = ClientPixel(map.WorldToClientY(position));
  return {{0, y}, {map.MaxX + 1, y}};
}

namespace {

// Moves a channel about halfway to 255, in integers: 0 gives 127, 100 gives 177 and 255 stays 255.
uint8_t LightChannel(uint8_t c) { return uint8_t(255 - (256 - c) / 2); }

// One channel of the double-hexcone model's way back from hue, lightness and saturation.
double HlsChannel(double m1, double m2, double hue) {
  // Callers pass hue a third of a turn up or down, so it is wrapped into one turn first: -0.25
  // becomes 0.75.
  hue -= std::floor(hue);
  if (hue < 1.0 / 6) return m1 + (m2 - m1) * hue * 6;
  if (hue < 0.5) return m2;
  if (hue < 2.0 / 3) return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6;
  return m1;
}

uint8_t ToByte(double unit) { return uint8_t(std::nearbyint(unit * 255)); }

// Scales lightness by two thirds and keeps hue and saturation. Pure red has lightness 0.5 and
// saturation 1; the new lightness 1/3 gives m2 = 2/3 and m1 = 0, hence red 170 and no green or
// blue.
Color DarkColor(Color color) {
  const double r = RedOf(color) / 255.0, g = GreenOf(color) / 255.0, b = BlueOf(color) / 255.0;
  const double hi = std::fmax(r, std::fmax(g, b)), lo = std::fmin(r, std::fmin(g, b));
  const double light = (hi + lo) / 2;
  double hue = 0, sat = 0;
  // Greys skip this block, which would otherwise divide by zero.
  if (hi != lo) {
    const double d = hi - lo;
    sat = light <= 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
    if (r == hi) hue = (g - b) / d;
    else if (g == hi) hue = 2 + (b - r) / d;
    else hue = 4 + (r - g) / d;
    hue /= 6;
  }
  const double dark = light * 2 / 3;
  if (sat == 0) return MakeColor(ToByte(dark), ToByte(dark), ToByte(dark));
  const double m2 = dark <= 0.5 ? dark * (1 + sat) : dark + sat - dark * sat;
  const double m1 = 2 * dark - m2;
  return MakeColor(ToByte(HlsChannel(m1, m2, hue + 1.0 / 3)), ToByte(HlsChannel(m1, m2, hue)),
                   ToByte(HlsChannel(m1, m2, hue - 1.0 / 3)));
}

}  // namespace

BevelColors GetBevelColors(Color color) {
  return {MakeColor(LightChannel(RedOf(color)), LightChannel(GreenOf(color)), LightChannel(BlueOf(color))),
          DarkColor(color)};
}

}  // namespace zoomdisp
