// The zoom display's cursors: a cross-hair for the display, an open hand over a marker and a
// gripping hand while a marker is dragged. White shapes with a black outline.
#include "resources/draw/image.h"
#include "resources/draw/pictures.h"

namespace draw {

namespace {

constexpr Rgb kBlack = MakeRgb(0, 0, 0);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);

// A shape drawn grown by one pixel in black, then at its size in white: a one-pixel outline.
template <typename Shape>
void Outlined(Image& image, Shape shape) {
  shape(image, kBlack, 1);
  shape(image, kWhite, 0);
}

void Crosshairs(const std::string& path) {
  Image image(32, 32, kTransparent);
  Outlined(image, [](Image& im, Rgb c, int g) {
    // Two arms on each axis, with a gap at the hot spot.
    im.FillRect(15 - g, 2 - g, 16 + g, 13 + g, c);
    im.FillRect(15 - g, 18 - g, 16 + g, 29 + g, c);
    im.FillRect(2 - g, 15 - g, 13 + g, 16 + g, c);
    im.FillRect(18 - g, 15 - g, 29 + g, 16 + g, c);
  });
  image.Set(15, 15, kBlack);
  WriteCursor(path, image, 15, 15);
}

// Fingers of the given heights above a palm; short fingers make a fist.
void Hand(Image& image, const int (&fingerTop)[4], int thumbTop) {
  Outlined(image, [&](Image& im, Rgb c, int g) {
    for (int i = 0; i < 4; ++i) im.FillRect(8 + 4 * i - g, fingerTop[i] - g, 11 + 4 * i + g, 20 + g, c);
    im.FillRect(3 - g, thumbTop - g, 7 + g, 22 + g, c);
    im.FillEllipse(15, 21, 8 + g, 6 + g, c);
    im.FillRect(9 - g, 22 - g, 22 + g, 29 + g, c);
  });
  // The gaps between the fingers.
  for (int i = 1; i < 4; ++i) image.Line(7 + 4 * i, fingerTop[i] + 1, 7 + 4 * i, 17, kBlack);
}

void OpenHand(const std::string& path) {
  Image image(32, 32, kTransparent);
  Hand(image, {6, 3, 4, 7}, 13);
  WriteCursor(path, image, 15, 15);
}

void Grip(const std::string& path) {
  Image image(32, 32, kTransparent);
  Hand(image, {12, 11, 11, 12}, 16);
  WriteCursor(path, image, 15, 15);
}

}  // namespace

std::vector<Picture> ZoomPictures() {
  return {{"crosshairs.cur", Crosshairs}, {"openhand.cur", OpenHand}, {"grip.cur", Grip}};
}

}  // namespace draw
