// Draws the library's pictures: draw_pictures OUTPUT_FOLDER
#include <cstdio>
#include <exception>

#include "resources/draw/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_pictures OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    // The output folder must already exist, since ofstream creates none. The first failure ends
    // the run with code 1, and pictures written before it stay on disk.
    for (auto list : {draw::SharedPictures, draw::SettingsPictures, draw::ManagerPictures, draw::ZoomPictures})
      for (const draw::Picture& p : list()) p.write(std::string(argv[1]) + "/" + p.file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "draw_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
