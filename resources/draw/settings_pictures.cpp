// The settings window's pictures: the microphone and loudspeaker over the level sliders and the
// glyphs of its three buttons. Each is transparent where it has its bottom-left pixel's colour.
#include "resources/draw/image.h"
#include "resources/draw/pictures.h"

namespace draw {

namespace {

constexpr Rgb kKey = MakeRgb(255, 0, 255);  // the see-through colour
constexpr Rgb kBlack = MakeRgb(0, 0, 0);
constexpr Rgb kGrey = MakeRgb(128, 128, 128);
constexpr Rgb kSilver = MakeRgb(192, 192, 192);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kNavy = MakeRgb(0, 0, 128);
constexpr Rgb kBlue = MakeRgb(0, 0, 255);
constexpr Rgb kGreen = MakeRgb(0, 128, 0);
constexpr Rgb kLime = MakeRgb(0, 255, 0);
constexpr Rgb kMaroon = MakeRgb(128, 0, 0);
constexpr Rgb kOlive = MakeRgb(128, 128, 0);
constexpr Rgb kYellow = MakeRgb(255, 255, 0);
constexpr Rgb kRed = MakeRgb(255, 0, 0);

// A microphone on a stand: a rounded grille head, a holder arc, a stem and a foot.
void WriteMicrophone(const std::string& path) {
  Image image(16, 16, kKey);
  image.FillRect(6, 1, 10, 9, kGrey);
  image.FillRect(7, 0, 9, 10, kGrey);
  for (int y = 2; y < 9; y += 2) image.Line(6, y, 9, y, kSilver);
  image.Line(7, 1, 7, 8, kWhite);
  image.Line(4, 5, 4, 8, kBlack);
  image.Line(11, 5, 11, 8, kBlack);
  image.Line(5, 9, 6, 10, kBlack);
  image.Line(10, 9, 9, 10, kBlack);
  image.Line(7, 11, 8, 11, kBlack);
  image.Line(7, 12, 8, 13, kBlack);
  image.FillRect(4, 14, 12, 15, kBlack);
  WriteBmp(path, image, 4);
}

// A loudspeaker: a box with a cone and sound waves.
void WriteLoudspeaker(const std::string& path) {
  Image image(14, 13, kKey);
  image.FillRect(1, 4, 4, 9, kGrey);
  image.Polygon({{4, 4}, {8, 0}, {8, 12}, {4, 8}}, kBlack);
  image.Line(2, 5, 2, 7, kWhite);
  image.Line(10, 4, 10, 8, kNavy);
  image.Line(12, 2, 12, 10, kNavy);
  image.Set(11, 3, kNavy);
  image.Set(11, 9, kNavy);
  WriteBmp(path, image, 4);
}

// A figure running out through an open door.
void WriteExitGlyph(const std::string& path) {
  Image image(19, 15, kKey);
  image.FillRect(1, 0, 10, 15, kMaroon);   // door frame
  image.FillRect(3, 2, 8, 15, kBlack);     // opening
  image.Polygon({{8, 2}, {12, 4}, {12, 15}, {8, 14}}, kOlive);  // the door swung open
  image.Set(9, 9, kYellow);                // its handle
  // The runner, half through the doorway.
  image.FillEllipse(13, 2, 1, 1, kRed);
  image.Line(13, 4, 12, 8, kBlue);         // body
  image.Line(13, 5, 16, 6, kBlue);         // front arm
  image.Line(12, 5, 9, 7, kBlue);          // back arm
  image.Line(12, 8, 15, 11, kBlue);        // front leg
  image.Line(15, 11, 17, 11, kBlue);
  image.Line(12, 8, 10, 11, kBlue);        // back leg
  image.Line(10, 11, 9, 13, kBlue);
  WriteBmp(path, image, 4);
}

// A green check mark.
void WriteSaveGlyph(const std::string& path) {
  Image image(16, 12, kKey);
  image.Polygon({{1, 6}, {3, 4}, {6, 7}, {13, 0}, {15, 2}, {6, 11}}, kLime);
  image.Line(1, 6, 6, 11, kGreen);
  image.Line(6, 11, 15, 2, kGreen);
  WriteBmp(path, image, 4);
}

// A blue question mark.
void WriteHelpGlyph(const std::string& path) {
  Image image(17, 12, kKey);
  const Rgb c = kBlue;
  image.FillRect(6, 0, 11, 2, c);   // top of the hook
  image.FillRect(4, 1, 7, 4, c);    // left end
  image.FillRect(10, 1, 13, 5, c);  // right side
  image.FillRect(8, 5, 12, 7, c);   // curling back
  image.FillRect(7, 6, 10, 8, c);   // stem
  image.FillRect(7, 9, 10, 12, c);  // dot
  image.Line(7, 0, 10, 0, kNavy);
  WriteBmp(path, image, 4);
}

}  // namespace

std::vector<Picture> SettingsPictures() {
  return {{"set_ans_microphone.bmp", WriteMicrophone},
          {"set_ans_loudspeaker.bmp", WriteLoudspeaker},
          {"set_ans_exit.bmp", WriteExitGlyph},
          {"set_ans_save.bmp", WriteSaveGlyph},
          {"set_ans_help.bmp", WriteHelpGlyph}};
}

}  // namespace draw
