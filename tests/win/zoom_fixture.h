// Zoom displays as real child windows of a visible top-level test window, and their pixels read
// back through a 32-bit DIB copy.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "zoomdisp/marker.h"
#include "zoomdisp/zoom_display.h"

namespace test {

inline constexpr zoomdisp::Color kWhite = 0xFFFFFF;
inline constexpr zoomdisp::Color kBlack = 0x000000;

// A plain visible top-level window at the screen's corner.
class TopWindow {
 public:
  TopWindow();
  TopWindow(const TopWindow&) = delete;
  TopWindow& operator=(const TopWindow&) = delete;
  ~TopWindow() { DestroyWindow(hwnd_); }
  HWND Get() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// A copy of a DC's pixels; colours as the platform writes them (0x00BBGGRR).
class Picture {
 public:
  Picture(HDC source, int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  zoomdisp::Color At(int x, int y) const;
  // How many pixels of column x (or of row y) differ from `color`.
  int CountInColumnNot(int x, zoomdisp::Color color) const;
  int CountInRowNot(int y, zoomdisp::Color color) const;

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

// What the display's window shows now.
Picture Screen(const zoomdisp::TCustomZoomDisplay& d);
// The display's off-screen picture.
Picture Buffer(const zoomdisp::TCustomZoomDisplay& d);

// A test with one display named ZoomDisplay1 of a given outer size showing all of a world, on a
// white background, painted once; its client has the outer size (no bar is needed).
class ZoomTest : public ::testing::Test {
 protected:
  void Make(int width, int height, zoomdisp::WorldRect world);
  void Paint() { UpdateWindow(display->Handle()); }
  // Messages as the mouse sends them, in the window's client coordinates.
  static void Send(HWND hwnd, UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessageW(hwnd, msg, keys, MAKELPARAM(x, y));
  }
  POINT ScreenPoint(HWND hwnd, int x, int y) const {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
  }

  TopWindow top;
  std::unique_ptr<zoomdisp::TZoomDisplay> display;
};

}  // namespace test
