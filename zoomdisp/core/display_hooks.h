// What the coordinate model asks of the control that shows it: repainting, the platform's scroll
// bars, the markers and the application's events. The Win32 control implements these; tests record
// them.
#pragma once

#include "zoomdisp/core/canvas.h"
#include "zoomdisp/core/scroll_bars.h"

namespace zoomdisp {

class DisplayHooks {
 public:
  virtual ~DisplayHooks() = default;

  virtual void InvalidateAll() = 0;
  // Writes both bars' scroll information (vertical first) when the window handle exists.
  virtual void UpdateScrollBars() = 0;
  // A bar's Persistent flag changed: rewrite its current information with the new mask.
  virtual void RewriteScrollBarMask(ScrollBarKind kind) = 0;
  virtual void RepositionMarkers() = 0;
  // Called with the old strip and then with the new one: if buffered and the buffer is clean, invert
  // the selection in the buffer; invalidate the strip without erasing.
  virtual void RedrawSelectionStrip(const PixelRect& strip) = 0;

  virtual void WindowChange() = 0;
  virtual void ZoomMax() = 0;
  virtual void ZoomMin() = 0;
  virtual void SelectionChange() = 0;
  virtual void WorldPosChange(float x, float y) = 0;
  virtual void MouseLeave() = 0;
};

// For a model that is not shown anywhere.
class NullDisplayHooks : public DisplayHooks {
 public:
  void InvalidateAll() override {}
  void UpdateScrollBars() override {}
  void RewriteScrollBarMask(ScrollBarKind) override {}
  void RepositionMarkers() override {}
  void RedrawSelectionStrip(const PixelRect&) override {}
  void WindowChange() override {}
  void ZoomMax() override {}
  void ZoomMin() override {}
  void SelectionChange() override {}
  void WorldPosChange(float, float) override {}
  void MouseLeave() override {}
};

}  // namespace zoomdisp
