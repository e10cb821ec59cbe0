// Every picture the library carries, each drawn by a function of its own; the draw program writes
// them into the folder the resource script includes them from.
#pragma once

#include <string>
#include <vector>

namespace draw {

struct Picture {
  const char* file;                       // name in the output folder, as the .rc file names it
  void (*write)(const std::string& path);  // draws and writes it
};

// The pictures of each window, in the file that draws them.
std::vector<Picture> SharedPictures();    // background.cpp
std::vector<Picture> SettingsPictures();  // settings_pictures.cpp
std::vector<Picture> ManagerPictures();   // manager_pictures.cpp
std::vector<Picture> ZoomPictures();      // zoom_cursors.cpp

}  // namespace draw
