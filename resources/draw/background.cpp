// "BACKGROUND": a light grey field crossed by pale looping lines, 640 x 125, 256 colours.
#include <cmath>

#include "resources/draw/image.h"
#include "resources/draw/pictures.h"

namespace draw {

namespace {

void WriteBackground(const std::string& path) {
  Image image(640, 125, MakeRgb(212, 212, 212));
  const Rgb loops[] = {MakeRgb(232, 232, 236), MakeRgb(196, 200, 204), MakeRgb(224, 226, 218)};
  // Three trochoids: a point on a turning wheel rolling along the field draws loops.
  for (int k = 0; k < 3; ++k) {
    const double radius = 26 + 9 * k, arm = 40 + 8 * k, baseline = 30 + 32 * k;
    for (double t = -2; t < 90; t += 0.002) {
      const double x = radius * t - arm * std::sin(t) + 17 * k;
      const double y = baseline + arm * std::cos(t) * 0.55;
      image.Set(int(std::lround(x)), int(std::lround(y)), loops[k]);
    }
  }
  WriteBmp(path, image, 8);
}

}  // namespace

std::vector<Picture> SharedPictures() { return {{"background.bmp", WriteBackground}}; }

}  // namespace draw
