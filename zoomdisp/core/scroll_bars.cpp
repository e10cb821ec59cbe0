#include "zoomdisp/core/scroll_bars.h"

#include <algorithm>

#include "zoomdisp/core/display_model.h"
#include "zoomdisp/core/int_math.h"

namespace zoomdisp {

namespace {

bool IsHorz(ScrollBarKind kind) { return kind == ScrollBarKind::Horizontal; }

// The bar's range in bar units, which grow rightward and downward: world x, or minus world y.
struct BarRange {
  int64_t Min;
  int64_t Max;
};

BarRange RangeOf(const DisplayModel& model, ScrollBarKind kind) {
  const WorldRect& world = model.World();
  if (IsHorz(kind)) return {world.Left, world.Right};
  return {-int64_t{world.Top}, -int64_t{world.Bottom}};
}

// The window's extent along the bar: its page.
int64_t PageOf(const DisplayModel& model, ScrollBarKind kind) {
  return IsHorz(kind) ? model.WindowWidth() : model.WindowHeight();
}

// The scroll position on the bar's axis that puts the bar's position at v.
int64_t FromBarValue(const DisplayModel& model, ScrollBarKind kind, int64_t v) {
  return IsHorz(kind) ? v : 1 - v - model.WindowHeight();
}

void ScrollAxisTo(DisplayModel& model, ScrollBarKind kind, int64_t position) {
  if (IsHorz(kind)) {
    model.ScrollTo(position, model.ScrollY());
  } else {
    model.ScrollTo(model.ScrollX(), position);
  }
}

// Moves by delta bar units: up the bar is up the world.
void ScrollAxisBy(DisplayModel& model, ScrollBarKind kind, int64_t delta) {
  if (IsHorz(kind)) {
    model.ScrollBy(delta, 0);
  } else {
    model.ScrollBy(0, -delta);
  }
}

// Autoscroll along one axis: negative before the client area, positive past it.
int64_t AutoScrollDelta(int32_t p, int32_t size, int64_t lineStep, int64_t extent) {
  const auto speed = [&](int64_t distance) {
    return std::max(lineStep, std::min(extent, distance / 10 * lineStep));
  };
  if (p < 0) return -speed(-int64_t{p});
  if (p > size) return speed(int64_t{p} - size);
  return 0;
}

}  // namespace

uint32_t ScrollInfoMask(const TDisplayScrollBar& bar) {
  return kScrollInfoMask | (bar.Persistent ? kScrollInfoDisableNoScroll : 0);
}

ScrollInfo BarScrollInfo(const DisplayModel& model, ScrollBarKind kind) {
  const TDisplayScrollBar& bar = model.ScrollBar(kind);
  const BarRange range = RangeOf(model, kind);
  // A hidden bar's page covers the whole range, so the platform hides (or disables) it.
  const int64_t page = bar.Visible ? PageOf(model, kind) : range.Max - range.Min + 1;
  const int64_t pos = IsHorz(kind) ? model.ScrollX() : 1 - int64_t{model.ScrollY()} - page;
  ScrollInfo info;
  info.Mask = ScrollInfoMask(bar);
  info.Min = SaturateInt32(range.Min);
  info.Max = SaturateInt32(range.Max);
  info.Page = static_cast<uint32_t>(std::min<int64_t>(page, UINT32_MAX));
  info.Pos = info.TrackPos = SaturateInt32(pos);
  return info;
}

int32_t LineStep(const WorldRect& window, const TDisplayScrollBar& bar) {
  const int64_t extent = IsHorz(bar.Kind) ? window.Width() : window.Height();
  const int64_t fraction = std::max<int64_t>(bar.PageFraction, kMinPageFraction);
  return SaturateInt32(std::max<int64_t>(extent / fraction, 1));
}

bool ScrollRequest(DisplayModel& model, ScrollBarKind kind, int32_t code, int32_t pos,
                   int32_t trackPos) {
  const int64_t line = IsHorz(kind) ? model.HorzLineStep() : model.VertLineStep();
  const int64_t page = PageOf(model, kind);
  const BarRange range = RangeOf(model, kind);
  switch (code) {
    case kLineUp: ScrollAxisBy(model, kind, -line); break;
    case kLineDown: ScrollAxisBy(model, kind, line); break;
    case kPageUp: ScrollAxisBy(model, kind, -page); break;
    case kPageDown: ScrollAxisBy(model, kind, page); break;
    case kThumbPosition: ScrollAxisTo(model, kind, FromBarValue(model, kind, pos)); break;
    case kThumbTrack:
      if (model.ScrollBar(kind).Tracking) {
        ScrollAxisTo(model, kind, FromBarValue(model, kind, trackPos));
      }
      return true;
    case kTop: ScrollAxisTo(model, kind, FromBarValue(model, kind, range.Min)); break;
    case kBottom:
      ScrollAxisTo(model, kind, FromBarValue(model, kind, range.Max - page + 1));
      break;
    default: break;  // end of scrolling
  }
  return false;
}

int32_t BarPosition(const DisplayModel& model, ScrollBarKind kind) {
  return IsHorz(kind) ? model.ScrollX() : model.ScrollY();
}

void SetBarPosition(DisplayModel& model, ScrollBarKind kind, int32_t value) {
  ScrollAxisTo(model, kind, value);
}

void AssignScrollBar(DisplayModel& model, ScrollBarKind dest, const TDisplayScrollBar& source) {
  model.SetScrollBarVisible(dest, source.Visible);
}

void AutoScrollStep(DisplayModel& model, int32_t x, int32_t y, int32_t clientWidth,
                    int32_t clientHeight) {
  if (!model.AutoScrollHorz() && !model.AutoScrollVert()) return;
  const int64_t dx = model.AutoScrollHorz()
                         ? AutoScrollDelta(x, clientWidth, model.HorzLineStep(), model.WindowWidth())
                         : 0;
  // Above the client (negative y) is toward larger world y.
  const int64_t dy =
      model.AutoScrollVert()
          ? -AutoScrollDelta(y, clientHeight, model.VertLineStep(), model.WindowHeight())
          : 0;
  model.ScrollBy(dx, dy);
}

}  // namespace zoomdisp
