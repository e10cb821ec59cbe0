/*
 * Checks where a marker and its line land in the client: the shape tables, the marker's rectangle
 * for a world position, the strip beside it and the full line. Positions pass through a
 * ClientMapping to a pixel, on which the marker's centre is placed. Rectangles and line ends
 * exclude their right and bottom values. The last test covers the bevel colours derived from a
 * base colour.
 */
#include "zoomdisp/core/marker_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zoomdisp {
namespace {

TEST(MarkerShapes, LieInsideTheMarkerWithTheTipOnTheCentre) {
  for (MarkerKind kind : {MarkerKind::Horz, MarkerKind::Vert})
    for (uint8_t placement : {0, 1}) {
      const MarkerSize size = MarkerSizeOf(kind);
      const MarkerShape& shape = MarkerShapeOf(kind, placement);
      const auto inside = [&](ClientPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < size.Width && p.Y < size.Height; };
      for (ClientPoint p : shape.Polygon) EXPECT_TRUE(inside(p));
      for (ClientPoint p : shape.StartGlyph) EXPECT_TRUE(inside(p));
      for (ClientPoint p : shape.EndGlyph) EXPECT_TRUE(inside(p));
      // The tip points at the display edge opposite the marker's own, on the centre line.
      const ClientPoint centre = MarkerCentre(size);
      const ClientPoint tip = kind == MarkerKind::Horz ? ClientPoint{centre.X, placement == 0 ? 14 : 0}
                                                       : ClientPoint{placement == 0 ? 14 : 0, centre.Y};
      EXPECT_NE(std::find(shape.Polygon.begin(), shape.Polygon.end(), tip), shape.Polygon.end());
    }
  // Half of the size less one: a 9 x 15 marker has its middle pixel at (4, 7), and the vertical
  // kind swaps the two.
  EXPECT_EQ(MarkerCentre(MarkerSizeOf(MarkerKind::Horz)), (ClientPoint{4, 7}));
  EXPECT_EQ(MarkerCentre(MarkerSizeOf(MarkerKind::Vert)), (ClientPoint{7, 4}));
}

// Pointers are compared, so the answer must be the glyph inside the shape itself, not a copy. 0
// has no glyph, and 7, neither 1 nor 2, takes the start glyph.
TEST(MarkerShapes, BracketPicksItsGlyph) {
  const MarkerShape& shape = MarkerShapeOf(MarkerKind::Horz, 0);
  EXPECT_EQ(BracketGlyph(shape, 0), nullptr);
  EXPECT_EQ(BracketGlyph(shape, 1), &shape.StartGlyph);
  EXPECT_EQ(BracketGlyph(shape, 2), &shape.EndGlyph);
  EXPECT_EQ(BracketGlyph(shape, 7), &shape.StartGlyph);
}

// Client 501 x 101, window x 0..1000 and y 0..1000.
const ClientMapping kMap{{0, 1000, 1000, 0}, 500, 100};

TEST(RepositionMarker, PlacesTheCentreOnThePositionAndHidesOutsideTheWindow) {
  struct Case {
    MarkerKind Kind;
    uint8_t Placement;
    double Position;
    bool Visible;
    PixelRect Bounds;
  };
  // Position 500 is pixel 500 * 500 / 1000 = 250, and less the centre's 4 that gives 246.
  // Placement 1 sits at the far edge: 101 - 15 = 86, or 501 - 15 = 486 for Vert. At the window's
  // ends the marker stays visible and its bounds may run outside the client, from -4 for position
  // 0.
  const Case cases[] = {
      {MarkerKind::Horz, 0, 500, true, {246, 0, 255, 15}},
      {MarkerKind::Horz, 1, 500, true, {246, 86, 255, 101}},
      {MarkerKind::Horz, 0, 0, true, {-4, 0, 5, 15}},
      {MarkerKind::Horz, 0, 1000, true, {496, 0, 505, 15}},
      {MarkerKind::Horz, 0, 1, true, {-4, 0, 5, 15}},  // 0.5 rounds to even
      {MarkerKind::Horz, 0, 3, true, {-2, 0, 7, 15}},  // 1.5 rounds to even
      {MarkerKind::Horz, 0, -0.5, false, {}},
      {MarkerKind::Horz, 0, 1000.5, false, {}},
      {MarkerKind::Horz, 0, NAN, false, {}},
      {MarkerKind::Vert, 0, 500, true, {0, 46, 15, 55}},  // y 500 is row 50
      {MarkerKind::Vert, 1, 1000, true, {486, -4, 501, 5}},
      {MarkerKind::Vert, 0, 1001, false, {}},
  };
  for (const Case& c : cases) {
    const MarkerPlace place = RepositionMarker(c.Kind, c.Placement, c.Position, kMap);
    EXPECT_EQ(place.Visible, c.Visible) << c.Position;
    // Bounds are compared for visible markers only; a hidden one promises none.
    if (c.Visible) {
      EXPECT_EQ(place.Bounds, c.Bounds) << c.Position;
    }
  }
}

// The line goes through the centre, 246 + 4 = 250, over the whole client, while the strip leaves
// out the marker's own rectangle: it covers rows 15 to 100 for a marker at the top and 0 to 85 for
// one at the bottom.
TEST(InvertLineStrip, IsTheOnePixelLineBesideTheMarker) {
  const MarkerSize display{501, 101};
  const MarkerLineStrip top = InvertLineStrip(MarkerKind::Horz, 0, {246, 0, 255, 15}, display, display);
  EXPECT_EQ(top.Strip, (PixelRect{250, 15, 251, 101}));
  EXPECT_EQ(top.Line.From, (ClientPoint{250, 0}));
  EXPECT_EQ(top.Line.To, (ClientPoint{250, 101}));
  const MarkerLineStrip bottom = InvertLineStrip(MarkerKind::Horz, 1, {246, 86, 255, 101}, display, display);
  EXPECT_EQ(bottom.Strip, (PixelRect{250, 0, 251, 86}));
  const MarkerLineStrip left = InvertLineStrip(MarkerKind::Vert, 0, {0, 46, 15, 55}, display, display);
  EXPECT_EQ(left.Strip, (PixelRect{15, 50, 501, 51}));
  EXPECT_EQ(left.Line.To, (ClientPoint{501, 50}));
  const MarkerLineStrip right = InvertLineStrip(MarkerKind::Vert, 1, {486, 46, 501, 55}, display, display);
  EXPECT_EQ(right.Strip, (PixelRect{0, 50, 486, 51}));
}

// World y grows upwards, so 250 of 1000 lies at row 100 - 25 = 75. The end, 101 or 501, is one
// past the last pixel.
TEST(MarkerPaintLine, CoversTheWholeClientAtThePositionsPixel) {
  const PixelLine horz = MarkerPaintLine(MarkerKind::Horz, 500, kMap);
  EXPECT_EQ(horz.From, (ClientPoint{250, 0}));
  EXPECT_EQ(horz.To, (ClientPoint{250, 101}));
  const PixelLine vert = MarkerPaintLine(MarkerKind::Vert, 250, kMap);
  EXPECT_EQ(vert.From, (ClientPoint{0, 75}));
  EXPECT_EQ(vert.To, (ClientPoint{501, 75}));
}

TEST(GetBevelColors, LightHalvesTheWayToWhiteDarkTakesAThirdOfTheLightness) {
  struct Case {
    Color In, Light, Dark;
  };
  // Light is (c + 255) / 2 cut down: 192 gives 223. Dark keeps hue and saturation and takes two
  // thirds of the HSL lightness. For a grey that is c * 2 / 3, but 212, 208, 200 becomes 152, 142,
  // 123, where thirds of each channel would give 141, 139, 133.
  const Case cases[] = {
      {MakeColor(192, 192, 192), MakeColor(223, 223, 223), MakeColor(128, 128, 128)},
      {MakeColor(0, 0, 0), MakeColor(127, 127, 127), MakeColor(0, 0, 0)},
      {MakeColor(255, 255, 255), MakeColor(255, 255, 255), MakeColor(170, 170, 170)},
      {MakeColor(255, 0, 0), MakeColor(255, 127, 127), MakeColor(170, 0, 0)},
      {MakeColor(0, 128, 255), MakeColor(127, 191, 255), MakeColor(0, 85, 170)},
      {MakeColor(212, 208, 200), MakeColor(233, 231, 227), MakeColor(152, 142, 123)},
      {MakeColor(10, 200, 90), MakeColor(132, 227, 172), MakeColor(7, 133, 60)},
      {MakeColor(128, 0, 128), MakeColor(191, 127, 191), MakeColor(85, 0, 85)},
  };
  for (const Case& c : cases) {
    const BevelColors bevel = GetBevelColors(c.In);
    EXPECT_EQ(bevel.Light, c.Light) << std::hex << c.In;
    EXPECT_EQ(bevel.Dark, c.Dark) << std::hex << c.In;
  }
}

}  // namespace
}  // namespace zoomdisp
