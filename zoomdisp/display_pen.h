// The display's published pen: colour, width, style and mode, telling its owner of every change.
#pragma once

#include <functional>
#include <utility>

#include "zoomdisp/gdi_canvas.h"

namespace zoomdisp {

class TPen {
 public:
  explicit TPen(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;

  const PenSpec& Spec() const { return spec_; }
  Color GetColor() const { return spec_.PenColor; }
  int Width() const { return spec_.Width; }
  TPenStyle Style() const { return spec_.Style; }
  PenMode Mode() const { return spec_.Mode; }

  void SetColor(Color c) { Change([&] { spec_.PenColor = c; }); }
  void SetWidth(int w) { Change([&] { spec_.Width = w; }); }
  void SetStyle(TPenStyle s) { Change([&] { spec_.Style = s; }); }
  void SetMode(PenMode m) { Change([&] { spec_.Mode = m; }); }
  void Assign(const TPen& other) { Change([&] { spec_ = other.spec_; }); }

 private:
  template <typename F>
  void Change(F f) {
    f();
    onChange_();
  }

  PenSpec spec_;
  std::function<void()> onChange_;
};

}  // namespace zoomdisp
