// The screen cursors of the zoom display and its markers, loaded once from this module's
// resources and looked up by number, as controls name their cursors.
#pragma once

#include <windows.h>

namespace zoomdisp {

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crZoomCross = 10260;  // "CROSSHAIRS", the display's cursor
inline constexpr TCursor crOpenHand = 10261;   // "OPENHAND", a marker's cursor
inline constexpr TCursor crGrip = 10262;       // "GRIP", a marker's drag cursor

// The arrow for numbers it does not know.
HCURSOR ScreenCursor(TCursor id);

}  // namespace zoomdisp
