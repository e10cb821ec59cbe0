// The zoom display's coordinate model: the world, the window shown of it, the window limits, the
// scroll position, the deferred re-layout before each paint, the x selection and the events that
// report changes. Platform work goes through DisplayHooks.
//
// Invariants outside form loading: the world and the window are valid rectangles; the window lies in
// the world when the limits allow; MinWindowWidth <= MaxWindowWidth <= world width, and the same
// for heights; SelectionStart <= SelectionEnd, both inside the world's x range.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "zoomdisp/core/canvas.h"
#include "zoomdisp/core/client_mapping.h"
#include "zoomdisp/core/display_hooks.h"
#include "zoomdisp/core/scroll_bars.h"
#include "zoomdisp/core/world_rect.h"

namespace zoomdisp {

// A rectangle under construction, in 64 bits so that no edge arithmetic wraps.
struct Rect64;

struct EWindowSize : std::runtime_error {
  EWindowSize() : std::runtime_error("Invalid window size") {}
};

class DisplayModel {
 public:
  explicit DisplayModel(DisplayHooks& hooks);
  DisplayModel(const DisplayModel&) = delete;
  DisplayModel& operator=(const DisplayModel&) = delete;

  // World and window. Widths and heights are 64-bit: a rectangle over the whole 32-bit range is
  // 2^32 wide. The default world is 2^31 - 1 wide, exactly the largest MaxWindowWidth.
  const WorldRect& World() const { return world_; }
  const WorldRect& Window() const { return window_; }
  int64_t WorldWidth() const { return world_.Width(); }
  int64_t WorldHeight() const { return world_.Height(); }
  int64_t WindowWidth() const { return window_.Width(); }
  int64_t WindowHeight() const { return window_.Height(); }
  const WorldRect& LastReportedWindow() const { return lastReported_; }

  void SetWorldRect(const WorldRect& r);
  void SetWindowRect(const WorldRect& r);
  // Edge setters keep the opposite edge's distance (Left, Top) or the Left/Top edge (Width, Height).
  void SetWindowLeft(int32_t v);
  void SetWindowTop(int32_t v);
  void SetWindowWidth(int32_t v);
  void SetWindowHeight(int32_t v);
  void SetWorldLeft(int32_t v);
  void SetWorldTop(int32_t v);
  void SetWorldWidth(int32_t v);
  void SetWorldHeight(int32_t v);

  // Window limits.
  int32_t MinWindowWidth() const { return minWidth_; }
  int32_t MinWindowHeight() const { return minHeight_; }
  int32_t MaxWindowWidth() const { return maxWidth_; }
  int32_t MaxWindowHeight() const { return maxHeight_; }
  void SetWindowLimits(int32_t minWidth, int32_t minHeight, int32_t maxHeight, int32_t maxWidth);
  void SetMinWindowWidth(int32_t v);
  void SetMinWindowHeight(int32_t v);
  void SetMaxWindowWidth(int32_t v);
  void SetMaxWindowHeight(int32_t v);
  // Window size limits, then inside the world. True when it changed r.
  bool ClampRect(WorldRect& r) const;

  // Where the window moves at the next re-layout: x its future Left, y its future Bottom.
  int32_t ScrollX() const { return scrollX_; }
  int32_t ScrollY() const { return scrollY_; }
  // Both clamp into the world (64-bit arguments, so that no sum can wrap).
  void ScrollTo(int64_t x, int64_t y);
  void ScrollBy(int64_t dx, int64_t dy);  // relative to the window as now shown

  void Redraw();
  bool LayoutPending() const { return layoutPending_; }
  // Runs before each paint. True when a layout was pending.
  bool ApplyLayout();

  int32_t HorzLineStep() const { return horzLineStep_; }
  int32_t VertLineStep() const { return vertLineStep_; }
  void UpdateLineSteps();

