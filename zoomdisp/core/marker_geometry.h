// Geometry and colours of the display's markers: the arrow shapes, where a marker sits for its
// position, the strip its inverted line covers, and the bevel colours derived from its colour.
#pragma once

#include <array>
#include <cstdint>

#include "zoomdisp/core/canvas.h"
#include "zoomdisp/core/client_mapping.h"

namespace zoomdisp {

// THorzMarker marks an x position from the top (Placement 0) or bottom (1) edge; TVertMarker a
// y position from the left (0) or right (1) edge.
enum class MarkerKind { Horz, Vert };
enum class MarkerBracket : uint8_t { mbNone = 0, mbStart = 1, mbEnd = 2 };

struct MarkerSize {
  int32_t Width;
  int32_t Height;
};

struct MarkerShape {
  std::array<ClientPoint, 5> Polygon;  // its first three points are drawn again as the shadow
  std::array<ClientPoint, 3> StartGlyph;
  std::array<ClientPoint, 3> EndGlyph;
};

MarkerSize MarkerSizeOf(MarkerKind kind);
// Placement is 0 or 1; any other value takes the shapes of 1.
const MarkerShape& MarkerShapeOf(MarkerKind kind, uint8_t placement);
// mbEnd takes the end glyph, any other non-zero value the start glyph; nullptr for mbNone.
const std::array<ClientPoint, 3>* BracketGlyph(const MarkerShape& shape, uint8_t bracket);

// The pixel of the marker that stands on its position, from its top-left corner.
inline ClientPoint MarkerCentre(MarkerSize size) { return {size.Width / 2, size.Height / 2}; }

// Where Reposition puts a marker: hidden while the position is outside the window.
struct MarkerPlace {
  bool Visible;
  PixelRect Bounds;  // only when visible
};
MarkerPlace RepositionMarker(MarkerKind kind, uint8_t placement, double position, const ClientMapping& map);

// What InvertLine touches for a marker at `bounds`: the strip of the display to repaint (the line
// beside the marker) and, on a buffered display, the inverted line drawn into the buffer.
struct PixelLine {
  ClientPoint From;
  ClientPoint To;  // left out, as every line's end point
};
struct MarkerLineStrip {
  PixelRect Strip;
  PixelLine Line;
};
MarkerLineStrip InvertLineStrip(MarkerKind kind, uint8_t placement, const PixelRect& bounds,
                                MarkerSize display, MarkerSize client);

// The line the display's paint draws for a marker at `position` (DrawMarkerLines).
PixelLine MarkerPaintLine(MarkerKind kind, double position, const ClientMapping& map);

struct BevelColors {
  Color Light;
  Color Dark;
};
// `color` is already resolved to red, green and blue.
BevelColors GetBevelColors(Color color);

}  // namespace zoomdisp
