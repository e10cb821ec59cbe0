// Display hooks that write down what the model asked for, in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "zoomdisp/core/display_hooks.h"

namespace zoomdisp::testing {

// Keeps each notification as text, so a test can compare both which hooks ran and in what order.
// Strips and the last world position are stored apart from that list, and clearing Calls leaves
// them as they were.
class RecordingHooks : public DisplayHooks {
 public:
  std::vector<std::string> Calls;
  std::vector<PixelRect> Strips;
  float WorldX = 0;
  float WorldY = 0;

  int Count(const std::string& name) const {
    int n = 0;
    // The comparison binds tighter than +=, so each match adds 1.
    for (const std::string& c : Calls) n += c == name;
    return n;
  }
  // Hands over the calls so far and leaves the list empty, so the next Take returns just what came
  // after this one.
  std::vector<std::string> Take() { return std::exchange(Calls, {}); }

  void InvalidateAll() override { Calls.push_back("InvalidateAll"); }
  void UpdateScrollBars() override { Calls.push_back("UpdateScrollBars"); }
  void RewriteScrollBarMask(ScrollBarKind kind) override {
    Calls.push_back(kind == ScrollBarKind::Horizontal ? "RewriteMask H" : "RewriteMask V");
  }
  void RepositionMarkers() override { Calls.push_back("RepositionMarkers"); }
  void RedrawSelectionStrip(const PixelRect& strip) override {
    Calls.push_back("Strip");
    Strips.push_back(strip);
  }
  void WindowChange() override { Calls.push_back("WindowChange"); }
  void ZoomMax() override { Calls.push_back("ZoomMax"); }
  void ZoomMin() override { Calls.push_back("ZoomMin"); }
  void SelectionChange() override { Calls.push_back("SelectionChange"); }
  void WorldPosChange(float x, float y) override {
    Calls.push_back("WorldPos");
    WorldX = x;
    WorldY = y;
  }
  void MouseLeave() override { Calls.push_back("MouseLeave"); }
};

}  // namespace zoomdisp::testing
