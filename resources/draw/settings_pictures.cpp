// The settings window's pictures.
#include "resources/draw/image.h"
#include "resources/draw/pictures.h"

namespace draw {

std::vector<Picture> SettingsPictures() { return {}; }

}  // namespace draw