  // Scroll bars and autoscroll switches.
  const TDisplayScrollBar& ScrollBar(ScrollBarKind kind) const;
  const TDisplayScrollBar& HorzScrollBar() const { return horzBar_; }
  const TDisplayScrollBar& VertScrollBar() const { return vertBar_; }
  void SetScrollBarVisible(ScrollBarKind kind, bool v);
  void SetScrollBarPersistent(ScrollBarKind kind, bool v);
  void SetScrollBarPageFraction(ScrollBarKind kind, int32_t v);  // cut into 1..32767
  void SetScrollBarTracking(ScrollBarKind kind, bool v);
  bool AutoScrollHorz() const { return autoScrollHorz_; }
  bool AutoScrollVert() const { return autoScrollVert_; }
  void SetAutoScrollHorz(bool v) { autoScrollHorz_ = v; }
  void SetAutoScrollVert(bool v) { autoScrollVert_ = v; }

  // Client area, as WM_SIZE reports it, and the control's own height (for the selection strip).
  void SetClientSize(uint16_t width, uint16_t height);
  int32_t MaxX() const { return maxX_; }
  int32_t MaxY() const { return maxY_; }
  void SetControlHeight(int32_t h) { controlHeight_ = h; }
  int32_t ControlHeight() const { return controlHeight_; }
  ClientMapping Mapping() const { return {window_, maxX_, maxY_}; }

  // Mouse. MouseMoved is a mouse move over the client: it sets the inside flag and reports.
  void MouseMoved(int32_t x, int32_t y);
  void SetMouseInside() { mouseInside_ = true; }
  bool MouseInside() const { return mouseInside_; }
  // Clears the inside flag and fires MouseLeave, if it was set.
  void DoMouseLeave();
  // Reports the world position of a client point while the mouse is inside.
  void ReportMousePosition(int32_t x, int32_t y);
  ClientPoint LastMousePosition() const { return lastMouse_; }

  // Selection, in world x units.
  int32_t SelectionStart() const { return selStart_; }
  int32_t SelectionEnd() const { return selEnd_; }
  void SetSelection(int32_t a, int32_t b);
  void SetSelectionStart(int32_t x) { SetSelection(x, selEnd_); }
  void SetSelectionEnd(int32_t x) { SetSelection(selStart_, x); }
  PixelRect SelectionStrip() const;

  // The buffered picture must be regenerated at the next paint.
  bool BufferDirty() const { return bufferDirty_; }
  void SetBufferDirty(bool v) { bufferDirty_ = v; }

  // While the form loads ClampRect changes nothing; while the display's stored properties are read,
  // SetWorldRect and SetWindowLimits take the values as they come.
  void SetFormLoading(bool v) { formLoading_ = v; }
  void SetReadingProperties(bool v) { readingProperties_ = v; }

 private:
  static bool IsValid(const Rect64& r);
  // ClampRect's rules; edges still beyond 32 bits are then cut to the world's edge on their side.
  WorldRect Clamped(Rect64 r) const;
  // Stores the clamped r as the window; the scroll position follows when clamping changed r.
  void PlaceWindow(const Rect64& r);
  bool ClampWindow();
  void SetWindowRect64(const Rect64& r);
  void SetWorldRect64(const Rect64& r);
  void FireWindowChange();
  TDisplayScrollBar& Bar(ScrollBarKind kind);

  DisplayHooks& hooks_;
  WorldRect world_{0, 32767, 2147483646, -32768};
  WorldRect window_ = world_;
  WorldRect lastReported_{};
  int32_t scrollX_ = 0;
  int32_t scrollY_ = -32768;
  int32_t minWidth_ = 0;  // the constructor sets the limits
  int32_t minHeight_ = 0;
  int32_t maxWidth_ = 0;
  int32_t maxHeight_ = 0;
  int32_t selStart_ = 0;
  int32_t selEnd_ = 0;
  int32_t horzLineStep_ = 0;
  int32_t vertLineStep_ = 0;
  int32_t maxX_ = 0;
  int32_t maxY_ = 0;
  int32_t controlHeight_ = 128;
  ClientPoint lastMouse_{};
  bool mouseInside_ = false;
  bool layoutPending_ = false;
  bool bufferDirty_ = false;
  bool formLoading_ = false;
  bool readingProperties_ = false;
  bool autoScrollHorz_ = false;
  bool autoScrollVert_ = false;
  TDisplayScrollBar horzBar_{ScrollBarKind::Horizontal};
  TDisplayScrollBar vertBar_{ScrollBarKind::Vertical};
};

}  // namespace zoomdisp
