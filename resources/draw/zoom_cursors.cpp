// The zoom display's cursors.
#include "resources/draw/image.h"
#include "resources/draw/pictures.h"

namespace draw {

std::vector<Picture> ZoomPictures() { return {}; }

}  // namespace draw
