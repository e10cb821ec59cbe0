// The display's two standard scroll bars: their settings, the scroll information written into them,
// the answers to scroll requests and the autoscroll step of a marker drag. The vertical bar runs from
// the world's Top down to its Bottom, so its values are the negated world y.
#pragma once

#include <cstdint>

#include "zoomdisp/core/world_rect.h"

namespace zoomdisp {

class DisplayModel;

enum class ScrollBarKind : uint8_t { Horizontal, Vertical };

// A line step is 1/PageFraction of the window.
using TPageFraction = int16_t;
inline constexpr TPageFraction kMinPageFraction = 1;
inline constexpr TPageFraction kMaxPageFraction = 32767;

// TDisplayScrollBar's settings. The model owns one per kind; changes that must reach the platform
// go through the model's setters.
struct TDisplayScrollBar {
  ScrollBarKind Kind = ScrollBarKind::Horizontal;
  bool Visible = true;
  TPageFraction PageFraction = 10;
  bool Persistent = false;  // stays visible, disabled, when nothing can be scrolled
  bool Tracking = false;    // the window follows the thumb while it is dragged
};

// The platform's scroll-information record, less its size field.
inline constexpr uint32_t kScrollInfoMask = 0x17;             // range, page, position, track position
inline constexpr uint32_t kScrollInfoDisableNoScroll = 0x08;  // disable the bar rather than hide it

struct ScrollInfo {
  uint32_t Mask = 0;
  int32_t Min = 0;
  int32_t Max = 0;
  uint32_t Page = 0;
  int32_t Pos = 0;
  int32_t TrackPos = 0;
  friend bool operator==(const ScrollInfo&, const ScrollInfo&) = default;
};

// The platform's scroll request codes (the low word of WM_HSCROLL and WM_VSCROLL).
enum ScrollRequestCode : int32_t {
  kLineUp = 0,  // line left
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbPosition = 4,
  kThumbTrack = 5,
  kTop = 6,  // left end
  kBottom = 7,
};

uint32_t ScrollInfoMask(const TDisplayScrollBar& bar);
ScrollInfo BarScrollInfo(const DisplayModel& model, ScrollBarKind kind);

// max(window extent on the bar's axis div PageFraction, 1).
int32_t LineStep(const WorldRect& window, const TDisplayScrollBar& bar);

// Answers one request on the display's own bar, given the bar's current position and track
// position. True when the caller must write the track position into the bar (without redrawing).
bool ScrollRequest(DisplayModel& model, ScrollBarKind kind, int32_t code, int32_t pos,
                   int32_t trackPos);

// The scroll position on the bar's axis: the window's future Left or future Bottom.
int32_t BarPosition(const DisplayModel& model, ScrollBarKind kind);
void SetBarPosition(DisplayModel& model, ScrollBarKind kind, int32_t value);

// Copies only Visible, through its setter.
void AssignScrollBar(DisplayModel& model, ScrollBarKind dest, const TDisplayScrollBar& source);

// One tick of a marker drag: scrolls toward the mouse when it is outside the client area, by one
// line step per 10 pixels of distance, at least one line step and at most one window.
void AutoScrollStep(DisplayModel& model, int32_t x, int32_t y, int32_t clientWidth,
                    int32_t clientHeight);

}  // namespace zoomdisp
