// The window region of a marker: exactly the pixels its outline polygon covers, edges included,
// so that the display's picture shows around the arrow.
#pragma once

#include <windows.h>

#include "zoomdisp/core/marker_geometry.h"

namespace zoomdisp {

// A new region; SetWindowRgn takes it over.
HRGN MarkerRegion(const MarkerShape& shape, MarkerSize size);

}  // namespace zoomdisp
