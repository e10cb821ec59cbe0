// The display's published pen: colour, width, style and mode, telling its owner of every change.
#pragma once

#include <functional>
#include <utility>

#include "zoomdisp/gdi_canvas.h"

namespace zoomdisp {

// The setters all pass through Change, so the owner's callback already sees the new value in
// Desc(). Assign copies the description but leaves each pen its own callback.
class TPen {
 public:
  explicit TPen(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;

  const PenDesc& Desc() const { return desc_; }
  Color GetColor() const { return desc_.PenColor; }
  int Width() const { return desc_.Width; }
  TPenStyle Style() const { return desc_.Style; }
  PenMode Mode() const { return desc_.Mode; }

  void SetColor(Color c) { Change([&] { desc_.PenColor = c; }); }
  void SetWidth(int w) { Change([&] { desc_.Width = w; }); }
  void SetStyle(TPenStyle s) { Change([&] { desc_.Style = s; }); }
  void SetMode(PenMode m) { Change([&] { desc_.Mode = m; }); }
  void Assign(const TPen& other) { Assign(other.desc_); }
  // Replaces the whole description under a single notification.
  void Assign(const PenDesc& desc) { Change([&] { desc_ = desc; }); }

 private:
  // Does not compare values: setting the same width again still notifies. onChange_ must hold a
  // callable, since calling an empty std::function throws.
  template <typename F>
  void Change(F f) {
    f();
    onChange_();
  }

  PenDesc desc_;
  std::function<void()> onChange_;
};

}  // namespace zoomdisp
