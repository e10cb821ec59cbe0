// The manager window's pictures: the four status icons of the message list in one strip, the
// glyphs of its six buttons and the small picture beside the volume slider. Each is transparent
// where it has its bottom-left pixel's colour (the status strip: magenta, its key colour).
#include "resources/draw/image.h"
#include "resources/draw/pictures.h"

namespace draw {

namespace {

constexpr Rgb kKey = MakeRgb(255, 0, 255);
constexpr Rgb kBlack = MakeRgb(0, 0, 0);
constexpr Rgb kGrey = MakeRgb(128, 128, 128);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kNavy = MakeRgb(0, 0, 128);
constexpr Rgb kBlue = MakeRgb(0, 0, 255);
constexpr Rgb kSky = MakeRgb(166, 202, 240);
constexpr Rgb kGreen = MakeRgb(0, 128, 0);
constexpr Rgb kLime = MakeRgb(0, 255, 0);
constexpr Rgb kMaroon = MakeRgb(128, 0, 0);
constexpr Rgb kRed = MakeRgb(255, 0, 0);
constexpr Rgb kPink = MakeRgb(255, 200, 200);
constexpr Rgb kOrange = MakeRgb(255, 128, 0);
constexpr Rgb kYellow = MakeRgb(255, 255, 0);
constexpr Rgb kOlive = MakeRgb(128, 128, 0);

// An upright sheet with a folded corner, at (x, y), 11 x 14.
void Sheet(Image& image, int x, int y, Rgb paper, Rgb edge) {
  image.FillRect(x, y, x + 11, y + 14, paper);
  image.Line(x, y, x + 7, y, edge);
  image.Line(x + 7, y, x + 10, y + 3, edge);
  image.Line(x + 10, y + 3, x + 10, y + 13, edge);
  image.Line(x, y + 13, x + 10, y + 13, edge);
  image.Line(x, y, x, y + 13, edge);
  image.FillRect(x + 8, y, x + 11, y + 3, kKey);
  image.Line(x + 7, y, x + 7, y + 3, edge);
  image.Line(x + 7, y + 3, x + 10, y + 3, edge);
  for (int row = y + 5; row < y + 12; row += 2) image.Line(x + 2, row, x + 8, row, edge);
}

// Listened, new and empty, 16 x 16 each.
void WriteStatusIcons(const std::string& path) {
  Image image(64, 16, kKey);
  Sheet(image, 2, 1, kSky, kBlue);
  // A red sheet tilted to the right.
  image.Polygon({{21, 4}, {30, 1}, {34, 12}, {25, 15}}, kPink);
  image.Line(21, 4, 30, 1, kRed);
  image.Line(30, 1, 34, 12, kRed);
  image.Line(34, 12, 25, 15, kRed);
  image.Line(25, 15, 21, 4, kRed);
  for (int k = 0; k < 3; ++k) image.Line(24 + k, 7 + 3 * k, 30 + k, 5 + 3 * k, kMaroon);
  // A flame: red outside, yellow inside.
  image.Polygon({{40, 15}, {36, 10}, {38, 6}, {39, 8}, {41, 1}, {44, 6}, {45, 4}, {46, 10}, {43, 15}},
                kRed);
  image.Polygon({{40, 15}, {38, 11}, {40, 8}, {41, 9}, {42, 6}, {44, 11}, {42, 15}}, kYellow);
  image.Line(39, 14, 43, 14, kOrange);
  // Being recorded: a red dot with a dark rim and a light spot.
  image.FillEllipse(56, 8, 6, 6, kMaroon);
  image.FillEllipse(56, 8, 5, 5, kRed);
  image.FillEllipse(54, 6, 1, 1, kPink);
  WriteBmp(path, image, 4);
}

// A red cross over the lower right of a picture.
void Cross(Image& image, int x, int y) {
  for (int d = 0; d < 2; ++d) {
    image.Line(x + d, y, x + 6 + d, y + 6, kRed);
    image.Line(x + 6 + d, y, x + d, y + 6, kRed);
  }
}

void WriteDeleteListened(const std::string& path) {
  Image image(18, 16, kKey);
  Sheet(image, 1, 1, kSky, kBlue);
  Cross(image, 9, 8);
  WriteBmp(path, image, 4);
}

void WriteDeleteChecked(const std::string& path) {
  Image image(18, 16, kKey);
  image.FillRect(1, 2, 12, 13, kWhite);
  image.Line(1, 2, 11, 2, kGrey);
  image.Line(1, 2, 1, 12, kGrey);
  image.Line(1, 12, 11, 12, kBlack);
  image.Line(11, 2, 11, 12, kBlack);
  for (int d = 0; d < 2; ++d) {
    image.Line(3, 6 + d, 5, 8 + d, kBlack);
    image.Line(5, 8 + d, 9, 4 + d, kBlack);
  }
  Cross(image, 10, 9);
  WriteBmp(path, image, 4);
}

void Triangle(Image& image, int x, int y, int h, Rgb fill, Rgb edge) {
  image.Polygon({{x, y}, {x + h / 2, y + h / 2}, {x, y + h}}, fill);
  image.Line(x, y, x, y + h, edge);
  image.Line(x, y + h, x + h / 2, y + h / 2, edge);
}

// Three messages one after another: a play triangle before three lines.
void WritePlayInOrder(const std::string& path) {
  Image image(20, 14, kKey);
  Triangle(image, 1, 1, 12, kLime, kGreen);
  for (int k = 0; k < 3; ++k) image.FillRect(10, 2 + 4 * k, 19, 4 + 4 * k, kNavy);
  WriteBmp(path, image, 4);
}

void WritePlay(const std::string& path) {
  Image image(10, 14, kKey);
  Triangle(image, 2, 1, 12, kLime, kGreen);
  WriteBmp(path, image, 4);
}

void WriteStop(const std::string& path) {
  Image image(12, 12, kKey);
  image.FillRect(1, 1, 11, 11, kMaroon);
  image.FillRect(2, 2, 10, 10, kRed);
  WriteBmp(path, image, 4);
}

// An open door.
void WriteExit(const std::string& path) {
  Image image(14, 16, kKey);
  image.FillRect(1, 0, 10, 16, kMaroon);
  image.FillRect(3, 2, 8, 16, kBlack);
  image.Polygon({{8, 2}, {12, 4}, {12, 15}, {8, 14}}, kOlive);
  image.Set(9, 9, kYellow);
  image.Line(0, 15, 13, 15, kKey);
  WriteBmp(path, image, 4);
}

// A note with a sound wave: playing and testing the voice.
void WriteImage4(const std::string& path) {
  Image image(14, 13, kKey);
  image.FillEllipse(3, 10, 2, 2, kBlack);
  image.Line(5, 1, 5, 10, kBlack);
  image.Line(5, 1, 8, 3, kBlack);
  image.Line(9, 4, 9, 9, kBlue);
  image.Line(11, 2, 11, 11, kBlue);
  image.Set(0, 12, kKey);
  WriteBmp(path, image, 4);
}

// The volume slider's thumb, at rest and pressed: a pointer with a groove, 11 x 19 each.
void WriteThumb(const std::string& path) {
  Image image(22, 19, kKey);
  for (int state = 0; state < 2; ++state) {
    const int x = state * 11;
    const Rgb face = state ? kSky : MakeRgb(192, 192, 192);
    image.Polygon({{x + 1, 0}, {x + 9, 0}, {x + 9, 13}, {x + 5, 17}, {x + 1, 13}}, face);
    image.Line(x + 1, 0, x + 9, 0, kWhite);
    image.Line(x + 1, 0, x + 1, 13, kWhite);
    image.Line(x + 9, 0, x + 9, 13, kBlack);
    image.Line(x + 9, 13, x + 5, 17, kBlack);
    image.Line(x + 1, 13, x + 5, 17, kGrey);
    image.Line(x + 5, 3, x + 5, 11, state ? kNavy : kGrey);
  }
  WriteBmp(path, image, 4);
}

}  // namespace

std::vector<Picture> ManagerPictures() {
  return {{"manager_status.bmp", WriteStatusIcons},
          {"manager_delete_listened.bmp", WriteDeleteListened},
          {"manager_delete_checked.bmp", WriteDeleteChecked},
          {"manager_play_in_order.bmp", WritePlayInOrder},
          {"manager_play.bmp", WritePlay},
          {"manager_stop.bmp", WriteStop},
          {"manager_exit.bmp", WriteExit},
          {"manager_image4.bmp", WriteImage4},
          {"manager_thumb.bmp", WriteThumb}};
}

}  // namespace draw
