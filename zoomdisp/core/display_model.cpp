/*
 * Computes which part of the world is shown and puts off the work that follows from a change until
 * the next paint. Setters build a candidate rectangle in 64 bits, refuse an invalid one, clamp the
 * rest and store the result. Redraw marks the layout pending and invalidates; ApplyLayout then
 * moves the window to the scroll position and calls the hooks. The scroll position is thus a
 * target, so code that changes the window directly must keep it in step.
 */
#include "zoomdisp/core/display_model.h"

#include <algorithm>

namespace zoomdisp {

struct Rect64 {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Right = 0;
  int64_t Bottom = 0;
  friend bool operator==(const Rect64&, const Rect64&) = default;
};

namespace {

Rect64 Of(const WorldRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// An edge beyond 32 bits is cut to the world's edge on that side.
int32_t CutToWorld(int64_t v, int32_t worldLow, int32_t worldHigh) {
  if (v < INT32_MIN) return worldLow;
  if (v > INT32_MAX) return worldHigh;
  return static_cast<int32_t>(v);
}

// The edge setters: Left and Top keep the extent, Width and Height keep Left and Top.
Rect64 WithLeft(Rect64 r, int64_t v) {
  r.Right += v - r.Left;
  r.Left = v;
  return r;
}
Rect64 WithTop(Rect64 r, int64_t v) {
  r.Bottom += v - r.Top;
  r.Top = v;
  return r;
}
Rect64 WithWidth(Rect64 r, int64_t v) {
  // Edges are inclusive, hence the 1: Left 100 and width 32 give Right 131. A width of 1 or less
  // fails the callers' IsValid check.
  r.Right = r.Left + v - 1;
  return r;
}
Rect64 WithHeight(Rect64 r, int64_t v) {
  r.Bottom = r.Top - v + 1;
  return r;
}

// The shift that brings [low, high] inside [worldLow, worldHigh], the high end first.
int64_t ShiftInto(int64_t low, int64_t high, int64_t worldLow, int64_t worldHigh) {
  // With the world at 0..1000, 990..1021 shifts by -21 to 969..1000. A range longer than the world
  // would still stick out at one end, so Clamped limits the size first.
  if (high > worldHigh) return worldHigh - high;
  if (low < worldLow) return worldLow - low;
  return 0;
}

}  // namespace

DisplayModel::DisplayModel(DisplayHooks& hooks) : hooks_(hooks) {
  SetWindowLimits(32, 16, 65536, 2147483647);
  UpdateLineSteps();
}

bool DisplayModel::IsValid(const Rect64& r) { return r.Left < r.Right && r.Bottom < r.Top; }

// Size comes before position, since the shift needs the final extent. Width is corrected at Right
// and height at Top, which keeps Left and Bottom, the edges the scroll position stands for. With a
// minimum of 32, 100..110 becomes 100..131. During form loading just the final cut to 32 bits
// applies.
WorldRect DisplayModel::Clamped(Rect64 r) const {
  if (!formLoading_) {
    const int64_t width = r.Right - r.Left;
    if (width < int64_t{minWidth_} - 1) {
      r.Right = r.Left + minWidth_ - 1;
    } else if (width > int64_t{maxWidth_} - 1) {
      r.Right = r.Left + maxWidth_ - 1;
    }
    const int64_t height = r.Top - r.Bottom;
    if (height < int64_t{minHeight_} - 1) {
      r.Top = r.Bottom + minHeight_ - 1;
    } else if (height > int64_t{maxHeight_} - 1) {
      r.Top = r.Bottom + maxHeight_ - 1;
    }
    const int64_t dx = ShiftInto(r.Left, r.Right, world_.Left, world_.Right);
    const int64_t dy = ShiftInto(r.Bottom, r.Top, world_.Bottom, world_.Top);
    r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
  }
  return {CutToWorld(r.Left, world_.Left, world_.Right), CutToWorld(r.Top, world_.Bottom, world_.Top),
          CutToWorld(r.Right, world_.Left, world_.Right),
          CutToWorld(r.Bottom, world_.Bottom, world_.Top)};
}

bool DisplayModel::ClampRect(WorldRect& r) const {
  const WorldRect clamped = Clamped(Of(r));
  const bool changed = clamped != r;
  r = clamped;
  return changed;
}

void DisplayModel::PlaceWindow(const Rect64& r) {
  window_ = Clamped(r);
  // Without this the next ApplyLayout would start from the old scroll position and could move the
  // window off its corrected place. When r needed no change, a scroll still waiting for its paint
  // is kept.
  if (Of(window_) != r) {
    scrollX_ = window_.Left;
    scrollY_ = window_.Bottom;
  }
}

bool DisplayModel::ClampWindow() {
  const WorldRect before = window_;
  PlaceWindow(Of(window_));
  return window_ != before;
}

void DisplayModel::SetWorldRect(const WorldRect& r) { SetWorldRect64(Of(r)); }
void DisplayModel::SetWindowRect(const WorldRect& r) { SetWindowRect64(Of(r)); }

void DisplayModel::SetWorldRect64(const Rect64& r) {
  // The world is not cut to fit: an edge past 32 bits throws before anything is stored. The
  // default world accepts Left 1, but Left 2 would put Right at 2147483648.
  if (!IsValid(r) || !FitsInt32(r.Left) || !FitsInt32(r.Top) || !FitsInt32(r.Right) ||
      !FitsInt32(r.Bottom)) {
    throw EWindowSize();
  }
  const WorldRect world{static_cast<int32_t>(r.Left), static_cast<int32_t>(r.Top),
                        static_cast<int32_t>(r.Right), static_cast<int32_t>(r.Bottom)};
  if (world == world_) return;
  world_ = world;
  if (readingProperties_) return;
  if (WorldWidth() < maxWidth_) {
    SetWindowLimits(minWidth_, minHeight_, maxHeight_, static_cast<int32_t>(WorldWidth()));
  }
  if (WorldHeight() < maxHeight_) {
    SetWindowLimits(minWidth_, minHeight_, static_cast<int32_t>(WorldHeight()), maxWidth_);
  }
  ClampWindow();
}

void DisplayModel::SetWindowRect64(const Rect64& r) {
  if (!IsValid(r)) throw EWindowSize();
  const WorldRect window = Clamped(r);
  // During form loading the size is not corrected, and cutting a far Right to the world's edge can
  // bring it down to Left or below, so the result is checked again.
  if (!window.IsValid()) throw EWindowSize();
  if (window == window_) return;
  window_ = window;
  scrollX_ = window.Left;
  scrollY_ = window.Bottom;
  // For a window inside the world ScrollTo finds the position unchanged and returns early, so
  // without the Redraw below the new window would not be laid out.
  ScrollTo(window.Left, window.Bottom);
  Redraw();
}

void DisplayModel::SetWindowLeft(int32_t v) { SetWindowRect64(WithLeft(Of(window_), v)); }
void DisplayModel::SetWindowTop(int32_t v) { SetWindowRect64(WithTop(Of(window_), v)); }
void DisplayModel::SetWindowWidth(int32_t v) { SetWindowRect64(WithWidth(Of(window_), v)); }
void DisplayModel::SetWindowHeight(int32_t v) { SetWindowRect64(WithHeight(Of(window_), v)); }
void DisplayModel::SetWorldLeft(int32_t v) { SetWorldRect64(WithLeft(Of(world_), v)); }
void DisplayModel::SetWorldTop(int32_t v) { SetWorldRect64(WithTop(Of(world_), v)); }
void DisplayModel::SetWorldWidth(int32_t v) { SetWorldRect64(WithWidth(Of(world_), v)); }
void DisplayModel::SetWorldHeight(int32_t v) { SetWorldRect64(WithHeight(Of(world_), v)); }

// The maximum height comes before the maximum width in the parameters. Maxima are cut to the world
// first and minima to the maxima after, so a conflict lowers the minimum: minimum 500 with maximum
// 200 stores 200 for both.
void DisplayModel::SetWindowLimits(int32_t minWidth, int32_t minHeight, int32_t maxHeight,
                                   int32_t maxWidth) {
  if (!readingProperties_) {
    maxWidth = static_cast<int32_t>(std::min<int64_t>(maxWidth, WorldWidth()));
    maxHeight = static_cast<int32_t>(std::min<int64_t>(maxHeight, WorldHeight()));
    minWidth = std::min(minWidth, maxWidth);
    minHeight = std::min(minHeight, maxHeight);
  }
  // A valid window is at least two units across; a smaller maximum would clamp it invalid.
  minWidth_ = minWidth;
  minHeight_ = minHeight;
  maxWidth_ = std::max(maxWidth, 2);
  maxHeight_ = std::max(maxHeight, 2);
  if (ClampWindow()) Redraw();
}

void DisplayModel::SetMinWindowWidth(int32_t v) {
  SetWindowLimits(v, minHeight_, maxHeight_, maxWidth_);
}
void DisplayModel::SetMinWindowHeight(int32_t v) {
  SetWindowLimits(minWidth_, v, maxHeight_, maxWidth_);
}
void DisplayModel::SetMaxWindowWidth(int32_t v) {
  SetWindowLimits(minWidth_, minHeight_, maxHeight_, v);
}
void DisplayModel::SetMaxWindowHeight(int32_t v) {
  SetWindowLimits(minWidth_, minHeight_, v, maxWidth_);
}

void DisplayModel::ScrollTo(int64_t x, int64_t y) {
  // The low bound is applied last and wins if the window is larger than the world. For a world
  // 0..1000 and a window width of 101, x ends within 0..900.
  x = std::max<int64_t>(world_.Left, std::min(x, world_.Right - (WindowWidth() - 1)));
  y = std::max<int64_t>(world_.Bottom, std::min(y, world_.Top - (WindowHeight() - 1)));
  if (x == scrollX_ && y == scrollY_) return;
  // Both lie between the world's edges now.
  scrollX_ = static_cast<int32_t>(x);
  scrollY_ = static_cast<int32_t>(y);
  Redraw();
}

void DisplayModel::ScrollBy(int64_t dx, int64_t dy) {
  // Two calls before one paint do not add up: with Left at 100, ScrollBy(10, 0) twice still
  // targets 110, because window_ moves in ApplyLayout.
  ScrollTo(window_.Left + dx, window_.Bottom + dy);
}

void DisplayModel::Redraw() {
  layoutPending_ = true;
  hooks_.InvalidateAll();
}

bool DisplayModel::ApplyLayout() {
  if (!layoutPending_) return false;
  PlaceWindow({scrollX_, scrollY_ + (int64_t{window_.Top} - window_.Bottom),
               scrollX_ + (int64_t{window_.Right} - window_.Left), scrollY_});
  UpdateLineSteps();
  // The layout counts as applied before any event runs, so that a handler that raises leaves a
  // consistent state behind and the next paint does not raise again.
  const bool changed = window_ != lastReported_;
  // The comparison is with the last reported window, not the previous one, because SetWindowRect64
  // has already stored its rectangle by the time this runs.
  lastReported_ = window_;
  bufferDirty_ = true;
  // Cleared before the hooks, so a Redraw made by a handler stays pending for the next paint.
  layoutPending_ = false;
  hooks_.UpdateScrollBars();
  hooks_.RepositionMarkers();
  if (changed) FireWindowChange();
  return true;
}

void DisplayModel::FireWindowChange() {
  hooks_.WindowChange();
  ReportMousePosition(lastMouse_.X, lastMouse_.Y);
  // Limits that allow a single size leave no zoom range to reach the end of. Otherwise both axes
  // must sit at their limit: with the initial limits 32 by 16 is ZoomMax, 32 by 20 is neither.
  if (minWidth_ == maxWidth_ && minHeight_ == maxHeight_) return;
  if (WindowWidth() == minWidth_ && WindowHeight() == minHeight_) hooks_.ZoomMax();
  if (WindowWidth() == maxWidth_ && WindowHeight() == maxHeight_) hooks_.ZoomMin();
}

void DisplayModel::UpdateLineSteps() {
  horzLineStep_ = LineStep(window_, horzBar_);
  vertLineStep_ = LineStep(window_, vertBar_);
}

const TDisplayScrollBar& DisplayModel::ScrollBar(ScrollBarKind kind) const {
  return kind == ScrollBarKind::Horizontal ? horzBar_ : vertBar_;
}

TDisplayScrollBar& DisplayModel::Bar(ScrollBarKind kind) {
  return kind == ScrollBarKind::Horizontal ? horzBar_ : vertBar_;
}

void DisplayModel::SetScrollBarVisible(ScrollBarKind kind, bool v) {
  if (Bar(kind).Visible == v) return;
  Bar(kind).Visible = v;
  hooks_.UpdateScrollBars();
}

void DisplayModel::SetScrollBarPersistent(ScrollBarKind kind, bool v) {
  if (Bar(kind).Persistent == v) return;
  Bar(kind).Persistent = v;
  hooks_.RewriteScrollBarMask(kind);
}

void DisplayModel::SetScrollBarPageFraction(ScrollBarKind kind, int32_t v) {
  Bar(kind).PageFraction = static_cast<TPageFraction>(std::clamp<int32_t>(
      v, kMinPageFraction, kMaxPageFraction));
}

void DisplayModel::SetScrollBarTracking(ScrollBarKind kind, bool v) { Bar(kind).Tracking = v; }

void DisplayModel::SetClientSize(uint16_t width, uint16_t height) {
  maxX_ = int32_t{width} - 1;
  maxY_ = int32_t{height} - 1;
}

void DisplayModel::MouseMoved(int32_t x, int32_t y) {
  // The flag comes first, as ReportMousePosition does nothing while the mouse is outside.
  SetMouseInside();
  ReportMousePosition(x, y);
}

void DisplayModel::DoMouseLeave() {
  if (!mouseInside_) return;
  mouseInside_ = false;
  hooks_.MouseLeave();
}

void DisplayModel::ReportMousePosition(int32_t x, int32_t y) {
  if (!mouseInside_) return;
  lastMouse_ = {x, y};
  const ClientMapping m = Mapping();
  hooks_.WorldPosChange(static_cast<float>(m.ClientToWorldX(x)),
                        static_cast<float>(m.ClientToWorldY(y)));
}

void DisplayModel::SetSelection(int32_t a, int32_t b) {
  a = std::clamp(a, world_.Left, world_.Right);
  b = std::clamp(b, world_.Left, world_.Right);
  const int32_t start = std::min(a, b);
  const int32_t end = std::max(a, b);
  if (start == selStart_ && end == selEnd_) return;
  // SelectionStrip reads the stored ends, so this call must precede the assignment and the second
  // one follow it; the old strip is needed to take its inversion back.
  hooks_.RedrawSelectionStrip(SelectionStrip());
  selStart_ = start;
  selEnd_ = end;
  hooks_.RedrawSelectionStrip(SelectionStrip());
  hooks_.SelectionChange();
}

PixelRect DisplayModel::SelectionStrip() const {
  const ClientMapping m = Mapping();
  // Cut far-off columns to just outside the client first: the intersection below gives the same
  // strip, and the rounding stays within 32 bits.
  const auto column = [&](int32_t x) {
    return RoundEven(std::clamp(m.WorldToClientX(x), -1.0, maxX_ + 1.0));
  };
  // Right is outside the strip, hence the 1, and a selection of one value still covers a column.
  // With MaxX 99, a selection wholly to the left has both columns at -1, giving Left 0 and Right
  // 0, an empty strip.
  const PixelRect strip{std::max(column(selStart_), 0), 0,
                        std::min(column(selEnd_) + 1, maxX_ + 1),
                        std::min(controlHeight_, maxY_ + 1)};
  if (strip.Left >= strip.Right || strip.Top >= strip.Bottom) return {};
  return strip;
}

}  // namespace zoomdisp
