// TDisplayScrollBar as the display publishes it: one of its two bars, whose settings live in the
// coordinate model and whose changes go through the model's setters.
#pragma once

#include "zoomdisp/core/display_model.h"
#include "zoomdisp/core/scroll_bars.h"

namespace zoomdisp {

class DisplayScrollBar {
 public:
  DisplayScrollBar(DisplayModel& model, ScrollBarKind kind) : model_(model), kind_(kind) {}

  const TDisplayScrollBar& Settings() const { return model_.ScrollBar(kind_); }
  bool Visible() const { return Settings().Visible; }
  void SetVisible(bool v) { model_.SetScrollBarVisible(kind_, v); }
  int32_t PageFraction() const { return Settings().PageFraction; }
  void SetPageFraction(int32_t v) { model_.SetScrollBarPageFraction(kind_, v); }
  bool Persistent() const { return Settings().Persistent; }
  void SetPersistent(bool v) { model_.SetScrollBarPersistent(kind_, v); }
  bool Tracking() const { return Settings().Tracking; }
  void SetTracking(bool v) { model_.SetScrollBarTracking(kind_, v); }
  int32_t Position() const { return BarPosition(model_, kind_); }
  void SetPosition(int32_t v) { SetBarPosition(model_, kind_, v); }
  // Copies only Visible.
  void Assign(const DisplayScrollBar& source) { AssignScrollBar(model_, kind_, source.Settings()); }

 private:
  DisplayModel& model_;
  ScrollBarKind kind_;
};

}  // namespace zoomdisp
